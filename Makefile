# make test | make tsan | make bench | make run | make fuzz | make format | make check
SHELL := /bin/bash
JOBS ?= $(shell nproc)
TEST_DIR := build/test
RELEASE_DIR := build/release
TSAN_DIR := build/tsan
FUZZ_DIR := build/fuzz
# WERROR=ON makes compiler warnings errors (CI); it takes effect when a build folder is configured.
WERROR ?= OFF

.PHONY: deps test tsan bench run fuzz build-test build-release clean format check tidy tidy-dirs tidy-sources

deps:
	@bash tools/install-deps.sh

$(TEST_DIR)/build.ninja: | deps
	cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DHELMO_SANITIZE=ON -DHELMO_BENCH=OFF -DHELMO_WERROR=$(WERROR)

$(RELEASE_DIR)/build.ninja: | deps
	cmake -S . -B $(RELEASE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DHELMO_TESTS=OFF -DHELMO_WERROR=$(WERROR)

FUZZ_CONFIGURE := cmake -S fuzz -B $(FUZZ_DIR) -G Ninja -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=

$(FUZZ_DIR)/compile_commands.json: | deps
	$(FUZZ_CONFIGURE)

build-test: deps $(TEST_DIR)/build.ninja
	cmake --build $(TEST_DIR) -j $(JOBS)

build-release: deps $(RELEASE_DIR)/build.ninja
	cmake --build $(RELEASE_DIR) -j $(JOBS)

test: build-test
	cd $(TEST_DIR) && ctest --output-on-failure --timeout 600 -j $(JOBS)

# The programs whose code runs on several threads, under ThreadSanitizer in a build folder of
# their own; any report fails the run. TSAN_PART=print-road keeps to the print engine, its
# band work and senders and the simulated controller (no pattern jobs, no console journeys), and
# of the engine's image tables (Jobs/...: one job per resolution, mode or window) runs none: they
# take the same threads through the same hand-overs with other images, at ten times the time.
TSAN_PART ?= all
TSAN_PRINT_ROAD := engine_tests engine_sim_tests print_output_sim_tests sim_tests
TSAN_ALL := $(TSAN_PRINT_ROAD) pattern_tests pattern_job_tests pattern_sim_tests console_journey_tests
ifeq ($(TSAN_PART),all)
  TSAN_TARGETS := $(TSAN_ALL)
  TSAN_CTEST :=
else ifeq ($(TSAN_PART),print-road)
  TSAN_TARGETS := $(TSAN_PRINT_ROAD)
  TSAN_CTEST := -L print-road -E '^Jobs/'
else
  $(error TSAN_PART is all or print-road)
endif
TSAN_OPTIONS_RUN := suppressions=$(CURDIR)/tests/tsan_suppressions.txt second_deadlock_stack=1 history_size=4

$(TSAN_DIR)/build.ninja: | deps
	cmake -S . -B $(TSAN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DHELMO_TSAN=ON -DHELMO_BENCH=OFF -DHELMO_WERROR=$(WERROR)

tsan: deps $(TSAN_DIR)/build.ninja
	cmake --build $(TSAN_DIR) --target $(TSAN_TARGETS) -j $(JOBS)
	cd $(TSAN_DIR) && TSAN_OPTIONS="$(TSAN_OPTIONS_RUN)$${TSAN_OPTIONS:+ $$TSAN_OPTIONS}" \
	  ctest --output-on-failure --timeout 600 -j $(JOBS) $(TSAN_CTEST)

bench: build-release
	$(RELEASE_DIR)/bench/helmo-bench $(BENCH_ARGS)

run: build-release
	@bash tools/install-deps.sh run
	@bash tools/run.sh $(RELEASE_DIR)

# The fuzz targets (clang, libFuzzer): FUZZ_TARGET picks one (default: all, one after the
# other), FUZZ_SECONDS sets each one's run time. Corpora grow in build/fuzz/corpus/<target>,
# findings go to build/fuzz/findings/<target>/.
FUZZ_TARGETS := rtl receiver reply notice firmware_hex registry installation access_hash sei jobset waveform \
  ink_list refill_log error_log feed_comp mst align calib_table job_history
FUZZ_TARGET ?= all
FUZZ_SECONDS ?= 60
FUZZ_RUN := $(if $(filter all,$(FUZZ_TARGET)),$(FUZZ_TARGETS),$(FUZZ_TARGET))

fuzz: deps
	@for t in $(FUZZ_RUN); do \
	  case " $(FUZZ_TARGETS) " in *" $$t "*) ;; *) echo "unknown fuzz target $$t: one of $(FUZZ_TARGETS)"; exit 2;; esac; \
	done
	$(FUZZ_CONFIGURE)
	cmake --build $(FUZZ_DIR) --target $(addsuffix _fuzzer,$(FUZZ_RUN)) -j $(JOBS)
	@set -e; cd $(FUZZ_DIR); for t in $(FUZZ_RUN); do \
	  mkdir -p corpus/$$t findings/$$t; \
	  echo "== $$t: $(FUZZ_SECONDS) s"; \
	  case $$t in jobset|job_history) len=16384;; *) len=8192;; esac; \
	  ./$${t}_fuzzer -max_total_time=$(FUZZ_SECONDS) -max_len=$$len -artifact_prefix=findings/$$t/ \
	    corpus/$$t ../../fuzz/corpus/$$t; \
	done

# Formats the C++ sources with .clang-format.
format: deps
	@bash tools/format.sh

# Fails on a source that is not formatted and on any clang-tidy finding (.clang-tidy), over
# every source or, with SINCE=<revision>, over those changed since it.
check: deps $(TEST_DIR)/build.ninja
	@rc=0; bash tools/format.sh check || rc=1; $(MAKE) --no-print-directory tidy || rc=1; exit $$rc

# clang-tidy reads the flags of build/test, and of the folders that alone build a source: the
# release build the benchmarks, the fuzz build the fuzz drivers, the ThreadSanitizer build its
# plain-thread loops. The generated text tables must exist in each.
TIDY_DIRS := $(TEST_DIR) $(RELEASE_DIR) $(FUZZ_DIR) $(TSAN_DIR)
TIDY_RUN = JOBS=$(JOBS) bash tools/tidy.sh $(if $(SINCE),-s $(SINCE)) $(TIDY_DIRS)
tidy: tidy-dirs
	@$(TIDY_RUN)

tidy-dirs: deps $(TEST_DIR)/build.ninja $(RELEASE_DIR)/build.ninja $(FUZZ_DIR)/compile_commands.json $(TSAN_DIR)/build.ninja
	@for d in $(TIDY_DIRS); do out=$$(cmake --build $$d --target helmo_text -j $(JOBS) 2>&1) || { echo "$$out"; exit 1; }; done

# clang-tidy alone, over the folders tidy-dirs made: CI runs it while the tests build in one of
# them, where a second build must not run at the same time.
tidy-sources:
	@$(TIDY_RUN)

clean:
	rm -rf build
