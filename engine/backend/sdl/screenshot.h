#pragma once
// PNG pictures of a frame: read back from any renderer, or drawn once with SDL's software renderer
// on a plain surface, which needs no display and no video driver.

#include <filesystem>
#include <string>

#include "engine/math/vec.h"

struct SDL_Renderer;

namespace engine {

class Engine;

// Writes what `renderer` holds now; false with `problem` (when not null) set on failure.
bool write_screenshot(SDL_Renderer* renderer, const std::filesystem::path& png, std::string* problem);
// Draws the engine's current frame at `size` pixels and writes it.
bool render_screenshot(Engine& engine, Vec2 size, const std::filesystem::path& png, std::string* problem);

}  // namespace engine
