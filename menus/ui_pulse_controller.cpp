/*
 * Works out one size factor per axis in each frame, from a repeating pulse and a bounce that runs
 * down, and applies it to the size remembered on the first frame. Starting from that size every
 * time keeps rounding and growth from adding up. A tap only changes the state; the next frame
 * shows it.
 */
#include "menus/ui_pulse_controller.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/clock.h"
#include "engine/base/ref.h"
#include "engine/scene/scene_host.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_rect.h"

namespace tapland {

void UiPulseController::on_enabled() {
    engine::Ref<UiPulseController> self(*this);
    if (auto* button = object().get_component<engine::Button>())
        _clicks = button->add_click_listener([self] {
            if (self) self->Bounce();
        });
}

// Puts the element back to its resting size, as a bounce cut off midway would otherwise leave it
// distorted. The pulse's state is kept, so it goes on from the same phase when enabled again.
void UiPulseController::on_disabled() {
    _clicks.reset();
    _bounceLeftMs = 0;
    Apply({1, 1});
}

void UiPulseController::on_first_frame() {
    if (auto* rect = object().get_component<engine::UiRect>()) {
        // Taken once: a size given to the rect later is overwritten by the next Apply.
        _baseSize = rect->size();
        _haveBase = true;
    }
    _pulsing = PulseAmount > 0 && PulsePeriodInMs > 0;
}

void UiPulseController::Bounce() {
    if (PulseUntilTapped) _pulsing = false;
    // A tap during a bounce starts it again from the full length.
    if (BounceAmount > 0 && BounceLengthInMs > 0) _bounceLeftMs = BounceLengthInMs;
}

void UiPulseController::on_frame() {
    const double ms = host().clock().delta_seconds() * 1000.0;
    engine::Vec2 factor{1, 1};
    if (_pulsing) {
        _pulseMs = std::fmod(_pulseMs + ms, static_cast<double>(PulsePeriodInMs));
        // Breathes out and in: smooth at both ends, never smaller than at rest.
        const double phase = _pulseMs / PulsePeriodInMs;
        // With a period of 1600 ms, 800 ms gives phase 0.5 and a cosine of -1, so the growth is
        // the whole PulseAmount; at phase 0 it is 0.
        const float grow =
            PulseAmount * static_cast<float>(0.5 - 0.5 * std::cos(2 * std::numbers::pi * phase));
        factor = {1 + grow, 1 + grow};
    }
    if (_bounceLeftMs > 0) {
        _bounceLeftMs = std::max(0.0, _bounceLeftMs - ms);
        // A squash, a stretch and a smaller squash, fading out: wider while lower, and back.
        const double done = 1.0 - _bounceLeftMs / BounceLengthInMs;
        // With an amount of 0.16, one sixth of the way gives about 0.13, wider and lower; halfway
        // gives -0.08, narrower and taller. At the end the factor 1 - done is 0, so the element
        // lands exactly at its pulse size.
        const float wobble =
            BounceAmount * static_cast<float>(std::sin(3 * std::numbers::pi * done) * (1.0 - done));
        factor = {factor.x * (1 + wobble), factor.y * (1 - wobble)};
    }
    Apply(factor);
}

void UiPulseController::Apply(engine::Vec2 factor) {
    // Stored before the check, so Factor() also works on an object without a rect.
    _factor = factor;
    if (!_haveBase) return;
    if (auto* rect = object().get_component<engine::UiRect>())
        rect->set_size({_baseSize.x * factor.x, _baseSize.y * factor.y});
}

}  // namespace tapland
