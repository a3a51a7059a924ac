# make test | make bench | make run | make fuzz
SHELL := /bin/bash
JOBS ?= $(shell nproc)
TEST_DIR := build/test
RELEASE_DIR := build/release

.PHONY: deps test bench run fuzz build-test build-release clean

deps:
	@bash tools/install-deps.sh

$(TEST_DIR)/build.ninja: | deps
	cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DHELMO_SANITIZE=ON -DHELMO_BENCH=OFF

$(RELEASE_DIR)/build.ninja: | deps
	cmake -S . -B $(RELEASE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DHELMO_TESTS=OFF

build-test: deps $(TEST_DIR)/build.ninja
	cmake --build $(TEST_DIR) -j $(JOBS)

build-release: deps $(RELEASE_DIR)/build.ninja
	cmake --build $(RELEASE_DIR) -j $(JOBS)

test: build-test
	cd $(TEST_DIR) && ctest --output-on-failure --timeout 600 -j $(JOBS)

bench: build-release
	$(RELEASE_DIR)/bench/helmo-bench $(BENCH_ARGS)

run: build-release
	@bash tools/run.sh $(RELEASE_DIR)

clean:
	rm -rf build
