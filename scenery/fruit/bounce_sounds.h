#pragma once
// The bounce sounds of one fall: at most eight, fading as 1, 1, 1/2, 1/3 ... 1/7.

#include "engine/content/asset_ref.h"

#include "kit/sound/sound_manager.h"

namespace tapland {

constexpr int kLastSoundedBounce = 7;

// Plays `clip` for the bounce counted in `bounced` and counts it; silent past the eighth.
inline void PlayBounce(SoundManager& sounds, const engine::ClipRef& clip, int& bounced) {
    if (bounced > kLastSoundedBounce) return;
    const float volume = bounced == 0 ? 1.0f : 1.0f / static_cast<float>(bounced);
    sounds.PlayOnce(clip, volume).detach();
    ++bounced;
}

}  // namespace tapland
