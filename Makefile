# make run   : installs what is missing, builds, starts the window
# make test  : installs what is missing, builds, runs every test
# make bench : builds and runs the benchmarks (BENCH=fenetre: the window's only)
# make install PREFIX=~/.local : builds, then installs into PREFIX (default /usr/local)
# make package : builds the Debian package build/orvy-lirand_<version>_amd64.deb
# make fuzz  : builds the fuzz targets with clang in build-fuzz and runs each
#              for FUZZ_SECONDS seconds (60 by default)
# CMAKE_OPTIONS=...  : more options for the build's configuration, for
#              example -DLIRAND_WERROR=ON (what CI runs)
# make test-sanitizers : every test under AddressSanitizer and
#              UndefinedBehaviorSanitizer, built in build-san
MAKEFLAGS += --no-print-directory
BUILD ?= build
FUZZ_BUILD ?= build-fuzz
SAN_BUILD ?= build-san
FUZZ_SECONDS ?= 60
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local

.PHONY: all deps configure build run test bench screenshots install package fuzz test-sanitizers clean

all: build

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release $(CMAKE_OPTIONS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/ui/orvy-lirand

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: build
	bash scripts/run-benchmarks.sh $(BUILD) $(BENCH)

screenshots: build
	bash scripts/screenshot.sh $(BUILD)

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

package: build
	cmake --build $(BUILD) --target package

fuzz:
	@bash scripts/install-deps.sh fuzz
	@cmake -S . -B $(FUZZ_BUILD) -DLIRAND_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++-14 \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS)
	bash scripts/fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

test-sanitizers: deps
	@cmake -S . -B $(SAN_BUILD) -DLIRAND_SANITIZE=ON -DLIRAND_BUILD_BENCH=OFF \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(SAN_BUILD) -j $(JOBS)
	bash scripts/test-sanitizers.sh $(SAN_BUILD)

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD) $(SAN_BUILD)
