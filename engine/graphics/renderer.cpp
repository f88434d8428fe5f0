/*
 * Gives a renderer without its own extent an empty box at its position.
 */
#include "engine/graphics/renderer.h"

#include "engine/scene/scene_object.h"

namespace engine {

Bounds2 Renderer::world_bounds() const {
    Vec2 p = transform().position().xy();
    return {p, p};
}

}  // namespace engine
