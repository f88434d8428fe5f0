#include "core/startup/display_fit.h"

#include "engine/graphics/camera.h"
#include "engine/runtime/engine.h"

namespace tapland {

float DisplayAspect(const engine::Engine& engine) {
    engine::Vec2 size = engine.screen_size();
    return size.y > 0 ? size.x / size.y : 0.0f;
}

float FittedHalfHeight(float aspect, float narrow, float wide) {
    return aspect < narrow_below_aspect ? narrow : wide;
}

void FitCamera(engine::Camera& camera, float narrow, float wide) {
    // The camera keeps the rule, so a window resized or put full screen later is fitted again at once.
    camera.fit_to_aspect(narrow, wide, narrow_below_aspect);
}

}  // namespace tapland
