#pragma once
// One finger's touch record: where it began and is now, what it hit, and whether it became a swipe.

#include <chrono>
#include <vector>

#include "engine/base/input.h"
#include "engine/math/vec.h"

#include "input/direction_enum.h"

namespace engine {
class Transform;
}

namespace tapland {

// Positions are screen pixels (y up); the inspector reuses one record for every touch of a finger id,
// so handlers see it change with later frames.
class TouchInfo {
public:
    explicit TouchInfo(int fingerId) : _fingerId(fingerId) {}

    bool IsSwipe = false;
    engine::Vec3 StartPosition;
    engine::Vec3 EndPosition;
    // Instance ids of the transforms hit where the touch began and where it is now.
    std::vector<int> StartInstancesIds;
    std::vector<int> EndInstancesIds;
    // Not reset when a touch begins.
    DirectionEnum Direction = DirectionEnum::Up;
    engine::TouchPhase Phase = engine::TouchPhase::Began;
    float TotalDistanceVertical = 0;
    float TotalDistanceHorizontal = 0;
    std::chrono::system_clock::time_point StartTime;
    int DirectionChangeCount = 0;
    engine::Vec3 PrevPosition;

    // -1 for the mouse.
    int FingerId() const { return _fingerId; }
    // Milliseconds a swipe's end is held back for a returning finger; 0 is off. Kept across touches.
    float AllowSwipeBreaksLessThanMs() const { return _allowSwipeBreaksLessThanMs; }
    void SetSwipeBreakDelay(float delayInMs) { _allowSwipeBreaksLessThanMs = delayInMs; }
    // The allowance a swipe object gave this touch when it began: a later, general one (the finger
    // hint's) leaves it standing. Cleared when the next touch of the finger begins.
    void HoldSwipeBreakDelay(float delayInMs) {
        _allowSwipeBreaksLessThanMs = delayInMs;
        _swipeBreakDelayHeld = true;
    }
    bool SwipeBreakDelayHeld() const { return _swipeBreakDelayHeld; }
    void ReleaseSwipeBreakDelay() { _swipeBreakDelayHeld = false; }

    float TotalDistance() const { return TotalDistanceHorizontal + TotalDistanceVertical; }
    // From StartTime to the engine's wall-clock now.
    std::chrono::system_clock::duration TotalTime() const;
    // Through the main camera; throws std::runtime_error when the engine has none.
    engine::Vec3 StartPositionWorldPoint() const;
    engine::Vec3 EndPositionWorldPoint() const;
    // A finished plain tap that began on `transformWitchWasClicked`.
    bool WasOnlyClicked(const engine::Transform& transformWitchWasClicked) const;

private:
    int _fingerId;
    float _allowSwipeBreaksLessThanMs = 0;
    bool _swipeBreakDelayHeld = false;
};

}  // namespace tapland
