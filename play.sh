#!/usr/bin/env bash
# Installs what is missing, builds the optimised game and its content (sounds, spoken words) and starts
# it; arguments go to the program. The tests and benchmarks are left to ./test.sh and ./bench.sh.
set -euo pipefail
cd "$(dirname "$0")"

# Setting up goes to stderr so the program's own output (--list-objects, traces to stdout) stays clean.
{
    tools/install-deps.sh
    cmake --preset release
    cmake --build --preset release -j "$(nproc)" --target tapland tapland_content
} >&2

exec build/release/tapland "$@"
