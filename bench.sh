#!/usr/bin/env bash
# Installs what is missing, builds the benchmarks of the optimised preset (and the content the scene
# benchmarks load, but not the tests) and runs every benchmark; arguments go to each benchmark,
# e.g. ./bench.sh --benchmark_filter=Physics --benchmark_min_time=0.5
set -euo pipefail
cd "$(dirname "$0")"

tools/install-deps.sh
cmake --preset release
cmake --build --preset release -j "$(nproc)" --target tapland_benchmarks tapland_content

benches=()
for file in build/release/bench/bench_*; do
    if [[ -f $file && -x $file ]]; then
        benches+=("$file")
    fi
done
if ((${#benches[@]} == 0)); then
    echo "bench: no benchmark executables in build/release/bench" >&2
    exit 1
fi

# The window storm plays each world through SDL's software renderer, tens of milliseconds a frame:
# a shorter storm keeps the whole run bounded (set TAPLAND_WINDOW_STORM_SECONDS=300 for five minutes).
export TAPLAND_WINDOW_STORM_SECONDS="${TAPLAND_WINDOW_STORM_SECONDS:-10}"
results="build/release/bench/results"
mkdir -p "$results"

# Run them all even when one fails, then report every failure.
failed=()
for bench in "${benches[@]}"; do
    echo "== ${bench##*/}"
    if ! "$bench" --benchmark_out="$results/${bench##*/}.json" --benchmark_out_format=json "$@"; then
        failed+=("${bench##*/}")
    fi
done

echo "== per world (% of the 8.33 ms frame at 120 Hz; window frames at 60 Hz, CPU time of the frame thread)"
python3 bench/summary.py "$results/bench_touch_storm.json" "$results/bench_window_storm.json" || true
if ((${#failed[@]} > 0)); then
    echo "bench: failed: ${failed[*]}" >&2
    exit 1
fi
