#include "engine/backend/sdl/sdl_context.h"

#include <SDL.h>
#include <SDL_image.h>

#include <stdexcept>
#include <string>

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
