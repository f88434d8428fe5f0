#include "creatures/sea/sea_nemo_controller.h"

#include <cmath>

#include "engine/content/content_host.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/graphics_host.h"
#include "engine/physics/body_2d.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include "creatures/sea/sea_steps.h"

#include "kit/animal_steps.h"

namespace tapland {

void SeaNemoController::on_created() {
    EntityBase::on_created();
    _rigidBody = object().get_component<engine::Body2D>();
}

engine::Task<> SeaNemoController::MainAnimationAsync(engine::Vec3 /*touchPoint*/) {
    if (_isReturning) co_return;
    if (_isSwimming) {
        _speed *= 1.1f;
        MoveSideways(_rigidBody, _speed);
        co_return;
    }
    _speed = Speed;
    MoveSideways(_rigidBody, Speed);
    PlayState("Main");
    _isSwimming = true;
}

void SeaNemoController::on_trigger_enter(engine::Collider& other) {
    // A fish met on the way home is passed by: the partner it has just kissed is still touching it
    // when it turns about, and turning reports that contact afresh.
    const bool fish = other.object().tag() == "fish" && !_isReturning;
    const bool home = other.object().name() == "seaNemoStartPoint";
    if (fish || home) MeetAsync(fish, home).detach();
}

engine::Task<> SeaNemoController::MeetAsync(bool fish, bool home) {
    if (fish) {
        engine::Task<> kiss = PlaySound(_mainSoundManager, KissSound, 1);
        MoveSideways(_rigidBody, 0);
        PlayState("Empty");
        _isReturning = true;
        _isSwimming = false;
        co_await kiss;
        SwimHome();
    }
    if (home) Arrive();
}

void SeaNemoController::Arrive() {
    _isReturning = false;
    _goingHome = false;
    transform().set_local_euler_degrees({0, 0, 0});
    MoveSideways(_rigidBody, 0);
    PlayState("Empty");
}

bool SeaNemoController::ReachedHome(const engine::Bounds2& self) {
    if (!_home)
        if (engine::SceneObject* marker = engine::content_host(*this).find("seaNemoStartPoint"))
            _home = engine::Ref<engine::SceneObject>(marker);
    const engine::SceneObject* marker = _home.get();
    const auto* box = marker ? marker->get_component<engine::Collider>() : nullptr;
    if (!box) return false;
    const engine::Bounds2 home = box->world_bounds();
    const float heading = Speed * -2;
    return heading > 0 ? self.max.x >= home.min.x : self.min.x <= home.max.x;
}

void SeaNemoController::SwimHome() {
    _isReturning = true;
    _isSwimming = false;
    _goingHome = true;
    transform().set_local_euler_degrees({0, 180, 0});
    MoveSideways(_rigidBody, Speed * -2);
    PlayState("Main");
}

void SeaNemoController::on_frame() {
    if (!_isSwimming && !_goingHome) return;
    const auto* collider = object().get_component<engine::Collider>();
    if (!collider) return;
    const engine::Bounds2 self = collider->world_bounds();
    // A fish met while still over its start point (the loop fish swings into it at home) turns for a
    // home it never enters afresh: it is home as soon as it is over or past the marker.
    if (_goingHome) {
        if (ReachedHome(self)) Arrive();
        return;
    }
    const engine::Camera* camera = engine::graphics_host(*this).main_camera();
    if (!camera) return;
    const engine::Bounds2 view = camera->world_view();
    const bool out = (_speed < 0 && self.min.x <= view.min.x) || (_speed > 0 && self.max.x >= view.max.x);
    if (out) SwimHome();
}

}  // namespace tapland
