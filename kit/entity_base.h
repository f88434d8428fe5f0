#pragma once
// The base of every creature that answers a plain tap with an animation, a click sound and its bubble.

#include <optional>
#include <string_view>
#include <type_traits>

#include "engine/async/task.h"
#include "engine/base/ref.h"
#include "engine/content/asset_ref.h"
#include "engine/content/component_registry.h"
#include "engine/math/vec.h"
#include "engine/scene/component.h"

#include "input/touch_info.h"

#include "kit/sound/sound_manager.h"
#include "kit/talk/talk_bubble_controller.h"

namespace engine {
class Animator;
}

namespace tapland {

// Subclasses override MainAnimationAsync for their own reaction; when they override on_created,
// on_enabled or on_disabled they call EntityBase's version too, or lose the set-up or the taps.
class EntityBase : public engine::Component {
public:
    EntityBase() = default;

    // A reaction is in progress.
    bool IsRunning = false;
    // Ignore taps while a reaction runs ("Onimation" is the given spelling, kept as given).
    bool OnlyOneOnimationAtOnce = true;
    // Replay guard of the click sound; read once, when the object is created.
    std::optional<float> MinimumTimeDurationToReplayInMsec;
    // Minimum length of a reaction; 0 or less: none.
    int AnimationLengthInMs = 0;
    engine::ClipRef OnClickSound;
    float OnClickSoundVolume = 1;

    // Tap handler on TouchInspector::OnTouch: picks the tap's target through the bubble and priority
    // filters, then runs the reaction unless busy. Returns at its first wait.
    virtual engine::Task<> TouchInspector_OnTouchAsync(TouchInfo& touchInfo);

    // Runs the reaction without a tap, for a partner that starts it directly (a whale's splash).
    engine::Task<> React(engine::Vec3 touchPoint) { return MainAnimationAsync(touchPoint); }

    // The creature's bubble, or null.
    TalkBubbleController* TalkBubble() const { return _talkBubbleCtrl.get(); }

    // Registers the base's scene fields on a subclass type (the base registers itself the same way).
    template <class T>
    static engine::TypeBuilder<T>& AddEntityFields(engine::TypeBuilder<T>& type) {
        static_assert(std::is_base_of_v<EntityBase, T>, "only for creatures");
        return type.field("OnlyOneOnimationAtOnce", &EntityBase::OnlyOneOnimationAtOnce)
            .field("MinimumTimeDurationToReplayInMsec", &EntityBase::MinimumTimeDurationToReplayInMsec)
            .field("AnimationLengthInMs", &EntityBase::AnimationLengthInMs)
            .field("OnClickSound", &EntityBase::OnClickSound)
            .field("OnClickSoundVolume", &EntityBase::OnClickSoundVolume);
    }

protected:
    // Takes the animator, makes the sound manager with the guard, finds the child "talkBubble".
    void on_created() override;
    // Start and stop listening to taps.
    void on_enabled() override;
    void on_disabled() override;
    void on_destroyed() override;

    // The reaction: "Main", the click sound and AnimationLengthInMs, whichever is longer, then "Empty".
    // `touchPoint` is the lift point in screen pixels (z = 0); the base does not use it.
    virtual engine::Task<> MainAnimationAsync(engine::Vec3 touchPoint);

    // Plays `state` on the own animator; nothing when there is no animator.
    void PlayState(std::string_view state);
    // The click sound through the guarded sound manager; finishes at once when there is none.
    engine::Task<> PlayClickSound();

    engine::Ref<engine::Animator> _animator;
    std::optional<SoundManager> _mainSoundManager;
    engine::Ref<TalkBubbleController> _talkBubbleCtrl;
};

}  // namespace tapland
