#!/usr/bin/env bash
# Builds the page into build/web: the desktop set-up (for the content tools), the wasm libraries, the
# sounds and words of a release build, then the web preset.
set -euo pipefail
cd "$(dirname "$0")/../.."
jobs=$(($(nproc) < 6 ? $(nproc) : 6))

tools/install-deps.sh
tools/web/build-deps.sh
# The sounds and spoken words are made by desktop tools (our synthesizer, espeak-ng).
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target tapland_content
export NODE_PATH=/usr/share/nodejs:/usr/lib/nodejs${NODE_PATH:+:$NODE_PATH}
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"
