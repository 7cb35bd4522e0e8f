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
  CARLOT_PERF_CTL="$work/ctl" run perf record -q -e cpu-clock -D -1 --control="fifo:$work/ctl" -o "$work/perf.data" -- \
    "$bin" --benchmark_filter="$frame" --benchmark_out="$work/out.json" --benchmark_out_format=json 2>/dev/null
  # The main thread's samples by library: the GL driver (with its waits on
  # its own threads), the X connection and the kernel's share of the frame
  # are not the game's.
  perf report -i "$work/perf.data" --comms bench_town_wind --sort dso,sym --stdio -q -g none 2>/dev/null |
    awk -v out="$work/out.json" '
      { pct = $1; sub(/%/, "", pct); dso = $2; sym = $4
        if (dso ~ /kernel/) kernel += pct
        else if (sym ~ /^(pthread_barrier|pthread_cond|sched_yield)/) driver += pct  # waits on the driver'"'"'s threads
        else if (dso ~ /(dri|gallium|mesa|GL|LLVM|llvm|X11|xcb|epoxy|glapi|drm|SDL)/) driver += pct
        else own += pct }
      END {
        while ((getline line < out) > 0) {
          if (line ~ /"name":/) { name = line; gsub(/.*"name": "|",.*/, "", name) }
          if (line ~ /"frame_ms":/) { v = line; gsub(/.*: |,.*/, "", v); frame = v }
          if (line ~ /"budget_ms":/) { v = line; gsub(/.*: |,.*/, "", v); budget = v }
        }
        total = own + driver + kernel
        if (total <= 0 || frame == "") { print "   (no perf samples of the frames)"; exit }
        printf "   %s: main thread %.2f ms a frame: the game %.0f %%, GL driver and window %.0f %%, kernel %.0f %%\n", name, frame, own * 100 / total, driver * 100 / total, kernel * 100 / total
        printf "   %s: game_ms %.2f (budget %g ms), the kernel share counted as the game\n", name, frame * (own + kernel) / total, budget
      }'
  rm -rf "$work"
done
