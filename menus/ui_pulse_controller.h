#pragma once
// Life for a UI element a child should tap: a gentle pulse until it is first tapped, and a little
// squash-and-stretch bounce on every tap. It changes the size of the element's rect around its pivot.

#include <cstdint>

#include "engine/base/subscription.h"
#include "engine/math/vec.h"
#include "engine/scene/component.h"

namespace tapland {

class UiPulseController : public engine::Component {
public:
    // Growth at the pulse's peak, as a share of the size; 0 means no pulse.
    float PulseAmount = 0.05f;
    int PulsePeriodInMs = 1600;
    // The pulse ends at the first tap, so it only calls until it has been heard.
    bool PulseUntilTapped = true;
    // Squash and stretch on a tap, as a share of the size; 0 means none.
    float BounceAmount = 0.16f;
    int BounceLengthInMs = 500;

    // Starts the bounce now (also what a tap on the element's Button does).
    void Bounce();
    bool IsPulsing() const { return _pulsing; }
    bool IsBouncing() const { return _bounceLeftMs > 0; }
    // The size factor of the last frame, per axis.
    engine::Vec2 Factor() const { return _factor; }

protected:
    void on_enabled() override;
    void on_disabled() override;
    void on_first_frame() override;
    void on_frame() override;

private:
    void Apply(engine::Vec2 factor);

    engine::Vec2 _baseSize{0, 0};
    bool _haveBase = false;
    bool _pulsing = true;
    double _pulseMs = 0;
    double _bounceLeftMs = 0;
    engine::Vec2 _factor{1, 1};
    engine::Subscription _clicks;
};

}  // namespace tapland
