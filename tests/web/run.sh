#!/usr/bin/env bash
# The browser test of the web build: brings the page and the headless program it takes its screen
# points from up to date, installs Debian's chromium and the DevTools client when missing, then walks the
# page (browser_test.mjs). Arguments go to browser_test.mjs (--out DIR keeps the screenshots).
set -euo pipefail
cd "$(dirname "$0")/../.."
jobs=$(($(nproc) < 6 ? $(nproc) : 6))

if ! command -v chromium >/dev/null; then
    echo "browser test: installing Debian's chromium" >&2
    if ((EUID == 0)); then as_root=(env DEBIAN_FRONTEND=noninteractive); else as_root=(sudo env DEBIAN_FRONTEND=noninteractive); fi
    "${as_root[@]}" apt-get -q -o DPkg::Lock::Timeout=600 update
    "${as_root[@]}" apt-get install -y -q --no-install-recommends -o DPkg::Lock::Timeout=600 chromium
fi
# The client speaks the protocol only; it downloads no browser and runs no install scripts.
if ! (cd tests/web && npm ls --depth=0 >/dev/null 2>&1); then
    (cd tests/web && npm ci --ignore-scripts --no-audit --no-fund)
fi

export NODE_PATH=/usr/share/nodejs:/usr/lib/nodejs${NODE_PATH:+:$NODE_PATH}
cmake --build --preset web -j "$jobs" >/dev/null
# The headless program places the objects the test touches; a release build of the same tree.
tapland=${TAPLAND_BINARY:-build/release/tapland}
if [[ -z ${TAPLAND_BINARY:-} ]]; then
    [[ -f build/release/CMakeCache.txt ]] || cmake --preset release >/dev/null
    cmake --build --preset release -j "$jobs" --target tapland >/dev/null
fi
exec node tests/web/browser_test.mjs --site build/web/site --tapland "$tapland" "$@"
