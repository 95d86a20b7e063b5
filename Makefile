# The newcomer's commands: `make run` and `make test`. Both install what is missing first.
SAN ?= 0
JOBS ?= $(shell nproc)
ifeq ($(SAN),1)
  BUILD ?= build-san
  CMAKE_FLAGS += -DHEX_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
else
  BUILD ?= build
endif
HEXSNAKE = $(BUILD)/app/hexsnake
# `make run` opens the game's window on the player's own store (the default data folder);
# RUN_ARGS adds options, e.g. RUN_ARGS="--size 720x1280" or RUN_ARGS="--data-dir /tmp/try".
RUN_ARGS ?=
# Fuzzing: clang with libFuzzer and the sanitizers, in its own build directory.
FUZZ_BUILD ?= build-fuzz
FUZZ_CXX ?= clang++-14
FUZZ_SECONDS ?= 300

.PHONY: deps configure build run test test-crash bench balance format clean fuzz-build fuzz fuzz-ci

deps:
	@tools/install-deps.sh

# One build at a time per build folder: two ninjas in one folder corrupt its dependency log.
configure: deps
	@mkdir -p $(BUILD) && flock $(BUILD)/.build-lock cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) > /dev/null

build: configure
	@flock $(BUILD)/.build-lock cmake --build $(BUILD) -j $(JOBS)

run: build
	$(HEXSNAKE) $(RUN_ARGS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Kill test: the autopilot killed with SIGKILL at random moments, the stored run checked each time.
CRASH_KILLS ?= 300
test-crash: build
	@$(BUILD)/tools/crashtest/crash_harness --hexsnake $(HEXSNAKE) --content content --kills $(CRASH_KILLS)

# Every benchmark, the heavy frame's instruction count (callgrind) and its scaling curves, written
# with their budgets to docs/performance.md (BENCH_ARGS=--quick for a short smoke run).
BENCH_ARGS ?=
bench: build
	@tools/install-deps.sh bench
	@python3 tools/perf/perf_suite.py --build $(BUILD) --docs docs $(BENCH_ARGS)

# The balance report: both autopilot styles over many seeds, in parallel on all cores, written with
# gnuplot plots to docs/balance.md and its numbers to docs/balance.csv (BALANCE_ARGS="--seeds 8
# --minutes 10" for a short run).
BALANCE_ARGS ?=
balance: build
	@tools/install-deps.sh bench
	@python3 tools/balance/balance.py --build $(BUILD) --docs docs $(BALANCE_ARGS)

fuzz-build:
	@tools/install-deps.sh fuzz
	@cmake -S . -B $(FUZZ_BUILD) -G Ninja -DHEX_FUZZ=ON -DCMAKE_CXX_COMPILER=$(FUZZ_CXX) > /dev/null
	@cmake --build $(FUZZ_BUILD) --target fuzzers -j $(JOBS)

# Every fuzz target for FUZZ_SECONDS (all at once); fuzz-ci is the short pass CI runs.
fuzz: fuzz-build
	@fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

fuzz-ci:
	@$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=30

format:
	@git ls-files '*.h' '*.cpp' '*.cc' | xargs clang-format -i

clean:
	rm -rf build build-san build-fuzz

# The browser build: make web, serve, test-web, web-figures.
include web/web.mk
