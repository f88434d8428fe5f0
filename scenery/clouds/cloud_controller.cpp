/*
 * Sends a tapped cloud on a round trip in two stages. MainAnimationAsync notes the starting place
 * and starts StepOutward, which runs until the cloud is past the right edge, moves it beyond the
 * left edge and hands over to StepBack. _ready stays false for the whole trip, so further taps are
 * ignored and _basePosition cannot be overwritten midway.
 */
#include "scenery/clouds/cloud_controller.h"

#include <algorithm>

#include "engine/async/waits.h"
#include "engine/base/clock.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/graphics_host.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/scene_host.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include "kit/animal_steps.h"

namespace tapland {

namespace {

constexpr float kArrived = 0.1f;
constexpr float kOutwardSpeed = 14;

// The clock's delta is divided by a million to give seconds, so 20000 becomes 0.02.
float FrameSeconds(const engine::SceneHost& e) { return static_cast<float>(e.clock().frame_delta()) / 1e6f; }

}  // namespace

void CloudController::on_disabled() {
    // A cloud switched off mid-trip stays where it is and takes taps again when it comes back.
    if (_move.running()) {
        _move.stop();
        _ready = true;
    }
    EntityBase::on_disabled();
}

engine::Task<> CloudController::MainAnimationAsync(engine::Vec3 /*touchPoint*/) {
    if (!_ready) co_return;
    engine::Camera* camera = engine::graphics_host(*this).main_camera();
    if (!camera) co_return;
    _ready = false;
    if (auto* box = object().get_component<engine::BoxCollider>()) _width = box->world_bounds().size().x;
    const engine::Vec3 screenEnd = camera->screen_to_world({host().screen_size().x, 0, 0});
    _basePosition = transform().position();
    PlayState("Main");
    engine::Task<> sound = PlaySound(_mainSoundManager, OnClickSound, 1);
    co_await engine::delay(800);
    // One cloud width past the edge, so that the cloud is out of view before it jumps to the other
    // side.
    const engine::Vec3 target(screenEnd.x + _width, _basePosition.y, 0);
    _move = engine::Routine::start(*this, [this, target] { StepOutward(target); });
    co_await sound;
}

void CloudController::StepOutward(engine::Vec3 target) {
    engine::Transform& t = transform();
    const engine::Vec3 toTarget = target - t.position();
    const float distance = toTarget.length();
    if (distance >= kArrived) {
        const float step = Speed * kOutwardSpeed * FrameSeconds(host());
        // The last step lands on the target instead of overshooting. At Speed 1 a frame of 0.02 s
        // moves 0.28 units.
        t.set_position(step >= distance ? target : t.position() + toTarget * (step / distance));
        return;
    }
    t.set_position(target);
    const float leftEdge = engine::graphics_host(*this).main_camera()
                               ? engine::graphics_host(*this).main_camera()->screen_to_world({0, 0, 0}).x
                               : target.x;
    t.set_position({leftEdge - _width, _basePosition.y, 0});
    PlayState("Empty");
    _move = engine::Routine::start(*this, [this] { StepBack(); });
}

void CloudController::StepBack() {
    engine::Transform& t = transform();
    const engine::Vec3 remaining = _basePosition - t.position();
    if (remaining.length() >= kArrived) {
        // Covers a share of what remains, so the glide slows as it nears home: at Speed 1, 0.02 s
        // covers 2 percent. The clamp keeps a long frame from overshooting.
        const float fraction = std::clamp(Speed * FrameSeconds(host()), 0.0f, 1.0f);
        t.set_position(t.position() + remaining * fraction);
        return;
    }
    // Taps are accepted again from here, not from the end of MainAnimationAsync, because the
    // routine runs on independently of it.
    _ready = true;
    _move.stop();
}

}  // namespace tapland
