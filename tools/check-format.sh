#!/usr/bin/env bash
# Lists every tracked C++ file that clang-format (with the repo's .clang-format) would change; fails if any.
set -euo pipefail
cd "$(dirname "$0")/.."

offending="$(git ls-files -z -- '*.cpp' '*.h' |
    xargs -0 -P "$(nproc)" -n 25 sh -c 'for f; do clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || echo "$f"; done' _ |
    sort -u)"
if [[ -n "$offending" ]]; then
    echo "clang-format would change these files (run clang-format -i on them):" >&2
    echo "$offending" | sed 's/^/  /' >&2
    exit 1
fi
