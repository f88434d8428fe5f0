/*
 * Runs the bear's look, its text bubble, a click sound and a spoken word as overlapping tasks. The
 * bubble takes the place of the small shape until the look, a 7000 ms timer and the click sound
 * have all ended; the word is not waited for. It has a sound manager of its own, so its long
 * replay guard does not hold back the click sound.
 */
#include "creatures/sea/sea_bear_controller.h"

#include <cmath>

#include "engine/async/waits.h"
#include "engine/audio/audio_clip.h"
#include "engine/graphics/animator.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include "kit/animal_steps.h"

namespace tapland {

namespace {

constexpr float kWordReplayMs = 30000;

}  // namespace

// Does its own set-up without calling the base, so the animator and main sound manager the
// reaction needs must be made here too.
void SeaBearController::on_created() {
    _animator = object().get_component<engine::Animator>();
    _spriteRenderer = object().get_component<engine::SpriteRenderer>();
    _mainSoundManager.emplace();
    _talkSoundManager.emplace();
    _talkSoundManager->MinimumTimeDurationToReplayInMsec = kWordReplayMs;
    _textBubble = DirectChild(object(), "textBubble");
    _shapeSmall = DirectChild(object(), "shapeSmall");
}

void SeaBearController::on_destroyed() {
    // The base disposes of the main sound manager; the second one belongs to this class and is
    // left to it.
    EntityBase::on_destroyed();
    if (_talkSoundManager) _talkSoundManager->Dispose();
}

engine::Task<> SeaBearController::LookAsync() {
    PlayState("FrontLooking");
    // The length the animator reports at the request, as three rounds of the look.
    const float length = _animator ? _animator->current_state_length() : 0;
    // Seconds to milliseconds, fraction dropped: a length of 1.5 gives 4500 ms. Without an
    // animator the wait is 0.
    co_await engine::delay(static_cast<std::int64_t>(3 * length * 1000));
    PlayState("Empty");
}

engine::Task<> SeaBearController::MainAnimationAsync(engine::Vec3 /*touchPoint*/) {
    engine::Task<> look = LookAsync();
    engine::Animator* bubbleAnimator = nullptr;
    if (engine::SceneObject* bubble = _textBubble.get())
        bubbleAnimator = bubble->get_component<engine::Animator>();
    PlayAnimatorState(bubbleAnimator, "Appear");
    if (engine::SceneObject* sign = _shapeSmall.get()) sign->set_active(false);
    engine::Task<> timer = StartTimer(7000);
    engine::Task<> sound = PlaySound(_mainSoundManager, OnClickSound, 1);
    co_await engine::delay(500);
    engine::ClipRef word;
    if (const engine::AudioClip* clip = Talks.Get()) word.name = clip->name;
    // The word plays out on its own; the guard lets it through once in 30 s.
    PlaySound(_talkSoundManager, word, 1).detach();
    co_await look;
    // The timer began before the 500 ms pause, so with a look of 4500 ms and a short sound the
    // bubble goes at 7000 ms, not 7500.
    co_await timer;
    co_await sound;
    // Fetched again, as the pointer from the start is not kept across the waits.
    if (engine::SceneObject* bubble = _textBubble.get()) {
        PlayAnimatorState(bubble->get_component<engine::Animator>(), "Empty");
        bubble->transform().set_local_scale({0, 0, 0});
    }
    if (engine::SceneObject* sign = _shapeSmall.get()) sign->set_active(true);
}

}  // namespace tapland
