#!/usr/bin/env bash
# Installs what is missing, builds everything with sanitizers and runs every test.
# Arguments go to ctest, e.g. ./test.sh -R Physics.
set -euo pipefail
cd "$(dirname "$0")"

tools/install-deps.sh
cmake --preset dev
# The tests need the program, its content and the test binary; the benchmarks are built too, since this is
# what CI runs and they must keep building (with the sanitizers) even though no test runs them.
cmake --build --preset dev -j "$(nproc)"

# CI has no display and no sound card; a test that touches the window backend must still run.
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-dummy}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_stack_use_after_return=1}"

# The preset prints the output of failing tests and gives each one a timeout; an empty run is a failure.
ctest --preset dev -j "$(nproc)" --no-tests=error "$@"

# The browser test, when the web build is present (./web.sh makes it).
if [[ -f build/web/tapland.wasm ]]; then
    tests/web/run.sh
fi
