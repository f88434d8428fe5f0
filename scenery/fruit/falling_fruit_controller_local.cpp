/*
 * Checks both ends of a tap before dropping the fruit, then leaves the regrowing and the removal
 * to the fall component. Ground contacts come in as triggers or as collisions and share one bounce
 * count. Since the fallen fruit is destroyed and a copy takes its place, nothing here puts a fruit
 * back or resets that count.
 */
#include "scenery/fruit/falling_fruit_controller_local.h"

#include <algorithm>
#include <vector>

#include "engine/physics/body_2d.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/scene/scene_host.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include "input/touch_inspector.h"
#include "input/touch_inspector_helper.h"
#include "scenery/fruit/bounce_sounds.h"
#include "scenery/fruit/falling_down_phisics_local.h"

namespace tapland {

void FallingFruitControllerLocal::on_enabled() {
    TouchInspector::OnTouch.Add<&FallingFruitControllerLocal::TouchInspector_OnTouch>(this);
}

void FallingFruitControllerLocal::on_disabled() {
    TouchInspector::OnTouch.Remove<&FallingFruitControllerLocal::TouchInspector_OnTouch>(this);
}

void FallingFruitControllerLocal::on_first_frame() {
    // Asked for by the derived type, because its FallDown is not virtual and only this version
    // makes the copy.
    _fallingDownPhisics = object().get_component<FallingDownPhisicsLocal>();
    _circleCollider = object().get_component<engine::CircleCollider>();
    _rigidBody = object().get_component<engine::Body2D>();
    _startPosition = transform().position();
}

bool FallingFruitControllerLocal::Fallen() const {
    const FallingDownPhisicsLocal* fall = _fallingDownPhisics.get();
    // Without a fall component the fruit never counts as fallen, so each accepted tap plays the
    // falling sound again.
    return fall != nullptr && fall->Fallen();
}

void FallingFruitControllerLocal::TouchInspector_OnTouch(TouchInfo& touchInfo) {
    if (!touchInfo.WasOnlyClicked(transform())) return;
    // Where the finger lifted, a bubble wins over everything, then the high-priority objects.
    if (!TouchInspectorHelper::IsTouchTarget(touchInfo.EndInstancesIds, transform().instance_id()) ||
        Fallen())
        return;
    FallDown();
}

void FallingFruitControllerLocal::FallDown() {
    _soundManager.PlayOnce(FallingSound, 1.0f).detach();
    // Detached, because the task runs on until the fallen fruit is destroyed, long after this call
    // returns.
    if (FallingDownPhisicsLocal* fall = _fallingDownPhisics.get()) fall->FallDown().detach();
    // Must come after FallDown, which copies the fruit at once: shrinking first would put the
    // radius of 0.3 into the snapshot, and every fruit grown from it would be harder to tap.
    if (engine::CircleCollider* circle = _circleCollider.get()) circle->set_radius(kFallenRadius);
}

void FallingFruitControllerLocal::on_trigger_enter(engine::Collider& other) { GroundContact(other); }

void FallingFruitControllerLocal::on_collision_enter(const engine::Collision& collision) {
    // A collision may come without a collider on the other side, and is then no bounce.
    if (collision.other != nullptr) GroundContact(*collision.other);
}

void FallingFruitControllerLocal::GroundContact(const engine::Collider& other) {
    // Ground is told by layer and not by name, so several objects can serve as ground. Fallen() is
    // not asked: whatever contact with this layer comes counts.
    if (other.object().layer() != host().layer_index(kGroundLayer)) return;
    PlayBounce(_soundManager, BounceSound, _bounced);
}

}  // namespace tapland
