#include <optional>
#include <string_view>

#include "engine/backend/headless/scripted_input.h"
#include "engine/graphics/camera.h"
#include "engine/physics/collider.h"
#include "engine/runtime/engine.h"
#include "engine/ui/ui_hit.h"

namespace engine {

std::optional<Vec2> screen_point_of_object(Engine& engine, std::string_view name) {
    SceneObject* object = engine.find(name);
    Camera* camera = engine.main_camera();
    if (!object) return std::nullopt;
    // A UI object is tapped at the centre of its rectangle.
    if (auto centre = ui_center(*object)) return centre;
    if (!camera) return std::nullopt;
    // The object's own collider, else the first one below it.
    Collider* collider = object->get_component<Collider>();
    if (!collider) collider = object->get_component_in_children<Collider>();
    if (!collider) return std::nullopt;
    Vec2 centre = collider->world_bounds().center();
    return camera->world_to_screen(Vec3(centre, 0)).xy();
}

}  // namespace engine
