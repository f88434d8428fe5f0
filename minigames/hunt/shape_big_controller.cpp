/*
 * Plays the current word from Talks, using one flag to drop calls made during playback.
 */
#include "minigames/hunt/shape_big_controller.h"

#include "engine/audio/audio_clip.h"

namespace tapland {

engine::Task<> ShapeBigController::MainAnimationAsync(engine::Vec3 /*touchPoint*/) {
    if (_speaking) co_return;
    _speaking = true;
    engine::ClipRef word;
    if (const engine::AudioClip* clip = Talks.Get()) word.name = clip->name;
    try {
        if (_mainSoundManager) co_await _mainSoundManager->PlayOnce(word, 1);
    } catch (...) {
        // Cleared on failure too, or every later call would return silently.
        _speaking = false;
        throw;
    }
    _speaking = false;
}

}  // namespace tapland
