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
RUN_ARGS ?= --headless --frames 600

.PHONY: deps configure build run test bench format clean

deps:
	@tools/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) > /dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	$(HEXSNAKE) $(RUN_ARGS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] && "$$b" --benchmark_min_time=0.2 || exit 1; done

format:
	@git ls-files '*.h' '*.cpp' '*.cc' | xargs clang-format -i

clean:
	rm -rf build build-san
