# Entry points for players and developers. Each target installs what is missing first.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=

.PHONY: all deps configure build run test bench sanitize fuzz clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) > /dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/zintaro $(ARGS)

test: build
	cd $(BUILD) && XDG_DATA_HOME=$$(mktemp -d) ctest --output-on-failure -j $(JOBS) --timeout 300

bench: build
	./$(BUILD)/zintaro_bench

# Leak reports are off: the system's video and font libraries keep allocations until exit.
# The whole suite (the hostile-inputs table included) and a short bot run stop at the first report:
# any undefined behaviour fails. Clang is used when present (its undefined group holds the
# float-cast-overflow check; GCC gets it named).
SANITIZE_CXX ?= $(shell command -v clang++-14 || command -v clang++)
SANITIZE_ENV = ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
sanitize:
	$(SANITIZE_ENV) $(MAKE) test BUILD=build-asan CMAKE_FLAGS="-DZINTARO_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DZINTARO_BENCH=OFF $(if $(SANITIZE_CXX),-DCMAKE_CXX_COMPILER=$(SANITIZE_CXX))"
	$(SANITIZE_ENV) SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ./build-asan/zintaro --headless --autoplay --level 0 --seed 1
	$(SANITIZE_ENV) SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ./build-asan/zintaro --headless --autoplay --level 9 --seed 2

# libFuzzer targets in fuzz/, each run FUZZ_SECONDS on its corpus; skipped cleanly without clang.
FUZZ_SECONDS ?= 60
fuzz:
	JOBS=$(JOBS) scripts/fuzz $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) build-asan build-fuzz
