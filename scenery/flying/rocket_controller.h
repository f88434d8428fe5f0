#pragma once
// A rocket swings up along a wide arc around a centre on the line y = 0, to one side of where it
// started.

#include "engine/math/vec.h"
#include "engine/scene/component.h"

namespace tapland {

class RocketController : public engine::Component {
public:
    // Degrees per second; negative turns clockwise for the right-hand side.
    float Velocity = -10;
    // Draw the side of the arc; off: always the right.
    bool RandomDirection = true;
    float Radius = 30;

    engine::Vec3 Centre() const { return _point; }

protected:
    void on_first_frame() override;
    void on_frame() override;

private:
    engine::Vec3 _point;
    int _radiusFactor = 1;
};

}  // namespace tapland
