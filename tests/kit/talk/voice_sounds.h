#pragma once
// Made-up takes for the voice tests: a voiced word between stretches of a quiet room, steady noise,
// silence; and temporary folders for the recordings.

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <random>
#include <string>

#include "engine/audio/wav_codec.h"

#include "support/temp_folder.h"

namespace voice_test {

constexpr int Rate = 16000;

// A room's hiss at about -66 dB, then a voiced sound (150 Hz and its harmonics, swelling and fading) of
// `word` seconds whose peaks reach `amplitude`, then the room again.
inline engine::MonoSound Word(double lead, double word, double tail, float amplitude = 0.1f,
                              unsigned seed = 1) {
    std::mt19937 random(seed);
    std::normal_distribution<float> hiss(0.0f, 0.0005f);
    engine::MonoSound sound{Rate, {}};
    for (int i = 0; i < static_cast<int>(lead * Rate); ++i) sound.samples.push_back(hiss(random));
    const int n = static_cast<int>(word * Rate);
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / Rate;
        const double envelope = std::sqrt(std::sin(std::numbers::pi * i / n));
        double v = 0;
        for (int k = 1; k < 8; ++k) v += std::sin(2 * std::numbers::pi * 150 * k * t) / k;
        sound.samples.push_back(static_cast<float>(amplitude / 2.6 * envelope * v) + hiss(random));
    }
    for (int i = 0; i < static_cast<int>(tail * Rate); ++i) sound.samples.push_back(hiss(random));
    return sound;
}

// Steady white noise at `amplitude` (standard deviation).
inline engine::MonoSound Noise(double seconds, float amplitude, unsigned seed = 2) {
    std::mt19937 random(seed);
    std::normal_distribution<float> hiss(0.0f, amplitude);
    engine::MonoSound sound{Rate, {}};
    for (int i = 0; i < static_cast<int>(seconds * Rate); ++i) sound.samples.push_back(hiss(random));
    return sound;
}

inline engine::MonoSound Silence(double seconds) {
    return {Rate, std::vector<float>(static_cast<std::size_t>(seconds * Rate), 0.0f)};
}

inline void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// A folder of its own for one test, removed at its end.
using TempFolder = tapland::testing::TempFolder;

}  // namespace voice_test
