/*
 * Measures the camera's mapping by projecting two world points: (0, 0) gives the offset, and the
 * difference to (1, 1) the scale per axis.
 */
#include "engine/graphics/screen_map.h"

#include "engine/graphics/camera.h"

namespace engine {

ScreenMap ScreenMap::of(const Camera& camera) {
    Vec3 origin = camera.world_to_screen({0, 0, 0});
    Vec3 unit = camera.world_to_screen({1, 1, 0});
    return {{unit.x - origin.x, unit.y - origin.y}, {origin.x, origin.y}, camera.world_view()};
}

}  // namespace engine
