/*
 * Fixes a centre on the first frame, then turns both position and rotation about it by the same
 * angle each frame, so the rocket keeps its nose along the arc.
 */
#include "scenery/flying/rocket_controller.h"

#include "engine/base/clock.h"
#include "engine/base/random.h"
#include "engine/scene/scene_host.h"
#include "engine/scene/transform.h"

namespace tapland {

void RocketController::on_first_frame() {
    _radiusFactor = 1;
    if (RandomDirection) {
        engine::Generator random(host().random().make_generator()());
        _radiusFactor = random.next(0, 100) % 2 == 1 ? 1 : -1;
    }
    // From x = 5 with Radius 30 the centre is at 35 or at -25.
    _point = {transform().position().x + Radius * static_cast<float>(_radiusFactor), 0, 0};
}

void RocketController::on_frame() {
    // The sign follows the side, so that a start near y = 0 rises either way with a negative
    // Velocity.
    const float degrees = Velocity * host().clock().delta_seconds() * static_cast<float>(_radiusFactor);
    const engine::Quat turn = engine::Quat::from_axis_angle({0, 0, 1}, degrees);
    engine::Transform& t = transform();
    t.set_position(_point + turn.rotate(t.position() - _point));
    t.set_rotation(turn * t.rotation());
}

}  // namespace tapland
