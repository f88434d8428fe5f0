#pragma once
// A balloon with a basket rises from where it was launched, drifting a little to either side.

#include "engine/scene/component.h"

namespace tapland {

class BaloonWithBasketController : public engine::Component {
public:
    // Upward speed, world units per second.
    float Strength = 0.2f;

protected:
    void on_first_frame() override;
};

}  // namespace tapland
