/*
 * Wraps the base reaction in a star effect: the stars found at set-up play until that reaction's
 * task ends.
 */
#include "creatures/sea/sea_chest_controller.h"

#include "engine/graphics/particle_system.h"
#include "engine/scene/transform.h"

#include "kit/animal_steps.h"

namespace tapland {

void SeaChestController::on_created() {
    EntityBase::on_created();
    _particle = FindParticles(transform(), "FX_StarParticle/Stars");
}

engine::Task<> SeaChestController::MainAnimationAsync(engine::Vec3 touchPoint) {
    engine::Task<> reaction = EntityBase::MainAnimationAsync(touchPoint);
    if (engine::ParticleSystem* stars = _particle.get()) stars->play();
    co_await reaction;
    // Asked for again, since the stars may have gone during the wait.
    if (engine::ParticleSystem* stars = _particle.get()) stars->stop();
}

}  // namespace tapland
