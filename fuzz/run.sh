#!/usr/bin/env bash
# Runs each fuzz target of the fuzz preset for a bounded time, from its seeds in fuzz/corpus/<target>;
# a crash, a sanitizer report, a hang or a broken promise fails the run and keeps the input.
#   fuzz/run.sh [SECONDS [TARGET...]]     (default: 20 seconds each, every target)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-20}
shift || true
targets=("$@")
((${#targets[@]} > 0)) || targets=(preferences scene animation remote_config voice)
build=build/fuzz

# Scratch space in memory where there is some: the targets write and sync files on every input.
base=/dev/shm
[[ -d $base && -w $base ]] || base=${TMPDIR:-/tmp}
work=$(mktemp -d "$base/tapland-fuzz.XXXXXX")
trap 'rm -rf "$work"' EXIT
artifacts=$build/fuzz-artifacts
mkdir -p "$artifacts"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
# The sounds and spoken words the dev preset built, so content naming them finds them.
export TAPLAND_GENERATED_DIR="${TAPLAND_GENERATED_DIR:-$PWD/build/dev/content}"

# Words of the content format for the mutator: every quoted key and name the game's content and
# registrations use, and the names of the templates a scene input may carry.
quoted_words() {
    grep -ohE '"[A-Za-z_][A-Za-z0-9_ ./-]{0,40}"' "$@" | sort -u | sed 's/"/\\"/g; s/.*/"&"/'
}
{
    quoted_words content/scenes/*.json content/templates/*.json
    grep -rhoE '(add<[A-Za-z_:]+>|\.field|\.action)\("[A-Za-z0-9_]+"' core input creatures menus services engine \
        | grep -oE '"[A-Za-z0-9_]+"' | sort -u | sed 's/"/\\"/g; s/.*/"&"/'
    printf '"\\"template\\": \\"Fuzz%d\\""\n' 1 2 3
    printf '"\\x00"\n'
} >"$work/scene.dict"
quoted_words content/animations/*.json >"$work/animation.dict"
cp fuzz/preferences.dict fuzz/remote_config.dict fuzz/voice.dict "$work/"

run_target() {
    local target=$1 log=$work/$1.log
    mkdir -p "$work/corpus/$target" "$work/tmp-$target"
    # New inputs go to the scratch corpus; the seeds in the tree stay as they are. Every input starts
    # the game's process state afresh, which keeps a little by design, so a leak check after each one
    # would cost ten times the run; LeakSanitizer still checks once at the end. The plain schedule
    # runs four times as many scene inputs as the entropic one here.
    if TMPDIR=$work/tmp-$target "$build/fuzz/fuzz_$target" "$work/corpus/$target" "fuzz/corpus/$target" \
        -max_total_time="$seconds" -seed=1 -timeout=10 -rss_limit_mb=2048 -detect_leaks=0 -entropic=0 \
        -dict="$work/$target.dict" -artifact_prefix="$artifacts/$target-" -print_final_stats=1 \
        >"$log" 2>&1; then
        local done_line
        done_line=$(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -1 || true)
        echo "fuzz_$target: ${done_line:-done}"
        grep '^fuzz: logged' "$log" | sed "s/^/fuzz_$target: /" || true
    else
        echo "fuzz_$target: FAILED; the end of its output:" >&2
        tail -n 80 "$log" >&2
        echo "fuzz_$target: the input is kept in $artifacts/" >&2
        return 1
    fi
}

# As many targets at once as there are cores, each for its full time.
failed=0
running=0
for target in "${targets[@]}"; do
    [[ -x $build/fuzz/fuzz_$target ]] || { echo "fuzz: $build/fuzz/fuzz_$target is not built" >&2; exit 1; }
    run_target "$target" &
    running=$((running + 1))
    if ((running >= $(nproc))); then
        wait -n || failed=1
        running=$((running - 1))
    fi
done
while ((running > 0)); do
    wait -n || failed=1
    running=$((running - 1))
done
exit "$failed"
