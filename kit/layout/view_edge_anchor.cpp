/*
 * Compares the main camera's visible rectangle with the last one handled and re-places the holder
 * only when it differs. Follow then moves the holder along one axis and switches its children on
 * or off together.
 */
#include "kit/layout/view_edge_anchor.h"

#include <memory>

#include "engine/graphics/camera.h"
#include "engine/graphics/draw_stage.h"
#include "engine/graphics/graphics_host.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace tapland {

void ViewEdgeAnchor::on_frame() {
    const engine::Camera* camera = engine::graphics_host(*this).drawing().main_camera();
    if (camera == nullptr) return;
    const engine::Bounds2 view = camera->world_view();
    // An exact match means nothing moved; placed_ forces the first placement. A new edge, inset or
    // minRoom therefore takes effect only when the view next changes.
    if (placed_ && view.min.x == placed_for_.min.x && view.min.y == placed_for_.min.y &&
        view.max.x == placed_for_.max.x && view.max.y == placed_for_.max.y)
        return;
    placed_ = true;
    placed_for_ = view;
    Follow(view);
}

void ViewEdgeAnchor::Follow(const engine::Bounds2& view) {
    const engine::Vec2 centre = view.center();
    engine::Vec3 at = transform().position();
    float room = 0;
    // With a view from x = -9 to 9, Left and an inset of 1 give room 9 and x = -8; y and z keep
    // their values.
    switch (edge) {
        case ViewEdge::Left:
            room = centre.x - view.min.x;
            at.x = view.min.x + inset;
            break;
        case ViewEdge::Right:
            room = view.max.x - centre.x;
            at.x = view.max.x - inset;
            break;
        case ViewEdge::Top:
            room = view.max.y - centre.y;
            at.y = view.max.y - inset;
            break;
        case ViewEdge::Bottom:
            room = centre.y - view.min.y;
            at.y = view.min.y + inset;
            break;
    }
    const bool show = room >= minRoom;
    if (show) transform().set_position(at);
    // Only the children are switched, so the holder stays active and can show them again.
    for (const std::unique_ptr<engine::SceneObject>& child : object().children())
        if (child->active_self() != show) child->set_active(show);
}

}  // namespace tapland
