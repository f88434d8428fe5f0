#!/usr/bin/env bash
# Runs clang-tidy (the repo's .clang-tidy) over the C++ sources changed against main's merge base,
# with the dev build's compile commands. Headers are checked through the sources that include them.
set -euo pipefail
cd "$(dirname "$0")/.."

build="${1:-build/dev}"
base="$(git merge-base HEAD main 2>/dev/null || true)"
[[ -n "$base" ]] || exit 0
mapfile -t changed < <(git diff --name-only --diff-filter=d "$base" -- '*.cpp'; git ls-files --others --exclude-standard -- '*.cpp')
((${#changed[@]})) || exit 0
# Only files the build compiles have compile commands.
files=()
for f in "${changed[@]}"; do
    grep -q "\"file\": \"$PWD/$f\"" "$build/compile_commands.json" && files+=("$f")
done
((${#files[@]})) || exit 0
printf '%s\0' "${files[@]}" |
    xargs -0 -P "$(nproc)" -n 4 clang-tidy --quiet -p "$build" --warnings-as-errors='*' >/tmp/tapland-tidy.log 2>&1 ||
    { grep -E 'warning:|error:' /tmp/tapland-tidy.log | sort -u >&2; exit 1; }
