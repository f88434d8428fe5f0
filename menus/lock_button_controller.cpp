/*
 * Turns touches on the knob into a slide toward the target. A touch starts or ends the slide,
 * swipe events move the knob, and crossing the target's edge either unlocks through SetLock or
 * opens the confirmation panel, depending on GlobalSettings::IsLockActive. The rest and target
 * positions are kept as screen points and turned into world points when used. While _animationIsOn
 * is set, the lock information flies the knob, and both touch handlers leave it alone.
 * on_first_frame has to run first, because it finds the renderers and panels and captures the two
 * points.
 */
#include "menus/lock_button_controller.h"

#include <algorithm>

#include "engine/async/waits.h"
#include "engine/base/clock.h"
#include "engine/base/input.h"
#include "engine/graphics/animator.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/graphics_host.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/scene/scene_host.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/ui_text.h"

#include "core/events/show_interstitial_ad.h"
#include "core/global_settings.h"
#include "core/menu_analytics.h"
#include "core/scene_object_helper.h"
#include "input/touch_inspector.h"
#include "menus/lock_task_mode.h"

namespace tapland {

namespace {

engine::SpriteRenderer* RendererAt(const engine::SceneObject* parent, std::string_view path) {
    // A missing parent, path or renderer ends in null, so callers test the result before drawing.
    if (parent == nullptr) return nullptr;
    engine::Transform* found = parent->transform().find(path);
    return found ? found->object().get_component<engine::SpriteRenderer>() : nullptr;
}

}  // namespace

LockButtonController::LockButtonController() : _eventAggregator(&Events::EventAggregator::Instance()) {}

void LockButtonController::on_enabled() {
    TouchInspector::OnTouch.Add<&LockButtonController::TouchInspector_OnTouch>(this);
    TouchInspector::OnSwipeMoving.Add<&LockButtonController::TouchInspector_OnSwipeMoving>(this);
}

void LockButtonController::on_disabled() {
    TouchInspector::OnTouch.Remove<&LockButtonController::TouchInspector_OnTouch>(this);
    TouchInspector::OnSwipeMoving.Remove<&LockButtonController::TouchInspector_OnSwipeMoving>(this);
}

void LockButtonController::on_first_frame() {
    // The subscription lasts until on_destroyed, unlike the touch handlers, which are removed each
    // time the component is disabled.
    _eventAggregator->SubscribeEvent(static_cast<Events::ISubscriber<Events::ShowLockInformation>*>(this));

    // The search starts at the knob itself and climbs, so the nearest Animator wins.
    for (engine::SceneObject* at = &object(); at != nullptr && !_parentAnimator; at = at->parent())
        _parentAnimator = at->get_component<engine::Animator>();
    _spriteRenderer = object().get_component<engine::SpriteRenderer>();
    _spriteRendererTarget = RendererAt(object().parent(), "TargetContainer/Target");
    _spriteRendererShadow = RendererAt(object().parent(), "ButtonShadow");

    _panel = SceneObjectHelper::FindInActiveObjectByName("Panel", "LockButton");
    _panelUnlock = SceneObjectHelper::FindInActiveObjectByName("PanelUnlock", "LockButton");
    if (_panel && _panel->active_self()) _panel->set_active(false);
    CaptureScreenPoints();
}

void LockButtonController::CaptureScreenPoints() {
    _capturedScreenSize = host().screen_size();
    if (engine::Camera* camera = engine::graphics_host(*this).main_camera()) {
        // The rest point is read from where the knob is now, so a capture during a drag or a
        // flight would make that passing place the new rest.
        _startPointScreePoint = camera->world_to_screen(transform().position());
        engine::Transform* target =
            object().parent() ? object().parent()->transform().find("TargetContainer/Target") : nullptr;
        if (target) _endPointScreePoint = camera->world_to_screen(target->position());
    }
}

void LockButtonController::on_frame() {
    // A resized window moves the knob's rest on the screen; at rest, the knob is where it rests.
    if (host().screen_size() != _capturedScreenSize && !_startedSwipe && !_animationIsOn)
        CaptureScreenPoints();
    if (host().input().back_pressed() && GlobalSettings::IsLockActive) ShowLockInformation();
}

void LockButtonController::on_destroyed() {
    _eventAggregator->UnsubscribeEvent(static_cast<Events::ISubscriber<Events::ShowLockInformation>*>(this));
}

// IsLockActive is tested for the back key only; an event starts the flight whatever the lock
// state.
void LockButtonController::OnEventHandler(const Events::ShowLockInformation&) { ShowLockInformation(); }

bool LockButtonController::BeganOnKnob(const TouchInfo& touchInfo) const {
    return touchInfo.BeganOn(transform());
}

engine::Vec3 LockButtonController::WorldPoint(engine::Vec3 screen) const {
    engine::Camera* camera = engine::graphics_host(*this).main_camera();
    // Without a main camera the result is the knob's own position, whatever screen point was asked
    // for.
    return camera ? camera->screen_to_world(screen) : transform().position();
}

void LockButtonController::TouchInspector_OnTouch(TouchInfo& touchInfo) {
    if (!BeganOnKnob(touchInfo) || _animationIsOn) return;
    // Lifting the finger before the target is reached sends the knob back to rest. Any other phase
    // arms the swipe that TouchInspector_OnSwipeMoving requires.
    if (touchInfo.Phase == engine::TouchPhase::Ended) {
        _startedSwipe = false;
        if (_parentAnimator) _parentAnimator->play("Empty");
        transform().set_position(WorldPoint(_startPointScreePoint));
    } else {
        if (_parentAnimator) _parentAnimator->play("Main");
        _startedSwipe = true;
    }
}

void LockButtonController::TouchInspector_OnSwipeMoving(TouchInfo& touchInfo) {
    if (!BeganOnKnob(touchInfo) || !_startedSwipe || _animationIsOn) return;
    const engine::Vec3 start = WorldPoint(_startPointScreePoint);
    const float targetX = WorldPoint(_endPointScreePoint).x;
    // Only x follows the finger; y and z come from the rest point, which keeps the knob on its
    // track.
    transform().set_position({touchInfo.EndPositionWorldPoint().x, start.y, start.z});

    const float width = _spriteRenderer ? _spriteRenderer->world_bounds().size().x : 0.0f;
    // The slide counts once the knob's centre passes the target by less than half a knob before
    // it. With the target at x 5 and a knob 2 wide the limit is 4: at 4.0 the drag goes on, at 4.1
    // it completes. Without a renderer the width is 0 and the limit is the target itself.
    if (transform().position().x <= targetX - 0.5f * width) return;
    transform().set_position({targetX - 0.5f * width, start.y, start.z});
    // IsLockActive is still the state before this slide. Locking waits for the panel's answer,
    // while unlocking happens here. The notice is detached, so the knob returns to rest without
    // waiting three seconds for it to hide.
    if (GlobalSettings::IsLockActive) {
        SetLock(false);
        ShowPanelUnlockAndHideAsync(3000).detach();
    } else if (_panel) {
        _panel->set_active(true);
    }
    if (_parentAnimator) _parentAnimator->play("Empty");
    transform().set_position(start);
    // Further moves of the same finger are ignored until TouchInspector_OnTouch arms the swipe
    // again.
    _startedSwipe = false;
}

// The shadow takes the knob's picture so that both keep the same outline.
void LockButtonController::ShowPictures(const engine::SpriteRef& knob, const engine::SpriteRef& target) {
    if (_spriteRenderer) _spriteRenderer->set_sprite(knob);
    if (_spriteRendererShadow) _spriteRendererShadow->set_sprite(knob);
    if (_spriteRendererTarget) _spriteRendererTarget->set_sprite(target);
}

// The attempt is tracked before the platform is asked, so a failed lock leaves two entries,
// Lock_TurningOn and then Lock_Error. Pictures and IsLockActive change only after the platform has
// agreed, which keeps the switch in step with the real pinning state.
bool LockButtonController::SetLock(bool value) {
    MenuAnalytics::Track(value ? "Lock_TurningOn" : "Unlock_TurningOn");
    const bool ok = value ? LockTaskMode::Lock() : LockTaskMode::Unlock();
    if (!ok) {
        if (DebugText) DebugText->set_text(LockTaskMode::ErrorMsg);
        MenuAnalytics::Track(value ? "Lock_Error" : "Unlock_Error");
        return false;
    }
    if (value)
        ShowPictures(lockedSprite, lockedSpriteTarget);
    else
        ShowPictures(unlockedSprite, unlockedSpriteTarget);
    GlobalSettings::IsLockActive = value;
    return true;
}

void LockButtonController::SetLockAndClosePanel() {
    SetLock(true);
    ClosePanel();
}

void LockButtonController::ClosePanel() {
    if (_panel) _panel->set_active(false);
}

engine::Task<> LockButtonController::ShowPanelUnlockAndHideAsync(int delayInMs) {
    if (GlobalSettings::InterstitalShowAdOnUnlock)
        _eventAggregator->PublishEvent(Events::ShowInterstitialAd());
    if (_panelUnlock) _panelUnlock->set_active(true);
    co_await engine::delay(delayInMs);
    // The panel reference is tested again because the panel may have gone during the wait.
    if (_panelUnlock) _panelUnlock->set_active(false);
}

void LockButtonController::ShowLockInformation() {
    if (_animationIsOn) return;
    ShowLockInformationAsync().detach();
}

engine::Task<> LockButtonController::ShowLockInformationAsync() {
    if (_parentAnimator) _parentAnimator->play("Shake");
    _soundManager.PlayOnce(DisabledSound, 1).detach();
    // Set before the first wait, so touches, new captures of the rest point and further requests
    // are held off until the knob is back.
    _animationIsOn = true;
    const engine::Vec2 screen = host().screen_size();
    // On a 1280 by 720 screen the knob flies to (640, 180). The one-second move matches the 1000
    // ms wait after it; the move back replaces this one, so a shorter wait would cut the flight
    // off.
    MoveOverSeconds(transform(), {0.5f * screen.x, 0.25f * screen.y, 0}, 1);
    co_await engine::delay(1000);
    MoveBackOverSeconds(transform(), 1);
    co_await engine::delay(1000);
    _animationIsOn = false;
    if (_parentAnimator) _parentAnimator->play("Empty");
}

void LockButtonController::MoveOverSeconds(engine::Transform& object, engine::Vec3 endScreen, float seconds) {
    StartMove(object, false, endScreen, seconds);
}

void LockButtonController::MoveBackOverSeconds(engine::Transform& object, float seconds) {
    // The empty end point is not used: with back set, StartMove heads for the rest point.
    StartMove(object, true, {}, seconds);
}

void LockButtonController::StartMove(engine::Transform& object, bool back, engine::Vec3 endScreen,
                                     float seconds) {
    // The step runs over later frames, so it holds a reference it can test and stops once the
    // object is gone.
    const engine::Ref<engine::SceneObject> target(object.object());
    const engine::Vec3 start = object.position();
    float elapsed = 0;
    // One move at a time: a new one replaces the running one.
    _move = engine::Routine::start(*this, [this, target, start, back, endScreen, seconds, elapsed]() mutable {
        engine::SceneObject* holder = target.get();
        if (holder == nullptr) {
            _move.stop();
            return;
        }
        engine::Transform* moved = &holder->transform();
        // The end is converted anew at each step, so the move still arrives at the right screen
        // point if the camera moves meanwhile.
        const engine::Vec3 end = WorldPoint(back ? _startPointScreePoint : endScreen);
        // Each step blends from the fixed start: 0.25 s into a 1 s move puts the object a quarter
        // of the way. The first step has elapsed 0 and leaves it in place. A duration of 0 goes
        // straight to the end and never divides by zero.
        if (elapsed < seconds) {
            moved->set_position(start + (end - start) * std::clamp(elapsed / seconds, 0.0f, 1.0f));
            elapsed += host().clock().delta_seconds();
        } else {
            // Frame times seldom add up to exactly the duration, so the last step sets the end
            // itself.
            moved->set_position(end);
            _move.stop();
        }
    });
}

}  // namespace tapland
