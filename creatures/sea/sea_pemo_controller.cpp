#include "creatures/sea/sea_pemo_controller.h"

#include <cmath>

#include "engine/async/waits.h"
#include "engine/base/clock.h"
#include "engine/graphics/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_host.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include "creatures/sea/sea_steps.h"

#include "kit/animal_steps.h"

namespace tapland {

namespace {

constexpr float kRadius = 0.5f;
constexpr float kPi = 3.14159265f;
constexpr float kDegreesPerRadian = 57.29578f;

// The point of the loop at phase c, with (x0, y0) at its top.
engine::Vec2 LoopPoint(engine::Vec2 start, float c) {
    return {start.x + kRadius * std::sin(c), start.y + kRadius * (std::cos(c) - 1)};
}

}  // namespace

void SeaPemoController::on_created() {
    EntityBase::on_created();
    _particle = FindParticles(transform(), "FX_HeartParticle/Hearts");
}

engine::Task<> SeaPemoController::MainAnimationAsync(engine::Vec3 /*touchPoint*/) {
    LoopAsync().detach();
    PlaySound(_mainSoundManager, OnClickSound, 1).detach();
    co_return;
}

engine::Task<> SeaPemoController::LoopAsync() {
    if (_loops == 0) {
        const engine::Vec3 origin = transform().position();
        _loopOrigin = {origin.x, origin.y};
    }
    ++_loops;
    const engine::Vec2 start = _loopOrigin;
    float c = 0;
    float s = 8;
    for (;;) {
        const float dt = host().clock().delta_seconds();
        c += dt * s;
        // Fast at first, slowing to a floor of 3, at the same pace whatever the frame rate.
        if (s > 3) s -= kSlowingPerSecond * dt;
        const engine::Vec2 at = LoopPoint(start, c);
        transform().set_position({at.x, at.y, 0});
        const engine::Vec2 ahead = LoopPoint(start, c + dt);
        const float heading = std::atan2(ahead.y - at.y, ahead.x - at.x) * kDegreesPerRadian;
        transform().set_euler_degrees({0, 0, heading});
        // Near the top again, once past the bottom: on a fast display the first step alone would
        // otherwise count as back at the top.
        if (c > kPi && std::sin(c) < 0.1f && std::abs(std::cos(c) - 1) < 0.1f) {
            transform().set_position({start.x, start.y, 0});
            transform().set_euler_degrees({0, 0, 0});
            break;
        }
        co_await NextFrame(host().clock());
    }
    --_loops;
}

void SeaPemoController::on_trigger_enter(engine::Collider& other) {
    if (other.object().tag() == "fish") HeartsAsync().detach();
}

engine::Task<> SeaPemoController::HeartsAsync() {
    PlayState("Main");
    if (engine::ParticleSystem* hearts = _particle.get()) hearts->play();
    co_await engine::delay(2000);
    if (engine::ParticleSystem* hearts = _particle.get()) hearts->stop();
    PlayState("Empty");
}

}  // namespace tapland
