#!/bin/sh
# The windowed figures: the start-up to a playable town, then each town frame
# under perf (when installed), so the main thread's time inside the GL driver
# (software GL under xvfb-run) is told apart from the game's own.
# usage: bench/window.sh BUILD_DIR
bin="$1/bench/bench_town_window"
if [ ! -x "$bin" ]; then
  echo "== $bin: not built (no desktop backend)"
  exit 0
fi
run() {
  if [ -n "$DISPLAY" ]; then "$@"; else xvfb-run -a -s "-screen 0 1280x720x24" "$@"; fi
}
echo "== $bin (load average $(cut -d' ' -f1 /proc/loadavg))"
run "$bin" --benchmark_filter='Playable'
for frame in 'BM_WindowTownFrame/' 'BM_WindowTownFrameFifty'; do
  if ! command -v perf >/dev/null 2>&1; then
    run "$bin" --benchmark_filter="$frame"
    echo "   (perf is not installed: draw_ms includes the GL driver)"
    continue
  fi
  work=$(mktemp -d)
  mkfifo "$work/ctl"
  # dwarf unwinding: glibc's memcpy keeps no frame pointer, so with fp its
  # samples lose their caller. Sampled at 400 Hz to keep the data small.
  CARLOT_PERF_CTL="$work/ctl" run perf record -q -e cpu-clock -F 400 --call-graph=dwarf,16384 -D -1 --control="fifo:$work/ctl" -o "$work/perf.data" -- \
    "$bin" --benchmark_filter="$frame" --benchmark_out="$work/out.json" --benchmark_out_format=json 2>/dev/null
  # The main thread's samples, each by its call chain (leaf first). The
  # driver's JIT code (shaders compiled by the software GL) is the driver's.
  # A sample in libc or the C++ runtime belongs to whoever called it: the
  # first caller outside those libraries names the owner. Kernel samples are
  # counted apart, and also split the same way by their user-space caller.
  perf script --no-inline -i "$work/perf.data" --comms bench_town_wind -F comm,ip,sym,dso 2>/dev/null |
    awk -v out="$work/out.json" -v game="$(basename "$bin")" '
      function owner(d) {
        if (d ~ /kernel|vmlinux|vdso/) return "kernel"
        if (d ~ /libc[.-]|libm[.-]|ld-linux|libstdc|libgcc|libpthread/) return "lib"
        if (index(d, game) > 0) return "game"
        # The software GL runs its vertex shaders on the calling thread, as
        # code it compiled into anonymous memory, which perf names after the
        # JIT map file it looks for (/tmp/perf-PID.map) even when none exists.
        if (d ~ /perf-[0-9]+\.map|\[anon|\/\/anon|\[JIT\]/) return "driver"
        if (d ~ /(JIT|unknown|dri|gallium|mesa|GL|LLVM|llvm|X11|xcb|epoxy|glapi|drm|SDL)/) return "driver"
        return "game"
      }
      function flush() {
        if (n == 0) return
        leaf = owner(dsos[1]); by = ""
        for (i = 1; i <= n; i++) { o = owner(dsos[i]); if (o != "kernel" && o != "lib") { by = o; break } }
        if (by == "" && syms[1] ~ /^(pthread_barrier|pthread_cond|sched_yield)/) by = "driver"
        total++
        if (leaf == "kernel") { kernel++; kby[by == "" ? "unknown" : by]++ }
        else if (leaf == "lib") {
          lby[by == "" ? "unknown" : by]++
          if (syms[1] ~ /mem(cpy|move)/) copies[by == "" ? "unknown" : by]++
        }
        else {
          own[leaf]++
          if (dsos[1] ~ /libBullet|libDetour|libRecast/) physics++
        }
        n = 0
      }
      /^[^ \t]/ { flush(); next }
      /^[ \t]*$/ { flush(); next }
      / \(inlined\)[ \t]*$/ { next }
      { line = $0; d = line; sub(/.*\(/, "", d); sub(/\)[ \t]*$/, "", d)
        sy = line; sub(/^[ \t]*[0-9a-f]+[ \t]+/, "", sy); sub(/[+ ].*/, "", sy)
        n++; dsos[n] = d; syms[n] = sy }
      END {
        flush()
        while ((getline line < out) > 0) {
          if (line ~ /"name":/) { name = line; gsub(/.*"name": "|",.*/, "", name) }
          if (line ~ /"frame_ms":/) { v = line; gsub(/.*: |,.*/, "", v); frame = v }
          if (line ~ /"budget_ms":/) { v = line; gsub(/.*: |,.*/, "", v); budget = v }
        }
        if (total <= 0 || frame == "") { print "   (no perf samples of the frames)"; exit }
        f = 100 / total
        printf "   %s: main thread %.2f ms a frame, %d samples\n", name, frame, total
        printf "     game binary %.1f %% (of it Bullet and Detour %.1f), libc/C++ runtime called by the game %.1f %%\n", own["game"] * f, physics * f, lby["game"] * f
        printf "     GL driver and window (JIT included) %.1f %%, libc called by the driver %.1f %% (memcpy %.1f)\n", own["driver"] * f, lby["driver"] * f, copies["driver"] * f
        printf "     libc with no caller found %.1f %%\n", lby["unknown"] * f
        printf "     kernel %.1f %% (from the game %.1f, the driver %.1f, unknown %.1f)\n", kernel * f, kby["game"] * f, kby["driver"] * f, kby["unknown"] * f
        g = own["game"] + lby["game"]
        printf "   %s: game_ms %.2f (budget %g ms): the binary %.2f + libc it called %.2f; with its kernel share %.2f\n", name, frame * g / total, budget, frame * own["game"] / total, frame * lby["game"] / total, frame * (g + kby["game"]) / total
      }'
  rm -rf "$work"
done
