#pragma once
// The pictures a scene is about to draw, found while its activation is held back, so a window's painter
// can rasterize them before the scene's first frame instead of during it.

#include <array>
#include <vector>

#include "engine/math/vec.h"

namespace engine {

class Scene;
class ContentLibrary;
class SpriteCatalog;
struct SceneData;
struct SpriteAsset;

struct PlannedPicture {
    const SpriteAsset* sprite;
    std::array<Vec2, 4> corners;  // screen pixels, as the painter will get them
};

// Every picture (vector shapes need none) of an enabled sprite renderer or UI image on an active object
// of `scene`, at the corners its main camera and canvases would draw it with now. Appends to `out`.
void plan_scene_pictures(Scene& scene, std::vector<PlannedPicture>& out);

// Every other picture the scene can come to show: those its content names (in any component field of
// its objects) and those of the templates it names, and of the templates they name, at their size at
// scale 1 under the scene's main camera (a copy drawn larger or smaller is made at its own size
// later, drawn meanwhile at this one). Skips pictures `out` already holds; appends to `out`.
void plan_reachable_pictures(Scene& scene, const SceneData& data, const ContentLibrary& content,
                             const SpriteCatalog& sprites, std::vector<PlannedPicture>& out);

}  // namespace engine
