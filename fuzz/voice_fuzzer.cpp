// Recorded voices: a file of the data folder's voices/ read as a start of the game reads it, then
// levelled as a new take is, and written back; nothing may crash, hang or read out of bounds.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/audio/wav_codec.h"

#include "kit/talk/voice_processing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Result<engine::MonoSound> sound = engine::decode_wav(std::span(data, size));
    if (!sound) return 0;
    for (float s : sound->samples)
        if (!std::isfinite(s) || s < -1.0f || s > 1.0f) __builtin_trap();
    const tapland::ProcessedVoice kept = tapland::ProcessVoice(*sound, -19);
    if (kept.verdict == tapland::VoiceVerdict::Kept) {
        if (kept.sound.samples.size() > sound->samples.size()) __builtin_trap();
        engine::Result<engine::MonoSound> again = engine::decode_wav(engine::encode_wav(kept.sound));
        if (!again || again->samples.size() != kept.sound.samples.size()) __builtin_trap();
    }
    return 0;
}
