#include "creatures/sea/sea_puffer_controller.h"

#include "engine/async/waits.h"
#include "engine/base/clock.h"
#include "engine/graphics/particle_system.h"
#include "engine/scene/scene_host.h"
#include "engine/scene/transform.h"

#include "kit/animal_steps.h"

namespace tapland {

void SeaPufferController::on_created() {
    EntityBase::on_created();
    _localScale = transform().local_scale();
    if (const engine::Transform* parent = transform().parent())
        _particle = FindParticles(*parent, "FX_BubbleParticle/Bubbles");
}

void SeaPufferController::on_frame() {
    const float dt = host().clock().delta_seconds();
    engine::Transform& t = transform();
    if (_scaleUp) t.set_local_scale(t.local_scale() + CurrentScaleUpSpeed * dt);
    if (_scaleDown) t.set_local_scale(t.local_scale() - CurrentScaleDownSpeed * dt);
    if (t.local_scale().x <= _localScale.x) {
        // Also true every frame at rest: the animator and the bubbles simply stay as they are.
        if (_scaleDown) {
            _scaleDown = false;
            // Back to the exact resting size, so the last frame's overshoot does not add up over many taps.
            t.set_local_scale(_localScale);
            PlayState("Empty");
            if (engine::ParticleSystem* bubbles = _particle.get()) bubbles->stop();
        }
    }
}

engine::Task<> SeaPufferController::MainAnimationAsync(engine::Vec3 /*touchPoint*/) {
    if (_scaleUp || _scaleDown) co_return;
    engine::Task<> sound = PlaySound(_mainSoundManager, OnClickSound, 1);
    PlayState("Up");
    _scaleUp = true;
    co_await engine::delay(1500);
    _scaleUp = false;
    co_await engine::delay(500);
    if (engine::ParticleSystem* bubbles = _particle.get()) bubbles->play();
    PlayState("Down");
    _scaleDown = true;
    co_await sound;
}

}  // namespace tapland
