#!/usr/bin/env bash
# Installs what is missing, checks the formatting and the third-party includes, builds everything with
# sanitizers (g++) and without (clang++), runs every test, then fuzzes the loaders for a bounded time.
# Arguments go to ctest, e.g. ./test.sh -R Physics, and leave out the fuzzing. clang-tidy checks the files
# changed against main. TAPLAND_FUZZ_SECONDS sets the time per fuzz target (default 20; 0 leaves the fuzzing out).
set -euo pipefail
cd "$(dirname "$0")"

tools/install-deps.sh
# Any file clang-format would change fails the run, listed by name.
tools/check-format.sh
tools/check-third-party-includes.sh
cmake --preset dev
# The tests need the program, its content and the test binary; the benchmarks are built too, since this is
# what CI runs and they must keep building (with the sanitizers) even though no test runs them.
cmake --build --preset dev -j "$(nproc)"
# clang-tidy on what this change touches against main (the whole tree: tools/tidy-changed.sh --all).
tools/tidy-changed.sh build/dev
# The whole tree must build with clang as well.
cmake --preset clang
cmake --build --preset clang -j "$(nproc)"

# CI has no display and no sound card; a test that touches the window backend must still run.
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-dummy}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_stack_use_after_return=1}"

# The preset prints the output of failing tests and gives each one a timeout; an empty run is a failure.
ctest --preset dev -j "$(nproc)" --no-tests=error "$@"

# The browser test, when the web build is present (./web.sh makes it).
if [[ -f build/web/site/index.html ]]; then
    tests/web/run.sh
fi

# The loaders of outside input under libFuzzer, in a clang preset of their own, from the seeds in fuzz/corpus.
fuzz_seconds=${TAPLAND_FUZZ_SECONDS:-20}
if (($# == 0)) && ((fuzz_seconds > 0)); then
    cmake --preset fuzz
    cmake --build --preset fuzz -j "$(nproc)"
    fuzz/run.sh "$fuzz_seconds"
fi
