/*
 * Turns each frame's touch points, or the mouse when there are none, into per-finger records and
 * announces taps and swipes from them. on_frame hands each input to ProcessTouch or ProcessMouse,
 * which update the finger's record, refresh its hit list and then raise the callbacks. The end of
 * a swipe may be held back for a while: _delayOn, _delayTimer and _lastDelayedTouchInfo describe
 * that single pending end, which is cancelled by movement, finished by a touch elsewhere or
 * finished by CountDown. The end point must be updated before a swipe is judged, since both
 * direction and distance are read from it.
 */
#include "input/touch_inspector.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "engine/base/clock.h"
#include "engine/base/input.h"
#include "engine/base/log.h"
#include "engine/base/trace.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_host.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene_host.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_hit.h"

#include "input/touch_inspector_helper.h"
#include "input/touch_trace.h"

namespace tapland {

namespace {

// Highest priority first; the first tag any hit carries wins.
constexpr std::array<std::string_view, 10> kSingleTouchTags = {
    "singleTouch_p0", "singleTouch_p1", "singleTouch_p2", "singleTouch_p3", "singleTouch_p4",
    "singleTouch_p5", "singleTouch_p6", "singleTouch_p7", "singleTouch_p8", "singleTouch_p9"};

// Key of the mouse's record in _touches. The fingers' records live in the same map, so it must
// differ from every finger_id.
constexpr int kMouseFingerId = -1;

}  // namespace

std::vector<int> TouchInspector::GetHitsNames(engine::Vec3 touchPosition, bool useTaggable,
                                              bool useSingleTouch) {
    std::vector<int> result;
    thread_local HitScratch scratch;
    CollectHits(touchPosition, useTaggable, useSingleTouch, result, scratch);
    return result;
}

std::vector<int> TouchInspector::GetHitsNamesSceneTags(engine::Vec3 touchPosition) {
    return GetHitsNames(touchPosition, false, false);
}

void TouchInspector::GetHitsNamesSceneTags(engine::Vec3 touchPosition, std::vector<int>& out) {
    thread_local HitScratch scratch;
    CollectHits(touchPosition, false, false, out, scratch);
}

std::vector<int> TouchInspector::GetHitsNamesTaggable(engine::Vec3 touchPosition, bool useSingleTouch) {
    return GetHitsNames(touchPosition, true, useSingleTouch);
}

void TouchInspector::CollectHits(engine::Vec3 touchPosition, bool useTaggable, bool useSingleTouch,
                                 std::vector<int>& out, HitScratch& scratch) {
    // Under a UI element the physics query is skipped, so without this clear the colliders of the
    // previous call would be reported again.
    scratch.colliders.clear();
    // A touch on a button or a panel belongs to the UI, not to the creatures drawn under it.
    if (engine::ui_top_at(touchPosition.xy()) == nullptr)
        engine::current_host<engine::PhysicsHost>().physics().hits_at_screen_point(touchPosition,
                                                                                   scratch.colliders);
    // The tag filter clears `out` before it reads its source, so the unfiltered ids need a list of
    // their own; without a filter they go straight into `out`.
    std::vector<int>& all = useTaggable && useSingleTouch ? scratch.all : out;
    all.clear();
    for (const engine::Collider* collider : scratch.colliders)
        all.push_back(collider->object().transform().instance_id());
    if (&all == &out) return;

    // With hit 4 tagged "singleTouch_p3" and hit 9 tagged "singleTouch_p1", the p0 pass finds
    // nothing, the p1 pass yields {9} and the loop stops, so 4 is dropped.
    for (std::string_view tag : kSingleTouchTags) {
        TouchInspectorHelper::WithTaggableTag(all, tag, out);
        if (!out.empty()) return;
    }
    // No hit carries a priority tag, so all of them count. Copying rather than moving leaves the
    // scratch list its storage for the next call.
    out = all;
}

void TouchInspector::FillHits(engine::Vec3 touchPosition, std::vector<int>& out) {
    CollectHits(touchPosition, UseTaggable, true, out, _scratch);
}

bool TouchInspector::SwipeDistanceCheckMet(const TouchInfo& touchInfo) const {
    // This is path length, not displacement: 15 pixels right and 15 back make 30, which passes a
    // threshold of 20, while 12 across plus 8 up make exactly 20 and do not.
    return minDistanceForSwipe < touchInfo.TotalDistanceHorizontal + touchInfo.TotalDistanceVertical;
}

bool TouchInspector::IsVerticalSwipe(const TouchInfo& touchInfo) {
    return touchInfo.TotalDistanceVertical > touchInfo.TotalDistanceHorizontal;
}

float TouchInspector::VerticalMovementDistance(const TouchInfo& touchInfo) {
    // Meaningful only until DetectOrUpdateSwipe moves PrevPosition up to EndPosition; after that
    // it is 0.
    return std::abs(touchInfo.EndPosition.y - touchInfo.PrevPosition.y);
}

float TouchInspector::HorizontalMovementDistance(const TouchInfo& touchInfo) {
    return std::abs(touchInfo.EndPosition.x - touchInfo.PrevPosition.x);
}

void TouchInspector::ResetCallbacks() {
    OnSwipe.Reset();
    OnSwipeMoving.Reset();
    OnTouch.Reset();
    Owner.reset();
}

TouchInfo& TouchInspector::GetOrAddTouchInfo(int fingerId) {
    // Makes a record only for an id not seen before; a returning id gets its old record, which
    // BeginTouch must reset. Map nodes do not move when others are added, so _lastDelayedTouchInfo
    // stays valid.
    return _touches.try_emplace(fingerId, fingerId).first->second;
}

void TouchInspector::Raise(const Callback& callback, std::string_view name, TouchInfo& touchInfo) {
    // Traced before the handlers run, because they get a mutable record and could change what the
    // trace should show.
    if (host().trace().enabled()) RecordTouchTrace(host(), name, touchInfo);
    callback.Raise(touchInfo);
}

void TouchInspector::DetectTouch(TouchInfo& touchInfo) { Raise(OnTouch, "OnTouch", touchInfo); }

void TouchInspector::SendSwipe(TouchInfo& touchInfo, bool moving) {
    if (moving) {
        Raise(OnSwipeMoving, "OnSwipeMoving", touchInfo);
    } else {
        Raise(OnSwipe, "OnSwipe", touchInfo);
    }
}

// With a threshold of 20 and a finger going from x 0 to 15, 30 and 45, the checks see totals of 0,
// 15 and 30, so the third update is the first to announce a swipe.
void TouchInspector::DetectOrUpdateSwipe(TouchInfo& touchInfo, bool moving) {
    // The threshold sees the path up to the previous update; this movement counts from the next one.
    if (SwipeDistanceCheckMet(touchInfo)) {
        const DirectionEnum previous = touchInfo.Direction;
        touchInfo.IsSwipe = true;
        // The longer accumulated path picks the axis, but the sign comes from the net offset since
        // the start: 40 right and then 30 back is still Right. A net offset of 0 falls to Down or
        // Left.
        if (IsVerticalSwipe(touchInfo)) {
            touchInfo.Direction = touchInfo.EndPosition.y - touchInfo.StartPosition.y > 0
                                      ? DirectionEnum::Up
                                      : DirectionEnum::Down;
        } else {
            touchInfo.Direction = touchInfo.EndPosition.x - touchInfo.StartPosition.x > 0
                                      ? DirectionEnum::Right
                                      : DirectionEnum::Left;
        }
        if (touchInfo.Direction != previous) ++touchInfo.DirectionChangeCount;
        // Raised before the totals and PrevPosition move on, so handlers can still measure this
        // update's step as EndPosition minus PrevPosition.
        SendSwipe(touchInfo, moving);
    }
    // Runs below the threshold too, which is how the path grows towards it. PrevPosition must move
    // last, since both distances are measured from it.
    touchInfo.TotalDistanceVertical += VerticalMovementDistance(touchInfo);
    touchInfo.TotalDistanceHorizontal += HorizontalMovementDistance(touchInfo);
    touchInfo.PrevPosition = touchInfo.EndPosition;
}

// The record may still hold the finger's previous touch. All three positions start equal, so the
// first movement is measured from here. Callers set Phase themselves before announcing the touch.
void TouchInspector::BeginTouch(TouchInfo& touchInfo, engine::Vec3 position) {
    touchInfo.StartPosition = position;
    touchInfo.PrevPosition = position;
    touchInfo.EndPosition = position;
    touchInfo.StartTime = host().wall_now();
    touchInfo.TotalDistanceVertical = 0;
    touchInfo.TotalDistanceHorizontal = 0;
    touchInfo.DirectionChangeCount = 0;
    touchInfo.ReleaseSwipeBreakDelay();
    FillHits(touchInfo.StartPosition, touchInfo.StartInstancesIds);
    touchInfo.EndInstancesIds = touchInfo.StartInstancesIds;  // the same point in the same frame
    touchInfo.IsSwipe = false;
}

void TouchInspector::UpdateEnd(TouchInfo& touchInfo, engine::Vec3 position) {
    touchInfo.EndPosition = position;
    FillHits(touchInfo.EndPosition, touchInfo.EndInstancesIds);
}

// A recognised swipe with a positive allowance raises nothing yet and only starts the countdown.
// Otherwise the end is announced at once, OnSwipe (if past the threshold) before OnTouch.
bool TouchInspector::HoldBackOrEnd(TouchInfo& touchInfo) {
    if (touchInfo.AllowSwipeBreaksLessThanMs() > 0 && touchInfo.IsSwipe) {
        _delayOn = true;
        _lastDelayedTouchInfo = &touchInfo;
        _delayTimer = touchInfo.AllowSwipeBreaksLessThanMs();
        return true;
    }
    DetectOrUpdateSwipe(touchInfo, false);
    DetectTouch(touchInfo);
    return false;
}

bool TouchInspector::ProcessTouch(const engine::TouchPoint& touch) {
    TouchInfo& touchInfo = GetOrAddTouchInfo(touch.finger_id);
    touchInfo.Phase = touch.phase;
    const engine::Vec3 position(touch.position, 0);
    switch (touch.phase) {
        case engine::TouchPhase::Began:
            // A finger coming back within a break allowance: its first movement continues the swipe.
            if (_delayOn && !EndHeldBackForNewTouch(touchInfo, position)) return false;
            // When the check above returns early instead, the start point and totals are kept, so
            // the swipe carries on from its original start.
            BeginTouch(touchInfo, position);
            DetectTouch(touchInfo);
            break;
        case engine::TouchPhase::Moved:
            UpdateEnd(touchInfo, position);
            DetectOrUpdateSwipe(touchInfo, true);
            // Movement cancels a held-back end, so CountDown has nothing left to finish.
            _delayOn = false;
            break;
        case engine::TouchPhase::Ended:
            UpdateEnd(touchInfo, position);
            HoldBackOrEnd(touchInfo);
            break;
        // These store the phase only: no hit test and no callback.
        case engine::TouchPhase::Stationary:
        case engine::TouchPhase::Canceled:
            break;
    }
    return true;
}

bool TouchInspector::ProcessMouse() {
    const engine::MouseState& mouse = host().input().mouse();
    if (!mouse.pressed && !mouse.held && !mouse.released) return true;
    TouchInfo& touchInfo = GetOrAddTouchInfo(kMouseFingerId);
    // The three flags are tested one after another, not as alternatives, so a press and a release
    // seen in one frame still give both a beginning and an end.
    if (mouse.pressed) {
        if (_delayOn && !EndHeldBackForNewTouch(touchInfo, mouse.position)) return false;
        BeginTouch(touchInfo, mouse.position);
        touchInfo.Phase = engine::TouchPhase::Began;
        DetectTouch(touchInfo);
    }
    // If the press came in this same frame, this adds 0 to the path, because BeginTouch has just
    // put PrevPosition at the same point.
    if (mouse.held) {
        UpdateEnd(touchInfo, mouse.position);
        touchInfo.Phase = engine::TouchPhase::Moved;
        _delayOn = false;
        DetectOrUpdateSwipe(touchInfo, true);
    }
    if (mouse.released) {
        UpdateEnd(touchInfo, mouse.position);
        touchInfo.Phase = engine::TouchPhase::Ended;
        if (HoldBackOrEnd(touchInfo)) host().log().info("Break");
    }
    return true;
}

bool TouchInspector::ContinuesHeldBackSwipe(engine::Vec3 position) const {
    if (!_delayOn || !_lastDelayedTouchInfo) return false;
    const engine::Vec3 away = position - _lastDelayedTouchInfo->EndPosition;
    // With a threshold of 20 the radius is 200 pixels: a touch 150 across and 100 up from the lift
    // point is about 180 away and continues the swipe; 200 across and 100 up is about 224 and does
    // not. Depth is ignored.
    return std::hypot(away.x, away.y) <= kReturnRadiusInSwipes * minDistanceForSwipe;
}

// Call only while _delayOn is set, as both callers check; otherwise there may be no held record to
// end.
bool TouchInspector::EndHeldBackForNewTouch(TouchInfo& touchInfo, engine::Vec3 position) {
    if (ContinuesHeldBackSwipe(position)) return false;
    TouchInfo& held = *_lastDelayedTouchInfo;
    // A tap somewhere else is a touch of its own, not the swiping finger coming back: the held swipe
    // ends now, and the new touch is not lost.
    const engine::TouchPhase phase = touchInfo.Phase;
    // `held` and `touchInfo` are the same record when the same finger id returns, so this would
    // overwrite the new touch's phase; the saved one is put back after the handlers have run.
    held.Phase = engine::TouchPhase::Ended;
    host().log().info("End");
    _delayOn = false;
    DetectOrUpdateSwipe(held, false);
    DetectTouch(held);
    touchInfo.Phase = phase;
    // The handlers just called may have destroyed the inspector, and then the new touch must not
    // begin.
    return !destroyed();
}

void TouchInspector::CountDown() {
    // Whole milliseconds of this frame, truncated toward zero.
    const std::int64_t frameMs = host().clock().frame_delta() / 1000;
    _delayTimer -= static_cast<float>(frameMs);
    // Strictly below zero: an allowance of 100 with 16 ms frames is at 4 after six frames and ends
    // on the seventh. The frame of the release already counts as the first.
    if (_delayTimer < 0) {
        host().log().info("End");
        _delayOn = false;
        DetectOrUpdateSwipe(*_lastDelayedTouchInfo, false);
        DetectTouch(*_lastDelayedTouchInfo);
    }
}

void TouchInspector::on_frame() {
    const std::vector<engine::TouchPoint>& touches = host().input().touches();
    // A handler may destroy the inspector's object; a destroyed inspector announces nothing more.
    for (const engine::TouchPoint& touch : touches) {
        if (!ProcessTouch(touch) || destroyed()) return;
    }
    // The mouse is read only in a frame without touches.
    if (touches.empty() && (!ProcessMouse() || destroyed())) return;
    // Comes after the input, so a movement in this frame cancels the hold before its time is
    // charged.
    if (_delayOn) CountDown();
}

}  // namespace tapland
