#pragma once
// Lets an object wander inside the camera's view: a velocity drawn every half second within speed
// ranges, turned back at the view's edges and the y limits, with a random turn every few seconds.

#include <optional>

#include "engine/math/vec.h"
#include "engine/scene/component.h"

#include "input/direction_enum.h"

namespace tapland {

class RandomMovement : public engine::Component {
public:
    // Left or Right, Up or Down; drawn on the first frame when empty.
    std::optional<DirectionEnum> DirectionHorizontal;
    std::optional<DirectionEnum> DirectionVertical;
    float VelocityXMin = 0;
    float VelocityXMax = 0;
    float VelocityYMin = 0;
    float VelocityYMax = 0;
    float MinY = -99;
    float MaxY = 99;
    // Degrees added to the heading when the object turns along its path.
    float ConstantRotation = 0;
    bool RotateDuringMove = true;

    // The next drawn velocity is three times as fast, once.
    void MoveFaster() { _moveFaster = true; }
    engine::Vec3 Movement() const { return _movement; }

protected:
    void on_first_frame() override;
    void on_frame() override;

private:
    void DrawVelocity();

    float _inOneDirectionTimer = 0;
    float _inOneDirectionTimerSetpointInSec = 0.5f;
    float _randomDirectionChangerTimer = 0;
    float _randomDirectionChangerTimerSetpointInSec = 4;
    engine::Vec3 _movement;
    bool _moveFaster = false;
};

}  // namespace tapland
