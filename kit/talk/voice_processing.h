#pragma once
// Making a grown-up's take of a word fit to be spoken in the game: silence trimmed at both ends, the
// loudness brought to the generated words', and a take that holds no word refused.

#include <optional>
#include <span>
#include <vector>

#include "engine/audio/wav_codec.h"

namespace tapland {

// Why a take was kept or refused.
enum class VoiceVerdict {
    Kept,
    Silent,     // nothing was heard at all
    OnlyNoise,  // nothing stood out from the room's noise
    TooShort,   // less than MinimumSoundSeconds stood out
};

struct ProcessedVoice {
    VoiceVerdict verdict = VoiceVerdict::Silent;
    engine::MonoSound sound;   // trimmed and levelled, when kept
    double sound_seconds = 0;  // how long the sound stood out from the noise
    double loudness_db = 0;    // of the kept sound
};

// The shortest word a take may hold.
inline constexpr double MinimumSoundSeconds = 0.1;
// Loudness a take is brought to when no generated word can be measured (the page's words are
// compressed): about where the generated words' median lies in every language.
inline constexpr double FallbackLoudnessDb = -19.0;

// The loudness of speech: the mean power of the 10 ms frames that stand out from the noise, in dB
// below full scale. Nullopt when no frame does (silence, noise only).
std::optional<double> SpeechLoudnessDb(const engine::MonoSound& sound);

// Trims, levels to `target_db` (within a fraction of a dB, peaks softly limited) or refuses.
ProcessedVoice ProcessVoice(const engine::MonoSound& take, double target_db);

// The median of the loudnesses; FallbackLoudnessDb for none.
double MedianLoudnessDb(std::vector<double> loudnesses);

}  // namespace tapland
