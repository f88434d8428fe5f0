#pragma once
// Reads the raw touch and mouse input every frame, keeps one TouchInfo per finger, decides taps and
// swipes, hit-tests the finger's points and announces it all through three process-wide callbacks.

#include <map>
#include <string_view>
#include <vector>

#include "engine/base/ref.h"
#include "engine/math/vec.h"
#include "engine/scene/component.h"

#include "input/touch_callback.h"
#include "input/touch_info.h"

namespace engine {
class Collider;
class SceneObject;
struct TouchPoint;
}  // namespace engine

namespace tapland {

class TouchInspector : public engine::Component {
public:
    // Handlers receive the finger's live record; it changes with later frames' input.
    using Callback = TouchCallback<TouchInfo>;

    // Swipe threshold in pixels of accumulated path.
    float minDistanceForSwipe = 20;
    // A swipe ended.
    inline static Callback OnSwipe;
    // A swipe is in progress (every update once past the threshold).
    inline static Callback OnSwipeMoving;
    // A touch began or ended.
    inline static Callback OnTouch;
    // Narrow hit lists by the single-touch priority tags.
    bool UseTaggable = true;
    // Kept for content that names it; nothing assigns it.
    inline static engine::Ref<engine::SceneObject> Owner;

    // Instance ids of the transforms under a screen point: GetHitsNamesTaggable when `useTaggable`,
    // else GetHitsNamesSceneTags.
    static std::vector<int> GetHitsNames(engine::Vec3 touchPosition, bool useTaggable, bool useSingleTouch);
    // Every enabled collider under the point, in the physics engine's order.
    static std::vector<int> GetHitsNamesSceneTags(engine::Vec3 touchPosition);
    // The same into `out` (cleared first), reusing its storage and a scratch list per thread.
    static void GetHitsNamesSceneTags(engine::Vec3 touchPosition, std::vector<int>& out);
    // The same, narrowed to the hits of the first priority tag "singleTouch_p0".."singleTouch_p9" that any
    // hit carries, when `useSingleTouch`.
    static std::vector<int> GetHitsNamesTaggable(engine::Vec3 touchPosition, bool useSingleTouch);

    // minDistanceForSwipe < accumulated path (strict).
    bool SwipeDistanceCheckMet(const TouchInfo& touchInfo) const;
    // Longer vertical path than horizontal (strict; equal counts as horizontal).
    static bool IsVerticalSwipe(const TouchInfo& touchInfo);
    // |EndPosition - PrevPosition| on each axis.
    static float VerticalMovementDistance(const TouchInfo& touchInfo);
    static float HorizontalMovementDistance(const TouchInfo& touchInfo);

    // True while a swipe's end is held back and a touch beginning at `position` (screen) would be that
    // finger coming back: it continues the swipe rather than begin a touch of its own.
    bool ContinuesHeldBackSwipe(engine::Vec3 position) const;

    // Every callback back to its single do-nothing handler; Owner empty (tests, fresh runs).
    static void ResetCallbacks();

protected:
    void on_frame() override;

private:
    // Reused buffers, so steady input allocates nothing.
    struct HitScratch {
        std::vector<engine::Collider*> colliders;
        std::vector<int> all;
    };

    static void CollectHits(engine::Vec3 touchPosition, bool useTaggable, bool useSingleTouch,
                            std::vector<int>& out, HitScratch& scratch);
    void FillHits(engine::Vec3 touchPosition, std::vector<int>& out);

    TouchInfo& GetOrAddTouchInfo(int fingerId);
    void DetectTouch(TouchInfo& touchInfo);
    void DetectOrUpdateSwipe(TouchInfo& touchInfo, bool moving);
    void SendSwipe(TouchInfo& touchInfo, bool moving);
    void Raise(const Callback& callback, std::string_view name, TouchInfo& touchInfo);

    // Each returns false when the rest of the frame must be skipped.
    bool ProcessTouch(const engine::TouchPoint& touch);
    bool ProcessMouse();
    void BeginTouch(TouchInfo& touchInfo, engine::Vec3 position);
    void UpdateEnd(TouchInfo& touchInfo, engine::Vec3 position);
    // Holds the end back for a swipe with a break allowance; true when it did.
    bool HoldBackOrEnd(TouchInfo& touchInfo);
    // A touch beginning while a swipe's end is held back: farther than kReturnRadiusInSwipes swipe
    // thresholds from where that finger lifted, it is a new touch, so the held swipe ends at once
    // (true: go on with the new touch). Nearer, it is the swiping finger coming back (false).
    bool EndHeldBackForNewTouch(TouchInfo& touchInfo, engine::Vec3 position);
    static constexpr float kReturnRadiusInSwipes = 10;
    void CountDown();

    // Records are never erased, so references handed to handlers stay valid for the component's life.
    std::map<int, TouchInfo> _touches;
    bool _delayOn = false;
    float _delayTimer = 0;
    TouchInfo* _lastDelayedTouchInfo = nullptr;  // one of _touches
    HitScratch _scratch;
};

}  // namespace tapland
