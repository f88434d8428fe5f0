#pragma once
// Reading the 16-bit PCM WAV files that espeak-ng writes.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tapland::words {

struct Pcm16 {
    int sample_rate = 0;
    int channels = 0;
    std::vector<std::int16_t> samples;  // interleaved
};

// Throws std::runtime_error naming the file and the fault for anything but a whole 16-bit PCM file.
Pcm16 read_pcm16_wav(const std::filesystem::path& file);

}  // namespace tapland::words
