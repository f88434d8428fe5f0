#!/usr/bin/env bash
# Runs clang-tidy (the repo's .clang-tidy) with the dev build's compile commands over the C++ sources
# changed against main's merge base, or over every source with --all. Headers are checked through the
# sources that include them. ./test.sh runs it on the change; a warning fails it.
#   tools/tidy-changed.sh [--all] [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."

all=false
if [[ ${1:-} == --all ]]; then
    all=true
    shift
fi
build="${1:-build/dev}"
if $all; then
    mapfile -t changed < <(git ls-files -- '*.cpp')
else
    base="$(git merge-base HEAD main 2>/dev/null || true)"
    [[ -n "$base" ]] || exit 0
    mapfile -t changed < <(git diff --name-only --diff-filter=d "$base" -- '*.cpp'; git ls-files --others --exclude-standard -- '*.cpp')
fi
((${#changed[@]})) || exit 0
# Only files the build compiles have compile commands.
files=()
for f in "${changed[@]}"; do
    grep -q "\"file\": \"$PWD/$f\"" "$build/compile_commands.json" && files+=("$f")
done
((${#files[@]})) || exit 0
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
printf '%s\0' "${files[@]}" |
    xargs -0 -P "$(nproc)" -n 4 clang-tidy --quiet -p "$build" >"$log" 2>&1 || true
# A header seen through a floor's include folder is named by its place in the tree, once.
warnings="$(grep -E 'warning:|error:' "$log" | sed -E "s#$PWD/$build/(game_)?floors/[^/]+/#$PWD/#" | sort -u || true)"
if [[ -n "$warnings" ]]; then
    echo "clang-tidy:" >&2
    echo "$warnings" >&2
    exit 1
fi
