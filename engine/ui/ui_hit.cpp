#include "engine/ui/ui_hit.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/ui_rect.h"

namespace engine {

bool ui_contains(const SceneObject& object, Vec2 screen) {
    if (!object.active_in_hierarchy()) return false;
    const UiRect* rect = object.get_component<UiRect>();
    return rect && rect->screen_rect().contains(screen);
}

std::optional<Vec2> ui_center(const SceneObject& object) {
    const UiRect* rect = object.get_component<UiRect>();
    if (!rect) return std::nullopt;
    return rect->screen_rect().center();
}

}  // namespace engine
