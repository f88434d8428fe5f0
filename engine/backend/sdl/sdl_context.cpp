#include "engine/backend/sdl/sdl_context.h"

#include <stdexcept>
#include <string>
#include <string_view>

#include <SDL.h>
#include <SDL_image.h>

namespace engine {

SdlContext::SdlContext(std::uint32_t subsystems) : subsystems_(subsystems) {
    if (SDL_InitSubSystem(subsystems_) != 0)
        throw std::runtime_error(std::string("cannot start SDL: ") + SDL_GetError());
    // SVG needs no flag; PNG support is compiled into every SDL2_image build we use.
    IMG_Init(IMG_INIT_PNG);
}

SdlContext::~SdlContext() {
    IMG_Quit();
    SDL_QuitSubSystem(subsystems_);
    SDL_Quit();
}

}  // namespace engine

namespace engine {

std::optional<std::string> invisible_display_reason() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) return std::string("SDL's video is not running");
    const std::string_view name = driver;
    if (name == "dummy" || name == "offscreen")
        return "SDL's '" + std::string(name) + "' video driver has no screen to show a window on";
    return std::nullopt;
}

}  // namespace engine
