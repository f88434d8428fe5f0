#pragma once
// Whole WAV files to and from mono samples: what a recorded voice is kept as.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/result.h"

namespace engine {

// Mono samples in -1..1 at a sample rate.
struct MonoSound {
    int sample_rate = 0;
    std::vector<float> samples;

    double seconds() const { return sample_rate > 0 ? static_cast<double>(samples.size()) / sample_rate : 0; }
};

// Reads PCM (8, 16, 24 or 32 bit) or 32-bit float WAV bytes, any channel count mixed down to mono. A
// truncated, oddly sized or unsupported file is an error saying why; nothing is read past the end.
Result<MonoSound> decode_wav(std::span<const std::uint8_t> bytes);
Result<MonoSound> decode_wav(std::string_view bytes);

// A 16-bit PCM mono WAV file of the sound; samples outside -1..1 are clipped.
std::string encode_wav(const MonoSound& sound);

}  // namespace engine
