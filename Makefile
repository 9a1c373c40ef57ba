# SPDX-License-Identifier: GPL-3.0-or-later
# Quick start: `make run` starts the game, `make test` runs every test.
# Each target installs what it needs where it is missing, as root or with
# sudo (scripts/install-deps names the groups).
PRESET ?= dev
JOBS ?= $(shell nproc)
# Qt wants a UTF-8 locale; a fresh system's root login sets none.
LANG ?= C.UTF-8
export LANG

# Configures and builds preset $(1) with the tests ON or OFF ($(2)).
compile = cmake --preset $(1) -DBUILD_TESTING=$(2) >/dev/null && cmake --build --preset $(1) -j $(JOBS)
# The tests are built where their tools are installed (after a make test),
# so that make build needs no more than building the game does.
TESTS_IF_INSTALLED = $$(scripts/install-deps --check test && echo ON || echo OFF)

.PHONY: all deps build run test asan-test tsan-test format-check tidy release package package-chroot bench-build bench bench-startup bench-compare fuzz clean

all: build

# What building and playing need.
deps:
	@scripts/install-deps build

build: deps
	@$(call compile,$(PRESET),$(TESTS_IF_INSTALLED))

run: build
	@scripts/run-game build/$(PRESET)

# The tests of the package build it and check its flags for every
# architecture: they need the package's tools and the cross compilers.
test:
	@scripts/install-deps build test package cross
	@$(call compile,$(PRESET),ON)
	@ctest --preset $(PRESET)

asan-test:
	@scripts/install-deps build test
	@$(call compile,asan,ON)
	@ctest --preset asan

# The tests that start threads under ThreadSanitizer (tests/tsan.supp says
# what of Qt's is left unwatched); only their programs are built.
tsan-test:
	@scripts/install-deps build test
	@$(call compile,tsan,ON)
	@ctest --preset tsan

# The sources as clang-format writes them; no changes wanted.
format-check:
	@scripts/install-deps lint
	@git ls-files '*.cpp' '*.h' | xargs clang-format-14 --dry-run --Werror

# clang-tidy with the project's .clang-tidy over the program and the tools;
# any warning in our code fails.
tidy: build
	@scripts/install-deps lint
	@scripts/tidy build/$(PRESET)

release: deps
	@$(call compile,release,$(TESTS_IF_INSTALLED))

# The benchmarks are built with the tests, in the release build.
bench-build:
	@scripts/install-deps build test
	@$(call compile,release,ON)

# The Debian package stellhof_<version>_<arch>.deb (and its -dbgsym) in
# build/package, made by dpkg-buildpackage from debian/: apt install ./build/package/stellhof_*.deb
package:
	@scripts/install-deps build package
	@scripts/build-package build/package

# The package built in a clean chroot of DIST (bookworm, trixie or forky)
# made by mmdebstrap, as a Debian build machine builds it, and checked by
# lintian; CHROOT_OPTIONS=--allow-expired for a mirror whose Release files
# have expired.
DIST ?= bookworm
CHROOT_OPTIONS ?=
package-chroot:
	@scripts/install-deps chroot
	@scripts/package-chroot $(CHROOT_OPTIONS) $(DIST)

bench: bench-build
	@build/release/bench/solver_bench
	@for scale in 1 1.5 2; do XDG_RUNTIME_DIR=$$(mktemp -d) build/release/bench/window_bench --scale=$$scale; done

# The game's start-up against a bare Qt window, as ratios, on its own Xvfb.
bench-startup: bench-build
	@XDG_RUNTIME_DIR=$$(mktemp -d) xvfb-run -a -s '-screen 0 1280x1024x24' \
		build/release/bench/startup_bench build/release/src/app/stellhof build/release/bench/bare_window $${ROUNDS:-20}

# The search against the plain breadth-first search in bench/, as ratios;
# REFERENCE=path names another reference search.
bench-compare: bench-build
	@bench/compare-reference $(REFERENCE)

# Each target for FUZZ_SECONDS; FUZZ_TARGETS picks some of them.
FUZZ_TARGETS ?= level_text level_tool parse
fuzz:
	@scripts/install-deps build test fuzz
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS) $(addprefix --target fuzz_,$(FUZZ_TARGETS))
	@for t in $(FUZZ_TARGETS); do \
		mkdir -p build/fuzz/corpus/$$t; \
		cp src/levels/builtin.txt build/fuzz/corpus/$$t/builtin.txt; \
		build/fuzz/tests/fuzz_$$t -max_total_time=$${FUZZ_SECONDS:-600} -max_len=4096 -timeout=10 \
			build/fuzz/corpus/$$t tests/fuzz_corpus || exit 1; \
	done

clean:
	@rm -rf build
