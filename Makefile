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

# The fuzz targets (clang, libFuzzer): FUZZ_TARGET=rtl, the job files (default), or
# FUZZ_TARGET=jobset, JobSet.bin; FUZZ_SECONDS sets the run time.
FUZZ_TARGET ?= rtl
FUZZ_CORPUS_rtl := fuzz/corpus
FUZZ_CORPUS_jobset := fuzz/jobset_corpus
FUZZ_MAX_LEN_rtl := 8192
FUZZ_MAX_LEN_jobset := 16384
fuzz: deps
	cmake -S fuzz -B build/fuzz -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=
	cmake --build build/fuzz --target $(FUZZ_TARGET)_fuzzer -j $(JOBS)
	mkdir -p build/fuzz/corpus-$(FUZZ_TARGET) build/fuzz/findings
	build/fuzz/$(FUZZ_TARGET)_fuzzer -max_total_time=$${FUZZ_SECONDS:-60} -max_len=$(FUZZ_MAX_LEN_$(FUZZ_TARGET)) \
	  -artifact_prefix=build/fuzz/findings/ build/fuzz/corpus-$(FUZZ_TARGET) $(FUZZ_CORPUS_$(FUZZ_TARGET))

clean:
	rm -rf build
