#pragma once
// The rocking sea: a tap on open water tilts the wave bands, the ship and the buoy for a while.

#include <string_view>
#include <vector>

#include "engine/async/task.h"
#include "engine/base/input.h"
#include "engine/base/ref.h"
#include "engine/math/vec.h"
#include "engine/scene/component.h"

namespace engine {
class Animator;
class Collider;
class Transform;
}  // namespace engine

namespace tapland {

// Reads raw touches and the mouse itself: a tap belongs to the sea only where nothing but the sea is hit.
// An animator on the sea object, when there is one, plays "Swing" while it rocks and "Empty" after.
class SeaController : public engine::Component {
public:
    // How long one rocking lasts.
    int SwingTimeInMiliseconds = 0;
    // Pace of the rocking wave.
    float SwingSpeed = 2;
    // Largest tilt of the wave bands, in degrees.
    float MaxRotate = 5;

    // One touch sample at a screen point; finishes when the rocking it started has ended, at once otherwise.
    engine::Task<> HandleTouch(int touchFingerId, engine::Vec3 touchPosition, engine::TouchPhase touchPhase);

    bool IsSwinging() const { return _swingAnim; }

    // The tilt of each piece at game time `t` seconds.
    float FrontAngle(double t) const;
    float BackAngle(double t) const;
    float ShipAngle(double t) const;
    float BuoyAngle(double t) const;

protected:
    void on_created() override;
    void on_frame() override;

private:
    void Swing(engine::Transform* piece, float angle, bool always);
    bool OnOpenWater(engine::Vec3 touchPosition);
    // Only a lift while the sea is calm or settling starts a rocking.
    bool StartsSwing(engine::TouchPhase phase) const;
    void PlaySwell(std::string_view state);

    bool _swingAnim = false;
    engine::Transform* _seaBack = nullptr;
    engine::Transform* _seaFront = nullptr;
    engine::Transform* _seaBuoy = nullptr;
    engine::Transform* _ship = nullptr;
    engine::Ref<engine::Animator> _animator;
    // Reused by every hit test so a frame allocates nothing.
    std::vector<engine::Collider*> _hits;
};

}  // namespace tapland
