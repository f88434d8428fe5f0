#pragma once
// The game's fixed-aspect picture inside a window of any size: centred, scaled to fit, with bars on
// two sides. Pure arithmetic, shared by drawing and input.

#include <optional>

#include "engine/math/vec.h"

namespace engine {

struct Letterbox {
    Vec2 logical{1280, 720};  // game pixels
    Vec2 window{1280, 720};   // the surface in its own pixels, y down
    float scale = 1;          // window pixels per game pixel
    Vec2 offset{0, 0};        // window pixel of the picture's top-left corner

    // Fits `logical` into `window`; an empty window gives scale 0 and maps nothing.
    static Letterbox fit(Vec2 logical, Vec2 window);

    // A window point (y down) in game pixels (y up); empty in the bars or outside the window.
    std::optional<Vec2> to_game(Vec2 window_point) const;
    // The same without the bounds check, for a finger or button already held when it leaves the picture.
    Vec2 to_game_unchecked(Vec2 window_point) const;
    // A game point (y up) in window pixels (y down).
    Vec2 to_window(Vec2 game_point) const {
        return {offset.x + game_point.x * scale, offset.y + (logical.y - game_point.y) * scale};
    }
};

// An SDL finger position (0..1 across the window, y down) in window pixels.
inline Vec2 finger_to_window(float normalised_x, float normalised_y, Vec2 window) {
    return {normalised_x * window.x, normalised_y * window.y};
}

}  // namespace engine
