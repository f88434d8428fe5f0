#include "creatures/animals/egg_controller.h"

#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/physics_host.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene_object.h"

namespace tapland {

namespace {

// Every collider under the screen point: with the camera looking straight at the scene, the ray through
// the point meets exactly the colliders that contain it.
bool PenguinAt(engine::PhysicsHost& engine, engine::Vec3 screenPoint) {
    std::vector<engine::Collider*> hits;
    engine.physics().hits_at_screen_point(screenPoint, hits);
    for (const engine::Collider* hit : hits)
        if (hit->object().name() == "pinguin") return true;
    return false;
}

}  // namespace

engine::Task<> EggController::MainAnimationAsync(engine::Vec3 touchPoint) {
    if (PenguinAt(engine::physics_host(*this), touchPoint)) co_return;
    co_await EntityBase::MainAnimationAsync(touchPoint);
}

}  // namespace tapland
