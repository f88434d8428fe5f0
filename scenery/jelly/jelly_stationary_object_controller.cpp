/*
 * Turns touches into motion of one physics body, the solver target, and lets its spring bring it
 * back. The first frame finds that body; until then, or when it is missing, both touch handlers
 * return early. Drag events move the body to a stored point, while the end of a touch starts the
 * sound and, for a tap, adds a push.
 */
#include "scenery/jelly/jelly_stationary_object_controller.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/physics/body_2d.h"
#include "engine/physics/spring_joint.h"
#include "engine/scene/scene_host.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include "input/touch_inspector.h"

namespace tapland {

void JellyStationaryObjectController::on_first_frame() {
    engine::Transform* target = transform().find("Solver/SolverTarget");
    engine::Body2D* body = target ? target->object().get_component<engine::Body2D>() : nullptr;
    if (!body) {
        host().log().warning("Missing solver target");
        return;
    }
    _solverTargetRigidBody = *body;
    // Seeded with the resting place, so a first drag that is already past MaxDistance still has a
    // sensible point to hold the target at.
    _touchPosition = body->position();
    // On and off again: the spring's rest point is where the target stands now, and stays there.
    if (auto* spring = target->object().get_component<engine::SpringJoint>()) {
        spring->set_auto_configure_connected_anchor(true);
        spring->set_auto_configure_connected_anchor(false);
    }
    _soundManager.emplace();
}

void JellyStationaryObjectController::on_enabled() {
    TouchInspector::OnSwipeMoving.Add<&JellyStationaryObjectController::TouchInspector_OnSwipeMoving>(this);
    TouchInspector::OnTouch.Add<&JellyStationaryObjectController::TouchInspector_OnTouch>(this);
}

void JellyStationaryObjectController::on_disabled() {
    TouchInspector::OnSwipeMoving.Remove<&JellyStationaryObjectController::TouchInspector_OnSwipeMoving>(
        this);
    TouchInspector::OnTouch.Remove<&JellyStationaryObjectController::TouchInspector_OnTouch>(this);
}

void JellyStationaryObjectController::TouchInspector_OnSwipeMoving(TouchInfo& touchInfo) {
    engine::Body2D* body = _solverTargetRigidBody.get();
    if (!body || !touchInfo.BeganOn(transform())) return;
    if (touchInfo.Phase != engine::TouchPhase::Began && touchInfo.Phase != engine::TouchPhase::Moved) return;
    const engine::Vec3 end = touchInfo.EndPositionWorldPoint();
    const engine::Vec3 drag = touchInfo.EndPosition - touchInfo.StartPosition;
    const float pixels = engine::Vec2{drag.x, drag.y}.length();
    // Past the limit the last accepted point stays in use: with MaxDistance 100, a drag of (60,
    // 80) measures exactly 100 and no longer updates it.
    if (pixels < MaxDistance) _touchPosition = {end.x, end.y};
    body->move_position(_touchPosition);
}

void JellyStationaryObjectController::TouchInspector_OnTouch(TouchInfo& touchInfo) {
    engine::Body2D* body = _solverTargetRigidBody.get();
    if (!body || touchInfo.Phase != engine::TouchPhase::Ended || !touchInfo.BeganOn(transform())) return;
    if (!touchInfo.IsSwipe) body->add_force({BounceOnClickForce, 0});
    // The task is kept so that SoundPlaying can turn away a second start; a tap during the sound
    // still pushes the target.
    if (!SoundPlaying() && _soundManager) _soundTask.emplace(_soundManager->PlayOnce(SoundOnSwipe, 1.0f));
}

}  // namespace tapland
