#pragma once
// PNG pictures of a frame: read back from any renderer, or drawn once with SDL's software renderer
// on a plain surface, which needs no display and no video driver.

#include <filesystem>
#include <string>

#include "engine/base/result.h"
#include "engine/math/vec.h"

namespace engine {

class Engine;

// Draws the engine's current frame at `size` pixels and writes it.
Result<void> render_screenshot(Engine& engine, Vec2 size, const std::filesystem::path& png);

}  // namespace engine
