#include "engine/backend/sdl/letterbox.h"

#include <algorithm>

namespace engine {

Letterbox Letterbox::fit(Vec2 logical, Vec2 window) {
    Letterbox box;
    box.logical = logical;
    box.window = window;
    if (logical.x <= 0 || logical.y <= 0 || window.x <= 0 || window.y <= 0) {
        box.scale = 0;
        return box;
    }
    box.scale = std::min(window.x / logical.x, window.y / logical.y);
    box.offset = {(window.x - logical.x * box.scale) * 0.5f, (window.y - logical.y * box.scale) * 0.5f};
    return box;
}

Vec2 Letterbox::to_game_unchecked(Vec2 p) const {
    if (scale <= 0) return {};
    return {(p.x - offset.x) / scale, logical.y - (p.y - offset.y) / scale};
}

std::optional<Vec2> Letterbox::to_game(Vec2 p) const {
    if (scale <= 0) return std::nullopt;
    Vec2 g = to_game_unchecked(p);
    // Half-open on the far edges, so a point on a bar's boundary belongs to one side only.
    if (g.x < 0 || g.x >= logical.x || g.y <= 0 || g.y > logical.y) return std::nullopt;
    return g;
}

}  // namespace engine
