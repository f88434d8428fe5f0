#!/usr/bin/env bash
# Box2D's headers sit on the system include path, so the floors' include folders cannot hide them:
# this check keeps Box2D inside engine/physics and SDL inside engine/backend/sdl (tests may read pictures
# with SDL; benchmarks measure the engine against raw Box2D and SDL's software renderer).
set -euo pipefail
cd "$(dirname "$0")/.."

bad="$(git grep -n -E '#include <box2d/' -- '*.cpp' '*.h' ':!engine/physics/' ':!bench/' || true)
$(git grep -n -E '#include <SDL' -- '*.cpp' '*.h' ':!engine/backend/sdl/' ':!tests/' ':!bench/' || true)"
bad="$(echo "$bad" | sed '/^$/d')"
if [[ -n "$bad" ]]; then
    echo "Box2D is for engine/physics only, SDL for engine/backend/sdl only:" >&2
    echo "$bad" | sed 's/^/  /' >&2
    exit 1
fi
