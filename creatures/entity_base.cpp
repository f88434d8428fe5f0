#include "creatures/entity_base.h"

#include <algorithm>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "engine/async/task_cancelled.h"
#include "engine/async/waits.h"
#include "engine/graphics/animator.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include "input/touch_inspector.h"
#include "input/touch_inspector_helper.h"

namespace tapland {

namespace {

// Wrapping the wait in a Task lets MainAnimationAsync() keep it in a variable, which stays empty
// when no length is set.
engine::Task<> Timer(int ms) { co_await engine::delay(ms); }

// Tiers of the tap's target: a visible bubble wins over the creature under it, then objects tagged as high
// priority, then any hit.
constexpr std::string_view kBubbleTags[] = {"talkBubble"};
constexpr std::string_view kPriorityTags[] = {"highPriorityTouch", "highPriorityTouchShapes"};

bool AnyTagged(std::span<const int> ids, std::span<const std::string_view> tags) {
    for (std::string_view tag : tags)
        if (TouchInspectorHelper::AnyWithSceneTag(ids, tag)) return true;
    return false;
}

// `self`, one of `hits`, is the target unless a hit of a higher tier exists that it is not part of. Asked of
// the tag index without building lists: every creature's handler runs on every tap.
bool ChosenAmong(std::span<const int> hits, int self) {
    using Tier = std::span<const std::string_view>;
    const std::span<const int> me(&self, 1);
    for (Tier tier : {Tier(kBubbleTags), Tier(kPriorityTags)})
        if (AnyTagged(hits, tier)) return AnyTagged(me, tier);
    return true;
}

}  // namespace

void EntityBase::on_created() {
    _animator = object().get_component<engine::Animator>();
    _mainSoundManager.emplace();
    _mainSoundManager->MinimumTimeDurationToReplayInMsec = MinimumTimeDurationToReplayInMsec;
    // Only direct children are searched, and the first with this name ends the search; without
    // one, taps show no bubble.
    for (const auto& child : object().children()) {
        if (child->name() != "talkBubble") continue;
        _talkBubbleCtrl = child->get_component<TalkBubbleController>();
        break;
    }
}

void EntityBase::on_enabled() { TouchInspector::OnTouch.Add<&EntityBase::TouchInspector_OnTouchAsync>(this); }

void EntityBase::on_disabled() {
    TouchInspector::OnTouch.Remove<&EntityBase::TouchInspector_OnTouchAsync>(this);
}

void EntityBase::on_destroyed() {
    if (_mainSoundManager) _mainSoundManager->Dispose();
}

void EntityBase::PlayState(std::string_view state) {
    if (engine::Animator* animator = _animator.get()) animator->play(state);
}

engine::Task<> EntityBase::PlayClickSound() {
    if (!_mainSoundManager) return engine::Task<>();
    return _mainSoundManager->PlayOnce(OnClickSound, OnClickSoundVolume);
}

engine::Task<> EntityBase::TouchInspector_OnTouchAsync(TouchInfo& touchInfo) {
    if (touchInfo.Phase != engine::TouchPhase::Ended || touchInfo.IsSwipe) co_return;

    const std::vector<int>& hits = touchInfo.EndInstancesIds;
    const int self = transform().instance_id();
    if (std::find(hits.begin(), hits.end(), self) == hits.end() || !ChosenAmong(hits, self)) co_return;
    if (IsRunning && OnlyOneOnimationAtOnce) co_return;

    IsRunning = true;
    engine::Task<> showing;
    if (TalkBubbleController* bubble = _talkBubbleCtrl.get()) showing = bubble->Show();
    const engine::Vec3 touchPoint = touchInfo.EndPosition;
    try {
        co_await MainAnimationAsync(touchPoint);
    } catch (...) {
        // The error still goes to the log, but a failed reaction must not leave the creature deaf.
        IsRunning = false;
        throw;
    }
    try {
        co_await showing;
    } catch (const engine::TaskCancelled&) {
        // The bubble went away while popping in.
    }
    IsRunning = false;
}

engine::Task<> EntityBase::MainAnimationAsync(engine::Vec3 /*touchPoint*/) {
    PlayState("Main");
    // Held instead of awaited so that the timer can start too: a 2-second clip with a length of
    // 3000 brings "Empty" after about 3 seconds.
    engine::Task<> sound = PlayClickSound();
    const int length = AnimationLengthInMs;
    // Both run together; the reaction lasts as long as the longer of the two.
    engine::Task<> timer;
    if (length > 0) timer = Timer(length);
    co_await sound;
    co_await timer;
    PlayState("Empty");
}

}  // namespace tapland
