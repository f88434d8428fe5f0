#pragma once
// The child lock's slide switch, on its knob: a drag to the target asks to lock, or unlocks at once.

#include "engine/async/routine.h"
#include "engine/async/task.h"
#include "engine/base/ref.h"
#include "engine/content/asset_ref.h"
#include "engine/math/vec.h"
#include "engine/scene/component.h"

#include "core/events/event_aggregator.h"
#include "core/events/show_lock_information.h"
#include "input/touch_info.h"

#include "kit/sound/sound_manager.h"

namespace engine {
class Animator;
class SceneObject;
class SpriteRenderer;
class Transform;
class UiText;
}  // namespace engine

namespace tapland {

// While the lock is on, the back key and ShowLockInformation shake the knob, play DisabledSound and fly
// it to the lower middle of the screen and back, to show the adult where the switch is.
class LockButtonController : public engine::Component,
                             public Events::ISubscriber<Events::ShowLockInformation> {
public:
    LockButtonController();

    engine::SpriteRef lockedSprite;
    engine::SpriteRef unlockedSprite;
    engine::SpriteRef lockedSpriteTarget;
    engine::SpriteRef unlockedSpriteTarget;
    engine::ClipRef DisabledSound;
    // Receives the error text when pinning or unpinning fails.
    engine::Ref<engine::UiText> DebugText;

    // Pins (true) or unpins (false); false when the platform call failed, with nothing changed.
    bool SetLock(bool value);
    // Bound to the confirmation panel's confirm button; closes the panel whatever the answer.
    void SetLockAndClosePanel();
    // Bound to the confirmation panel's cancel button.
    void ClosePanel();
    // Starts the lock information unless one is already running.
    void ShowLockInformation();
    engine::Task<> ShowPanelUnlockAndHideAsync(int delayInMs);
    // Per-frame moves of `object` toward a screen point (recomputed every step), over `seconds`.
    void MoveOverSeconds(engine::Transform& object, engine::Vec3 endScreen, float seconds);
    void MoveBackOverSeconds(engine::Transform& object, float seconds);

    void OnEventHandler(const Events::ShowLockInformation& e) override;

    bool AnimationIsOn() const { return _animationIsOn; }
    engine::SceneObject* Panel() const { return _panel.get(); }
    engine::SceneObject* PanelUnlock() const { return _panelUnlock.get(); }

protected:
    void on_enabled() override;
    void on_disabled() override;
    void on_first_frame() override;
    void on_frame() override;
    void on_destroyed() override;

private:
    void TouchInspector_OnTouch(TouchInfo& touchInfo);
    void TouchInspector_OnSwipeMoving(TouchInfo& touchInfo);
    engine::Task<> ShowLockInformationAsync();
    void StartMove(engine::Transform& object, bool back, engine::Vec3 endScreen, float seconds);
    bool BeganOnKnob(const TouchInfo& touchInfo) const;
    engine::Vec3 WorldPoint(engine::Vec3 screen) const;
    // Takes the screen points of the knob's rest and of the target, as the screen is now.
    void CaptureScreenPoints();
    void ShowPictures(const engine::SpriteRef& knob, const engine::SpriteRef& target);

    engine::Ref<engine::Animator> _parentAnimator;
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    engine::Ref<engine::SpriteRenderer> _spriteRendererTarget;
    engine::Ref<engine::SpriteRenderer> _spriteRendererShadow;
    engine::Vec3 _startPointScreePoint;
    engine::Vec3 _endPointScreePoint;
    engine::Vec2 _capturedScreenSize;  // the screen the two points belong to
    engine::Ref<engine::SceneObject> _panel;
    engine::Ref<engine::SceneObject> _panelUnlock;
    bool _startedSwipe = false;
    bool _animationIsOn = false;
    Events::IEventAggregator* _eventAggregator;
    SoundManager _soundManager;
    engine::Routine _move;
};

}  // namespace tapland
