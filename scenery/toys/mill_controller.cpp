#include "scenery/toys/mill_controller.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/async/waits.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/physics/body_2d.h"
#include "engine/scene/scene_host.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include "input/touch_inspector.h"

namespace tapland {

namespace {

// A click each time the wheel has lost this much speed (degrees per second) since the last one.
bool ClickDue(float v, float lastClickSpeed) {
    // The first click waits for the wheel to move: a frame without a physics step reads the speed of
    // before the push (0), and a wheel that never turns would otherwise click every frame.
    if (lastClickSpeed == -1) return v > 1;
    const float lost = lastClickSpeed - v;
    if (v > 4000) return lost > 200;
    if (v > 2000) return lost > 160;
    return lost > 80;
}

// Shortest form of a speed, as "3000" or "2958.4", after `prefix`.
// Formatted in place: a spinning mill logs every frame, and a child may keep it spinning for minutes.
struct SpinLine {
    SpinLine(const char* prefix, float v) {
        std::snprintf(text, sizeof text, "%s%g", prefix, static_cast<double>(v));
    }
    operator std::string_view() const { return text; }
    char text[48];
};

// A tapped wheel that never runs down would otherwise gather a routine (and a click) per tap.
constexpr long kMaxClickRoutines = 2;

}  // namespace

void MillController::on_created() { _rigidBody = object().get_component<engine::Body2D>(); }

void MillController::on_enabled() {
    TouchInspector::OnTouch.Add<&MillController::TouchInspector_OnTouch>(this);
}

void MillController::on_disabled() {
    TouchInspector::OnTouch.Remove<&MillController::TouchInspector_OnTouch>(this);
}

void MillController::on_destroyed() {
    if (_soundManager) _soundManager->Dispose();
}

void MillController::TouchInspector_OnTouch(TouchInfo& touchInfo) {
    if (touchInfo.Phase != engine::TouchPhase::Ended) return;
    if (!touchInfo.BeganOn(transform())) return;
    Spin();
}

void MillController::Spin() {
    if (engine::Body2D* body = _rigidBody.get()) {
        body->set_angular_velocity(0);
        body->add_torque(static_cast<float>(Torque));
    }
    host().log().info("AddTorgue: " + std::to_string(Torque));
    _soundManager->PlayOnce(SoundOnSwipe, 1).detach();
    ClickRoutine().detach();
}

engine::Task<> MillController::ClickRoutine() {
    // A routine cancelled with its object leaves no count behind to read.
    ++_clickRoutines;
    const long ticket = ++_clickRoutinesStarted;
    // Its first frame only waits; a wait taken before this frame's task stage would end in this frame.
    const std::int64_t started = host().clock().frame();
    do {
        co_await engine::next_frame();
    } while (host().clock().frame() == started);
    float timeLeft = 2;
    float lastClickSpeed = -1;
    for (;;) {
        engine::Body2D* body = _rigidBody.get();
        const float v = body ? body->angular_velocity() : 0;
        if (v <= 1 && timeLeft <= 0) break;
        if (_clickRoutinesStarted - ticket >= kMaxClickRoutines) break;
        timeLeft -= static_cast<float>(host().clock().frame_delta()) / 1e6f;
        host().log().info(SpinLine("", v));
        if (ClickDue(v, lastClickSpeed)) {
            if (v > 0) lastClickSpeed = v;
            host().log().info(SpinLine("Spinnnn: ", lastClickSpeed));
            _soundManager->PlayOnce(MillSound, 1).detach();
        }
        co_await engine::next_frame();
    }
    --_clickRoutines;
}

}  // namespace tapland
