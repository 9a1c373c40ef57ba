# Quick start: `make run` starts the game, `make test` runs every test.
# Both install what is missing first (Debian 12, as root).
PRESET ?= dev
JOBS ?= $(shell nproc)

.PHONY: all deps build run test asan-test release bench fuzz clean

all: build

deps:
	@scripts/install-deps

build: deps
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build --preset $(PRESET) -j $(JOBS)

run: build
	@scripts/run-game build/$(PRESET)

test: build
	@ctest --preset $(PRESET)

asan-test: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	@ctest --preset asan

release: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

bench: release
	@build/release/bench/solver_bench

fuzz: deps
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS) --target fuzz_level_text
	@mkdir -p build/fuzz/corpus
	build/fuzz/tests/fuzz_level_text -max_total_time=$${FUZZ_SECONDS:-600} -max_len=4096 \
		build/fuzz/corpus tests/fuzz_corpus

clean:
	@rm -rf build
