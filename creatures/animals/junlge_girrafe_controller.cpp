#include "creatures/animals/junlge_girrafe_controller.h"

#include "engine/content/content_host.h"
#include "engine/physics/body_2d.h"
#include "engine/scene/scene_object.h"

#include "kit/animal_steps.h"

namespace tapland {

engine::Task<> JunlgeGirrafeController::MainAnimationAsync(engine::Vec3 /*touchPoint*/) {
    // A force for one physics step: every tap, even a fast one, swings the neck once more.
    if (engine::SceneObject* target = engine::content_host(*this).find("GiraffeSolverTarget"))
        if (auto* body = target->get_component<engine::Body2D>()) body->add_force({300, 0});
    co_await PlaySound(_mainSoundManager, OnClickSound, 1);
}

}  // namespace tapland
