#pragma once
// The pixel size of a PNG file, read from its header without decoding it.

#include <filesystem>
#include <optional>

#include "engine/math/vec.h"

namespace engine {

// Width and height in pixels; nullopt when the file is missing or not a PNG.
std::optional<Vec2> png_pixel_size(const std::filesystem::path& file);

}  // namespace engine
