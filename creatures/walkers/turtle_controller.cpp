/*
 * Plays the waking state for a second, then walks until the sound's task finishes, while contacts
 * with the edge triggers reverse Speed and turn the turtle.
 */
#include "creatures/walkers/turtle_controller.h"

#include "engine/async/waits.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include "kit/animal_steps.h"

namespace tapland {

engine::Task<> TurtleController::MainAnimationAsync(engine::Vec3 /*touchPoint*/) {
    PlayState("WeakUp");
    co_await engine::delay(1000);
    Velocity(Speed);
    PlayState("Walk");
    co_await PlaySound(_mainSoundManager, OnClickSound, 1);
    PlayState("Empty");
    Stop();
}

void TurtleController::on_trigger_enter(engine::Collider& other) {
    const std::string& name = other.object().name();
    if (name != "turtleBoxColiderLeft" && name != "turtleBoxColiderRight") return;
    if (name == _lastEdge) return;
    // Recorded before the turn below, which can itself bring on another contact with this edge.
    _lastEdge = name;
    const float old = Speed;
    // From 0.3 the first edge gives -0.3 and 180 degrees; the other edge then gives 0.3 and 0
    // degrees.
    Speed = -old;
    // Turned half round about the vertical axis while it walks left.
    transform().set_local_euler_degrees({0, old > 0 ? 180.0f : 0.0f, 0});
    Velocity(Speed);
}

}  // namespace tapland
