#pragma once
// A creature's speech bubble: pops in on the creature's tap and speaks the word when tapped itself.

#include <optional>

#include "engine/async/task.h"
#include "engine/base/ref.h"
#include "engine/scene/component.h"

#include "creatures/sound/sound_manager.h"
#include "creatures/talk/localized_sounds.h"
#include "input/touch_info.h"

namespace engine {
class Animator;
}

namespace tapland {

// Only one bubble is shown in the whole game; showing one pops the previous one out.
class TalkBubbleController : public engine::Component {
public:
    // The fully shown bubble; a bubble whose object is gone reads as none.
    static engine::Ref<TalkBubbleController> ActiveInstance;

    LocalizedSounds Talks;

    // Finishes when this bubble is fully shown (after its pop-in and the previous bubble's pop-out).
    engine::Task<> Show();
    // Finishes when the bubble has popped out and its object is inactive.
    engine::Task<> Hide();
    // Speaks the word on a plain tap that lifts on the bubble.
    engine::Task<> TouchInspector_OnTouchAsync(TouchInfo& touchInfo);

    // The word is being spoken.
    bool IsRunning() const { return _isRunning; }

    // Milliseconds of the pop-in and the pop-out.
    static constexpr int PopTimeInMs = 500;

protected:
    void on_created() override;
    void on_enabled() override;
    void on_disabled() override;

private:
    void PlayState(const char* state);
    void ResetAnimator();

    std::optional<SoundManager> _talkSoundManager;
    // The word last said; its name is copied only when the language or the word changes.
    engine::ClipRef _word;
    engine::Ref<engine::Animator> _animator;
    bool _isRunning = false;
    // Show() is activating the object: its creation must not switch it straight off again.
    bool _activating = false;
    // Counts Show() calls, so a pop-out that a new show overtook leaves the object active.
    int _shows = 0;
};

}  // namespace tapland
