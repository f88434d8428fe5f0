#pragma once
// Exact length and format of a WAV or OGG Vorbis file, read from its headers without decoding.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "engine/base/result.h"

namespace engine {

struct ClipInfo {
    double length_seconds = 0;
    int sample_rate = 0;
    int channels = 0;
};

// Nullopt for a missing, unreadable, truncated, corrupt or unsupported file; `problem` (when given)
// then says why. Never reads past the end of the file.
Result<ClipInfo> read_clip_info(const std::filesystem::path& file);

// The granule position of the last complete, checksum-valid Ogg page of stream `serial` in `bytes`
// whose granule is set; nullopt when there is none. Exposed for the tests.
std::optional<std::uint64_t> last_ogg_granule(std::span<const std::uint8_t> bytes, std::uint32_t serial);

// The checksum an Ogg page carries (computed with its checksum field zeroed).
std::uint32_t ogg_crc(std::span<const std::uint8_t> bytes);

}  // namespace engine
