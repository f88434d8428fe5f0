/*
 * Decides which UI element a screen point belongs to. ui_receives first tests the object's own
 * rect, then asks ui_top_at for the front image there and accepts it only if it belongs to the
 * object's subtree. The rect test needs no image, while the front search looks at enabled images
 * alone.
 */
#include "engine/ui/ui_hit.h"

#include "engine/graphics/draw_stage.h"
#include "engine/graphics/graphics_host.h"
#include "engine/scene/scene_host.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"

namespace engine {

bool ui_contains(const SceneObject& object, Vec2 screen) {
    if (!object.active_in_hierarchy()) return false;
    const UiRect* rect = object.get_component<UiRect>();
    return rect && rect->screen_rect().contains(screen);
}

namespace {

bool is_within(const SceneObject* o, const SceneObject& ancestor) {
    for (; o; o = o->parent())
        if (o == &ancestor) return true;
    return false;
}

}  // namespace

const SceneObject* ui_top_at(Vec2 screen) {
    // The last match wins, so this relies on visiting in drawing order. Alpha is not tested: a
    // fully transparent image still covers the point.
    const SceneObject* top = nullptr;
    for (Overlay* overlay : host_as<GraphicsHost>(*SceneHost::current()).drawing().overlays())
        if (const auto* canvas = dynamic_cast<const Canvas*>(overlay);
            canvas && canvas->is_active_and_enabled())
            canvas->for_each_drawn([&top, screen](const SceneObject& o, const Bounds2& rect) {
                if (const UiImage* image = o.get_component<UiImage>();
                    image && image->enabled() && rect.contains(screen))
                    top = &o;
            });
    return top;
}

bool ui_receives(const SceneObject& object, Vec2 screen) {
    if (!ui_contains(object, screen)) return false;
    const SceneObject* top = ui_top_at(screen);
    // A null top means no image covers the point, so an element without one can still receive it.
    return top == nullptr || is_within(top, object);
}

std::optional<Vec2> ui_center(const SceneObject& object) {
    const UiRect* rect = object.get_component<UiRect>();
    if (!rect) return std::nullopt;
    return rect->screen_rect().center();
}

}  // namespace engine
