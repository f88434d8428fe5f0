/*
 * Moves an object by a velocity that is redrawn at intervals. Each frame first settles the two
 * directions, from the view's edges, the y limits and an occasional random flip, and then applies
 * the current velocity. The directions only give the signs when DrawVelocity runs, so a turn may
 * show up to about half a second after it was decided.
 */
#include "kit/responders/random_movement.h"

#include <cmath>

#include "engine/base/clock.h"
#include "engine/base/random.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/graphics_host.h"
#include "engine/scene/scene_host.h"
#include "engine/scene/transform.h"

namespace tapland {

namespace {

constexpr float kRadiansToDegrees = 57.29578f;

}  // namespace

void RandomMovement::on_first_frame() {
    engine::Random& random = host().random();
    if (!DirectionHorizontal)
        DirectionHorizontal = random.range(0, 100) % 2 == 1 ? DirectionEnum::Left : DirectionEnum::Right;
    // Down comes up about one time in three, so most objects start upwards.
    if (!DirectionVertical)
        DirectionVertical = random.range(0, 100) % 3 == 0 ? DirectionEnum::Down : DirectionEnum::Up;
}

void RandomMovement::on_frame() {
    const float dt = host().clock().delta_seconds();
    _inOneDirectionTimer += dt;
    _randomDirectionChangerTimer += dt;

    const engine::Vec3 position = transform().position();
    bool aboveView = false;
    bool belowView = false;
    if (const engine::Camera* camera = engine::graphics_host(*this).main_camera()) {
        const engine::Vec3 viewport = camera->world_to_viewport(position);
        // Viewport coordinates run from 0 to 1 across the view. The direction is set, not flipped,
        // so an object still outside on the next frame keeps heading back in.
        if (viewport.x > 1) DirectionHorizontal = DirectionEnum::Left;
        if (viewport.x < 0) DirectionHorizontal = DirectionEnum::Right;
        aboveView = viewport.y > 1;
        belowView = viewport.y < 0;
    }
    if (aboveView || position.y > MaxY) DirectionVertical = DirectionEnum::Down;
    if (belowView || position.y < MinY) DirectionVertical = DirectionEnum::Up;

    if (_randomDirectionChangerTimer > _randomDirectionChangerTimerSetpointInSec) {
        _randomDirectionChangerTimer = 0;
        // Flips just one axis, each with about an even chance.
        if (host().random().range(0, 100) % 2 == 1)
            DirectionVertical =
                DirectionVertical == DirectionEnum::Up ? DirectionEnum::Down : DirectionEnum::Up;
        else
            DirectionHorizontal =
                DirectionHorizontal == DirectionEnum::Right ? DirectionEnum::Left : DirectionEnum::Right;
    }

    // A zero movement draws at once instead of waiting for the timer; if all the velocity ranges
    // are zero this happens every frame.
    if (_inOneDirectionTimer > _inOneDirectionTimerSetpointInSec || _movement == engine::Vec3{})
        DrawVelocity();

    transform().translate(_movement * dt);
}

void RandomMovement::DrawVelocity() {
    _inOneDirectionTimer = 0;
    engine::Random& random = host().random();
    float vx = random.range(VelocityXMin, VelocityXMax);
    float vy = random.range(VelocityYMin, VelocityYMax);
    if (_moveFaster) {
        vx *= 3;
        vy *= 3;
    }
    // The range supplies only the size and the direction the sign: a drawn -1.5 becomes 1.5 when
    // heading Right.
    vx = DirectionHorizontal == DirectionEnum::Right ? std::abs(vx) : -std::abs(vx);
    vy = DirectionVertical == DirectionEnum::Up ? std::abs(vy) : -std::abs(vy);
    _movement = {vx, vy, 0};
    // Equal vx and vy of 1 give 45 degrees; a ConstantRotation of -90 turns that to -45, for a
    // picture drawn pointing up.
    if (RotateDuringMove)
        transform().set_euler_degrees({0, 0, std::atan2(vy, vx) * kRadiansToDegrees + ConstantRotation});
    // Cleared after use, so a MoveFaster request lasts for one draw.
    _moveFaster = false;
}

}  // namespace tapland
