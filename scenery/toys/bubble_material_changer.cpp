/*
 * Polls the sun from a routine and swaps the particle material when the sun's state differs from
 * the one last seen. The routine runs only while the component is enabled.
 */
#include "scenery/toys/bubble_material_changer.h"

#include "engine/graphics/particle_system.h"
#include "engine/scene/scene_object.h"

#include "scenery/sky/sun_controller.h"
#include "scenery/toys/moving_particle_controller.h"

namespace tapland {

void BubbleMaterialChanger::on_created() {
    _particleController = object().get_component<MovingParticleController>();
}

void BubbleMaterialChanger::on_enabled() {
    _check = engine::Routine::start(*this, [this] { Check(); });
}

void BubbleMaterialChanger::on_disabled() { _check.stop(); }

void BubbleMaterialChanger::Check() {
    const SunController* sun = Sun.get();
    const MovingParticleController* emitter = _particleController.get();
    // The remembered state starts as false, so a sun that is already up brings a switch to Bubble
    // on the first complete check.
    if (!sun || !emitter || sun->IsUp == _sunIsUpLast) return;
    if (auto* particles = object().get_component<engine::ParticleSystem>())
        particles->set_material(sun->IsUp ? emitter->Bubble : emitter->Star);
    _sunIsUpLast = sun->IsUp;
}

}  // namespace tapland
