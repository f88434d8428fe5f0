/*
 * Pops a speech bubble in and out with animator states and speaks its word when a tap ends on it.
 * Show() starts the previous bubble's pop-out, plays its own pop-in beside it and takes
 * ActiveInstance only once both are over. Hide() gives ActiveInstance up at once but switches the
 * object off only after the pop-out. The touch handler is subscribed only while the component is
 * enabled.
 */
#include "creatures/talk/talk_bubble_controller.h"

#include <algorithm>
#include <utility>

#include "engine/async/task_cancelled.h"
#include "engine/async/waits.h"
#include "engine/audio/audio_clip.h"
#include "engine/graphics/animator.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include "input/touch_inspector.h"
#include "input/touch_inspector_helper.h"

namespace tapland {

engine::Ref<TalkBubbleController> TalkBubbleController::ActiveInstance;

void TalkBubbleController::on_created() {
    _animator = object().get_component<engine::Animator>();
    _talkSoundManager.emplace();
    if (!_activating) object().set_active(false);
}

void TalkBubbleController::on_enabled() {
    TouchInspector::OnTouch.Add<&TalkBubbleController::TouchInspector_OnTouchAsync>(this);
}

void TalkBubbleController::on_disabled() {
    TouchInspector::OnTouch.Remove<&TalkBubbleController::TouchInspector_OnTouchAsync>(this);
}

void TalkBubbleController::PlayState(const char* state) {
    if (engine::Animator* animator = _animator.get()) animator->play(state);
}

void TalkBubbleController::ResetAnimator() {
    if (engine::Animator* animator = _animator.get()) animator->reset();
}

engine::Task<> TalkBubbleController::Show() {
    if (ActiveInstance.get() == this) co_return;
    engine::Task<> hiding;
    // Started here but awaited only after this bubble's own pop-in, so the two 500 ms animations
    // overlap instead of adding up to a second.
    if (TalkBubbleController* previous = ActiveInstance.get()) hiding = previous->Hide();
    ++_shows;
    _activating = true;
    object().set_active(true);
    _activating = false;
    PlayState("In");
    co_await engine::delay(PopTimeInMs);
    ResetAnimator();
    try {
        co_await hiding;
    } catch (const engine::TaskCancelled&) {
        // The previous bubble went away mid pop-out; this one is shown all the same.
    }
    ActiveInstance = this;
}

engine::Task<> TalkBubbleController::Hide() {
    ActiveInstance = nullptr;
    // If this reads 1 and a Show() during the delay makes the counter 2, the check at the end
    // fails and the object stays active.
    const int shows = _shows;
    PlayState("Out");
    co_await engine::delay(PopTimeInMs);
    ResetAnimator();
    if (shows == _shows) object().set_active(false);
}

engine::Task<> TalkBubbleController::TouchInspector_OnTouchAsync(TouchInfo& touchInfo) {
    // A tap that comes while the word is being spoken is dropped, not queued.
    if (!object().active_in_hierarchy() || _isRunning) co_return;
    if (touchInfo.Phase != engine::TouchPhase::Ended || touchInfo.IsSwipe) co_return;
    const std::vector<int>& hits = touchInfo.EndInstancesIds;
    if (std::find(hits.begin(), hits.end(), transform().instance_id()) == hits.end()) co_return;
    if (TouchInspectorHelper::AnyWithSceneTag(hits, "highPriorityTouchShapes")) co_return;

    _isRunning = true;
    PlayState("Saying");
    const engine::AudioClip* clip = Talks.Get();
    if (!clip) {
        // An empty name makes PlayOnce finish at once; without this the word said before would be
        // heard again.
        _word.name.clear();
    } else if (_word.name != clip->name) {
        _word.name = clip->name;
    }
    co_await _talkSoundManager->PlayOnce(_word, 1);
    ResetAnimator();
    _isRunning = false;
}

}  // namespace tapland
