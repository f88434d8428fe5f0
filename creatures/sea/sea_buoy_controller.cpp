/*
 * Moves the buoy through a two-step queue, down and then up, and swaps its flag between the two. A
 * tap fills the queue and starts it detached, while the tap's own task waits just for the click
 * sound. _ready stays false from the tap until the queue is empty, so the moves of two taps never
 * mix.
 */
#include "creatures/sea/sea_buoy_controller.h"

#include <algorithm>
#include <string>

#include "engine/async/waits.h"
#include "engine/base/clock.h"
#include "engine/scene/scene_host.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include "creatures/sea/sea_steps.h"

#include "kit/animal_steps.h"

namespace tapland {

namespace {

constexpr float kDip = 1.7f;
constexpr float kDownSpeed = 4;
constexpr float kUpSpeed = 3;
constexpr float kClose = 0.05f;

float Distance(engine::Vec3 a, engine::Vec3 b) { return (a - b).length(); }

}  // namespace

engine::Task<> seaBuoyController::MainAnimationAsync(engine::Vec3 /*touchPoint*/) {
    if (!_ready) co_return;
    engine::Task<> sound = PlaySound(_mainSoundManager, OnClickSound, 1);
    _ready = false;
    // Taken at rest: the last move ends exactly on its target before _ready returns, so repeated
    // dips do not drift.
    _basePosition = transform().position();
    _corutines.push_back({{_basePosition.x, _basePosition.y - kDip, 0}, kDownSpeed});
    _corutines.push_back({{_basePosition.x, _basePosition.y, 0}, kUpSpeed});
    RunQueueAsync().detach();
    co_await sound;
}

engine::Task<> seaBuoyController::RunQueueAsync() {
    while (!_corutines.empty()) {
        co_await MoveAsync(_corutines.front());
        _corutines.pop_front();
        // The flag changes while the buoy is down.
        if (_corutines.size() == 1) ChangeFlagColor();
    }
    _ready = true;
}

engine::Task<> seaBuoyController::MoveAsync(Move move) {
    float distance = Distance(transform().position(), move.target);
    for (;;) {
        if (distance < kClose) {
            transform().set_position(move.target);
            co_return;
        }
        // A share of the way left, so the buoy slows as it nears the target: at speed 4 a frame of
        // 0.05 s covers 0.2, taking 1.7 down to 1.36. The cap of 1 keeps a long frame from
        // overshooting.
        const float step = std::clamp(move.speed * host().clock().delta_seconds(), 0.0f, 1.0f);
        const engine::Vec3 at = transform().position();
        transform().set_position(at + (move.target - at) * step);
        distance = Distance(transform().position(), move.target);
        co_await NextFrame(host().clock());
    }
}

void seaBuoyController::ChangeFlagColor() {
    if (engine::SceneObject* shown = _activeChild.get()) shown->set_active(false);
    _activeChild = {};
    _flagNo = _flagNo + 1 >= 5 ? 0 : _flagNo + 1;
    if (_flagNo >= 1) {
        if (engine::Transform* flag = transform().find(std::to_string(_flagNo))) {
            flag->object().set_active(true);
            _activeChild = flag->object();
        }
    }
}

}  // namespace tapland
