# Every target bootstraps itself: missing packages are installed, the build is configured and made.
BUILD ?= build
FUZZ_BUILD ?= build-fuzz
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 20
PREFIX ?= /usr/local

.PHONY: all deps configure build test run demo bench fuzz clean format install package mutate

all: build

deps:
	@bash scripts/install-deps

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

configure: $(BUILD)/build.ninja

build: deps configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) --timeout 600

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# A Debian package of the same tree: $(BUILD)/zendra_<version>_<arch>.deb.
package: build
	cd $(BUILD) && cpack -G DEB

# Each one-line fault of tests/mutations/ in turn: rebuild, run the suite, revert; not part of CI.
mutate: build
	@bash scripts/mutate $(BUILD) $(MUTATIONS)

run: build
	@bash scripts/run-editor $(BUILD)

demo: build
	@bash scripts/run-demo $(BUILD)

bench: build
	cmake --build $(BUILD) --target benchmarks -j $(JOBS)
	@bash scripts/run-bench $(BUILD)

fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DZENDRA_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	@bash scripts/run-fuzz $(FUZZ_BUILD) $(FUZZ_SECONDS)

format:
	find engine core platform lands animation rig paths appearance capture ui assembly render app tools tests bench fuzz \
	  -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD)
