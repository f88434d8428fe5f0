#pragma once
// The pictures a scene is about to draw, found while its activation is held back, so a window's painter
// can rasterize them before the scene's first frame instead of during it.

#include <array>
#include <vector>

#include "engine/math/vec.h"

namespace engine {

class Scene;
struct SpriteAsset;

struct PlannedPicture {
    const SpriteAsset* sprite;
    std::array<Vec2, 4> corners;  // screen pixels, as the painter will get them
};

// Every picture (vector shapes need none) of an enabled sprite renderer or UI image on an active object
// of `scene`, at the corners its main camera and canvases would draw it with now. Appends to `out`.
void plan_scene_pictures(Scene& scene, std::vector<PlannedPicture>& out);

}  // namespace engine
