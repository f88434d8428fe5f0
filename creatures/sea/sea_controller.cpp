#include "creatures/sea/sea_controller.h"

#include <cmath>

#include "engine/async/waits.h"
#include "engine/base/clock.h"
#include "engine/base/input.h"
#include "engine/graphics/animator.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_host.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene_host.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/ui_hit.h"

namespace tapland {

namespace {

// Pointer id of the mouse among the finger ids.
constexpr int kMouseId = 10;

// Triangle wave from 0 up to 2 and back to 0, period 4, shifted to run between -1 and 1.
double Wave(double v) {
    const double phase = v - 4.0 * std::floor(v / 4.0);
    return (2.0 - std::abs(phase - 2.0)) - 1.0;
}

}  // namespace

float SeaController::FrontAngle(double t) const {
    return static_cast<float>(MaxRotate * Wave(t * SwingSpeed));
}

float SeaController::BackAngle(double t) const { return -FrontAngle(t); }

float SeaController::ShipAngle(double t) const {
    return static_cast<float>(-0.4 * MaxRotate * Wave(t * 0.6 * SwingSpeed));
}

float SeaController::BuoyAngle(double t) const {
    return static_cast<float>(-2.0 * MaxRotate * Wave(t * SwingSpeed));
}

void SeaController::on_created() {
    _seaBack = transform().find("seaBack");
    _seaFront = transform().find("seaFront");
    _seaBuoy = transform().find("seaBuoy");
    _ship = transform().find("ship");
    _animator = object().get_component<engine::Animator>();
}

void SeaController::PlaySwell(std::string_view state) {
    if (engine::Animator* animator = _animator.get()) animator->play(state);
}

void SeaController::Swing(engine::Transform* piece, float angle, bool always) {
    if (piece == nullptr) return;
    // Settling: a piece moves on only while it leans to the positive side, so it stops at level.
    if (!always && !(piece->local_rotation().z > 0.0001f)) return;
    piece->set_local_euler_degrees({0, 0, angle});
}

void SeaController::on_frame() {
    const double t = host().clock().now_seconds();
    Swing(_seaFront, FrontAngle(t), _swingAnim);
    Swing(_seaBack, BackAngle(t), _swingAnim);
    Swing(_ship, ShipAngle(t), _swingAnim);
    Swing(_seaBuoy, BuoyAngle(t), _swingAnim);

    // Every sample of the frame is judged now: a second finger lifting with the first finds the sea
    // already rocking, instead of starting a second rocking once the first is over. Only a lift can
    // start one, so the other samples (which HandleTouch would pass over) start no task at all.
    const engine::InputState& input = host().input();
    const std::vector<engine::TouchPoint>& touches = input.touches();
    for (const engine::TouchPoint& touch : touches) {
        if (!StartsSwing(touch.phase)) continue;
        HandleTouch(touch.finger_id, engine::Vec3(touch.position, 0), touch.phase).detach();
        if (destroyed()) return;
    }
    if (!touches.empty()) return;
    const engine::MouseState& mouse = input.mouse();
    if (mouse.released && StartsSwing(engine::TouchPhase::Ended))
        HandleTouch(kMouseId, mouse.position, engine::TouchPhase::Ended).detach();
}

bool SeaController::StartsSwing(engine::TouchPhase phase) const {
    return !_swingAnim && phase == engine::TouchPhase::Ended;
}

bool SeaController::OnOpenWater(engine::Vec3 touchPosition) {
    // Buttons and panels lie over the water; a press on them is theirs.
    if (engine::ui_top_at(touchPosition.xy()) != nullptr) return false;
    engine::physics_host(*this).physics().hits_at_screen_point(touchPosition, _hits);
    for (const engine::Collider* hit : _hits) {
        if (hit->object().name() != object().name()) return false;
    }
    return true;
}

engine::Task<> SeaController::HandleTouch(int /*touchFingerId*/, engine::Vec3 touchPosition,
                                          engine::TouchPhase touchPhase) {
    if (!StartsSwing(touchPhase)) co_return;
    if (!OnOpenWater(touchPosition)) co_return;
    _swingAnim = true;
    PlaySwell("Swing");
    co_await engine::delay(SwingTimeInMiliseconds);
    _swingAnim = false;
    PlaySwell("Empty");
}

}  // namespace tapland
