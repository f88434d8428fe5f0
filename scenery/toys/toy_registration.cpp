/*
 * Ties each toy class to the string name and the fields by which content can set it up. The
 * strings stand apart from the C++ identifiers, so renaming a class or member in code leaves the
 * content name alone, while editing a string changes what content has to say.
 */
#include "scenery/toys/toy_registration.h"

#include "engine/content/component_registry.h"

#include "scenery/sky/sun_controller.h"
#include "scenery/toys/ball_controller.h"
#include "scenery/toys/bubble_material_changer.h"
#include "scenery/toys/mill_controller.h"
#include "scenery/toys/moving_particle_controller.h"
#include "scenery/toys/sea_ball_controller.h"
#include "scenery/toys/water_splash_controller.h"

namespace tapland {

void register_toy_components(engine::ComponentRegistry& registry) {
    registry.add<MillController>("MillController")
        .field("MillSound", &MillController::MillSound)
        .field("SoundOnSwipe", &MillController::SoundOnSwipe)
        .field("Torque", &MillController::Torque);
    registry.add<BallController>("BallController")
        .field("Force", &BallController::Force)
        .field("Torque", &BallController::Torque)
        .field("MainSound", &BallController::MainSound);
    // The ball and the splash add no fields of their own here; the helper adds the ones they share
    // through EntityBase to the entry that add returns.
    EntityBase::AddEntityFields(registry.add<SeaBallController>("SeaBallController"));
    EntityBase::AddEntityFields(registry.add<WaterSplashController>("WaterSplashController"));
    registry.add<MovingParticleController>("MovingParticleController")
        .field("OnClickSound", &MovingParticleController::OnClickSound)
        .field("Star", &MovingParticleController::Star)
        .field("Bubble", &MovingParticleController::Bubble);
    registry.add<BubbleMaterialChanger>("BubbleMaterialChanger").field("Sun", &BubbleMaterialChanger::Sun);
}

}  // namespace tapland
