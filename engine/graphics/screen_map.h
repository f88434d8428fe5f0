#pragma once
// The camera's world-to-screen mapping for one frame, as a scale and an offset (the camera is
// orthographic, so the mapping is affine).

#include "engine/math/vec.h"

namespace engine {

class Camera;

struct ScreenMap {
    Vec2 scale{1, 1};   // pixels per world unit
    Vec2 offset{0, 0};  // screen point of the world origin
    Bounds2 view;       // visible world rectangle

    static ScreenMap of(const Camera& camera);
    Vec2 to_screen(Vec2 world) const { return {world.x * scale.x + offset.x, world.y * scale.y + offset.y}; }
    bool visible(const Bounds2& bounds) const {
        return bounds.max.x >= view.min.x && bounds.min.x <= view.max.x && bounds.max.y >= view.min.y &&
               bounds.min.y <= view.max.y;
    }
};

}  // namespace engine
