# Entry points for players and developers. Each target installs what is missing first.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=
PREFIX ?= /usr/local

.PHONY: all deps configure build run test bench sanitize clean install uninstall

all: build

deps:
	@scripts/install-deps

# Quiet when it works; the whole output when it does not.
configure: deps
	@out=$$(cmake -S . -B $(BUILD) $(CMAKE_FLAGS) 2>&1) || { echo "$$out"; exit 1; }

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/zintaro $(ARGS)

# The tests' saves go to a temporary data folder, removed afterwards whatever the outcome.
test: build
	@home=$$(mktemp -d) && trap 'rm -rf "$$home"' EXIT && \
	cd $(BUILD) && XDG_DATA_HOME="$$home" XDG_CONFIG_HOME="$$home/config" ctest --output-on-failure -j $(JOBS) --timeout 300

bench: build
	./$(BUILD)/zintaro_bench

# Leak reports are off: the system's video and font libraries keep allocations until exit.
sanitize:
	ASAN_OPTIONS=detect_leaks=0 $(MAKE) test BUILD=build-asan CMAKE_FLAGS="-DZINTARO_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DZINTARO_BENCH=OFF"

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

uninstall:
	cmake --build $(BUILD) --target uninstall

clean:
	rm -rf $(BUILD) build-asan
