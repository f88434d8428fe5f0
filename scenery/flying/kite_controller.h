#pragma once
// A kite rises from where it was launched and always drifts to the right, with the wind.

#include "engine/scene/component.h"

namespace tapland {

class KiteController : public engine::Component {
public:
    // Upward speed, world units per second.
    float Strength = 0.2f;

protected:
    void on_first_frame() override;
};

}  // namespace tapland
