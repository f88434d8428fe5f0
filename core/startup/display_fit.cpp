#include "core/startup/display_fit.h"

#include <algorithm>

#include "engine/graphics/camera.h"
#include "engine/scene/scene_host.h"

namespace tapland {

float DisplayAspect(const engine::SceneHost& engine) {
    engine::Vec2 size = engine.screen_size();
    return size.y > 0 ? size.x / size.y : 0.0f;
}

float FittedHalfHeight(float aspect, float narrow, float wide) {
    const float by_aspect = aspect < narrow_below_aspect ? narrow : wide;
    if (aspect <= 0 || aspect >= 1) return by_aspect;
    return std::max(by_aspect, wide * portrait_width_aspect / aspect);
}

void FitCamera(engine::Camera& camera, float narrow, float wide) {
    // The camera keeps the rule, so a window resized or put full screen later is fitted again at once.
    camera.fit_to_aspect(narrow, wide, narrow_below_aspect, wide * portrait_width_aspect);
}

}  // namespace tapland
