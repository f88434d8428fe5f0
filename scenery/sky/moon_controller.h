#pragma once
// The moon: the sun's partner. Swiped down it sets while the sun rises; tapped while up it plays its
// act, which freezes where it is 4.5 s later until the next rise or set.

#include "engine/async/task.h"
#include "engine/base/ref.h"

#include "kit/entity_base.h"
#include "kit/night_sky.h"

namespace tapland {

class SunController;

class MoonController : public EntityBase, public NightSky {
public:
    void HoldNight(bool held, bool setNow) override {
        NightHeld = held;
        if (!held && setNow) Down().detach();
    }
    // The moon is in the sky.
    bool IsUp = false;
    // As for the sun.
    bool OnEachSwipeChangeSun = false;
    float ScreenHeightSwipeToChange = 0.7f;

    // Sets the moon and raises the sun; completes when both have moved (at once when it cannot move).
    engine::Task<> Down();
    // Raises the moon and sets the sun.
    engine::Task<> Up();
    bool IsChanging() const { return _isRunning; }
    // Bedtime keeps the night: while set, the moon does not set and so the sun does not come back.
    bool NightHeld = false;

    engine::Task<> TouchInspector_OnSwipeAsync(TouchInfo& touchInfo);

protected:
    void on_enabled() override;
    void on_disabled() override;
    void on_first_frame() override;
    engine::Task<> MainAnimationAsync(engine::Vec3 touchPoint) override;

private:
    engine::Task<> Move(bool up);

    engine::Ref<SunController> _sunController;
    bool _isRunning = false;
};

}  // namespace tapland
