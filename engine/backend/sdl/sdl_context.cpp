/*
 * Ties SDL's lifetime to an object: building it starts the chosen subsystems and the PNG loader,
 * and destroying it shuts them down. Static helpers reach SDL's data folder, event queue and last
 * error, and a separate check names video drivers that show nothing.
 */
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

SdlContext::SdlContext(Start what)
    : SdlContext(what == Start::Everything ? SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_EVENTS
                                           : SDL_INIT_VIDEO | SDL_INIT_EVENTS) {}

std::filesystem::path SdlContext::user_folder(std::string_view organisation, std::string_view application) {
    char* path = SDL_GetPrefPath(std::string(organisation).c_str(), std::string(application).c_str());
    if (!path) return {};
    std::filesystem::path dir(path);
    // The path above holds its own copy, so SDL's buffer can be released here.
    SDL_free(path);
    return dir;
}

void SdlContext::post_back_key() {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    event.key.keysym.sym = SDLK_AC_BACK;
    SDL_PushEvent(&event);
    // SDL_PushEvent copies the event, so the same one can be reused for the release.
    event.type = SDL_KEYUP;
    SDL_PushEvent(&event);
}

std::string_view SdlContext::last_error() { return SDL_GetError(); }

SdlContext::~SdlContext() {
    IMG_Quit();
    // This only lowers a count, while SDL_Quit stops every subsystem whatever its count, so no
    // other use of SDL may outlive this object.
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
