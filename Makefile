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
	@bash tools/install-deps.sh run
	@bash tools/run.sh $(RELEASE_DIR)

# The job-file reader's fuzz target (clang, libFuzzer); FUZZ_SECONDS sets the run time.
fuzz: deps
	cmake -S fuzz -B build/fuzz -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=
	cmake --build build/fuzz --target rtl_fuzzer -j $(JOBS)
	mkdir -p build/fuzz/corpus build/fuzz/findings
	build/fuzz/rtl_fuzzer -max_total_time=$${FUZZ_SECONDS:-60} -max_len=8192 -artifact_prefix=build/fuzz/findings/ \
	  build/fuzz/corpus fuzz/corpus

clean:
	rm -rf build
