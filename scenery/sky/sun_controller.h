#pragma once
// The sun: swiped down it sets while the moon rises; tapped while up it plays its act; the picture
// behind it keeps turning.

#include "engine/async/task.h"
#include "engine/base/ref.h"

#include "kit/entity_base.h"
#include "kit/night_sky.h"

namespace engine {
class SceneObject;
}

namespace tapland {

class MoonController;

class SunController : public EntityBase, public NightSky {
public:
    void BringNight() override {
        if (IsUp && !IsChanging() && !IsRunning) Down().detach();
    }
    // The sun is in the sky.
    bool IsUp = true;
    // Any long vertical swipe anywhere counts, not only one that starts on the sun.
    bool OnEachSwipeChangeSun = false;
    // Fraction of the screen height such a long swipe must cover.
    float ScreenHeightSwipeToChange = 0.7f;
    // Degrees per frame by which "sunBackground" turns (per frame on purpose, not per second).
    float RotateSpeed = 0.1f;

    // Sets the sun and raises the moon; completes when both have moved (at once when it cannot move).
    engine::Task<> Down();
    // Raises the sun and sets the moon.
    engine::Task<> Up();
    // A rise or set is in progress.
    bool IsChanging() const { return _isRunning; }

    engine::Task<> TouchInspector_OnSwipeAsync(TouchInfo& touchInfo);

protected:
    void on_enabled() override;
    void on_disabled() override;
    void on_first_frame() override;
    void on_frame() override;
    engine::Task<> MainAnimationAsync(engine::Vec3 touchPoint) override;

private:
    engine::Task<> Move(bool up);

    engine::Ref<engine::SceneObject> _background;
    engine::Ref<MoonController> _moonController;
    bool _isRunning = false;
};

}  // namespace tapland
