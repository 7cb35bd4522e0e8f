# make test  - install what is missing, build, run the whole suite
# make play  - install what is missing, build a Release build, start the game
# make clang - build the game and the tests with clang, warnings as errors
# UNITY=OFF   - one object per source file (slower clean builds, smaller rebuilds)
# One job per core, but no more than the memory holds: a unity batch can
# take about 1.4 GB to compile.
JOBS ?= $(shell n=$$(nproc); m=$$(awk '/MemAvailable/ {print int($$2 / 1500000)}' /proc/meminfo); \
          [ "$$m" -ge 1 ] 2>/dev/null || m=1; [ "$$m" -lt "$$n" ] && echo "$$m" || echo "$$n")
BUILD_DIR ?= build
RELEASE_DIR ?= build-release
GENERATOR := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")
UNITY ?= ON
UNITY_FLAG := -DCARLOT_UNITY=$(UNITY)

.PHONY: deps test soak marathon build play headless sanitize clang bench fuzz format clean

deps:
	@scripts/install-deps

build: deps
	cmake -S . -B $(BUILD_DIR) $(GENERATOR) $(UNITY_FLAG) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS) --timeout 600 -LE 'soak|marathon'

# The long soaks: twenty seeded play-throughs and a hundred seeded years.
soak: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j 2 -L soak

# The marathons: two hundred killed games and the frame-time checks of the road
# and of a ten-minute session.
marathon: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j 2 -L marathon

# Everything but the desktop backend: the logic builds and passes without SDL2/GL/ImGui.
headless: deps
	cmake -S . -B build-headless $(GENERATOR) $(UNITY_FLAG) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCARLOT_DESKTOP=OFF
	cmake --build build-headless -j $(JOBS)
	cd build-headless && ctest --output-on-failure -j $(JOBS) --timeout 600 -LE marathon

sanitize: deps
	cmake -S . -B build-asan $(GENERATOR) $(UNITY_FLAG) -DCMAKE_BUILD_TYPE=Debug -DCARLOT_SANITIZE=ON -DCARLOT_BENCH=OFF
	cmake --build build-asan -j $(JOBS)
	cd build-asan && LSAN_OPTIONS=suppressions=$(CURDIR)/tests/support/lsan-suppressions.txt \
		ctest --output-on-failure -j $(JOBS) --timeout 900 -LE marathon

# The game and the tests built with Debian's clang (14), warnings as errors,
# into their own folder beside the GCC build.
CLANG_DIR ?= build-clang
clang:
	@scripts/install-deps --clang
	CC=clang CXX=clang++ cmake -S . -B $(CLANG_DIR) $(GENERATOR) $(UNITY_FLAG) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCARLOT_WERROR=ON
	cmake --build $(CLANG_DIR) -j $(JOBS)

bench: deps
	cmake -S . -B $(RELEASE_DIR) $(GENERATOR) $(UNITY_FLAG) -DCMAKE_BUILD_TYPE=Release -DCARLOT_TESTS=OFF
	cmake --build $(RELEASE_DIR) -j $(JOBS)
	@for b in $(RELEASE_DIR)/bench/bench_*; do [ "$${b##*/}" = bench_town_window ] || { echo "== $$b"; $$b; }; done
	@bench/window.sh $(RELEASE_DIR)

# Builds the fuzz targets (and only what they link) and runs each for FUZZ_SECONDS
# on one core from its seed corpus; new inputs and crash files go to a temporary
# folder that is removed.
FUZZ_SECONDS ?= 60
fuzz:
	@scripts/install-deps --fuzz
	CC=clang CXX=clang++ cmake -S . -B build-fuzz $(GENERATOR) $(UNITY_FLAG) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCARLOT_FUZZ=ON -DCARLOT_TESTS=OFF -DCARLOT_BENCH=OFF -DCARLOT_DESKTOP=OFF
	cmake --build build-fuzz -j $(JOBS) --target fuzz_targets
	@set -e; for t in build-fuzz/fuzz/fuzz_*; do \
	  name=$${t##*/fuzz_}; work=$$(mktemp -d); \
	  echo "== $$name ($(FUZZ_SECONDS) s)"; \
	  $$t -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 -artifact_prefix=$$work/ $$work fuzz/corpus/$$name \
	    2>&1 | grep -E 'stat::number_of_executed_units|stat::average_exec_per_sec|ERROR|crash-' || true; \
	  if ls $$work/crash-* >/dev/null 2>&1; then cp $$work/crash-* build-fuzz/; rm -rf $$work; exit 1; fi; \
	  rm -rf $$work; done

play: deps
	cmake -S . -B $(RELEASE_DIR) $(GENERATOR) $(UNITY_FLAG) -DCMAKE_BUILD_TYPE=Release -DCARLOT_TESTS=OFF -DCARLOT_BENCH=OFF
	cmake --build $(RELEASE_DIR) -j $(JOBS) --target carlot
	@scripts/play $(RELEASE_DIR)/app/carlot $(ARGS)

format:
	find engine base model core ui cars trading driving services office progression leisure online scenes app tests bench \
	  -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD_DIR) $(RELEASE_DIR) $(CLANG_DIR) build-headless build-asan build-fuzz
