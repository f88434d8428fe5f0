#pragma once
// 16-bit mono PCM WAV files, the one format the synthesizer writes.

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace tapland::synth {

// Converts samples in [-1, 1] to 16-bit PCM; values outside the range are clamped, not wrapped.
std::vector<std::int16_t> to_pcm16(std::span<const float> samples);

// The complete bytes of a canonical 44-byte-header WAV file holding the samples.
std::vector<std::uint8_t> encode_wav(std::span<const std::int16_t> samples, int sample_rate);

// Writes the file through a temporary sibling, so a failed run never leaves a half file behind.
// Throws std::runtime_error when the file cannot be written.
void write_wav(const std::filesystem::path& path, std::span<const std::int16_t> samples, int sample_rate);

}  // namespace tapland::synth
