#include "core/startup/display_fit.h"

#include "engine/graphics/camera.h"
#include "engine/runtime/engine.h"

namespace tapland {

float DisplayAspect(const engine::Engine& engine) {
    engine::Vec2 size = engine.screen_size();
    return size.y > 0 ? size.x / size.y : 0.0f;
}

float FittedHalfHeight(float aspect, float narrow, float wide) { return aspect < 1.5f ? narrow : wide; }

void FitCamera(engine::Camera& camera, float narrow, float wide) {
    camera.set_half_height(FittedHalfHeight(DisplayAspect(camera.engine()), narrow, wide));
}

}  // namespace tapland
