#include "engine/backend/sdl/sdl_window.h"

#include <cmath>
#include <stdexcept>

#include <SDL.h>

namespace engine {

void SdlWindow::WindowDeleter::operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
void SdlWindow::RendererDeleter::operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
void SdlWindow::present() { SDL_RenderPresent(renderer_.get()); }

namespace {

constexpr Uint32 any_fullscreen = SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP;

}  // namespace

SdlWindow::SdlWindow(const WindowOptions& options)
    : windowed_size_{static_cast<int>(std::lround(options.size.x)),
                     static_cast<int>(std::lround(options.size.y))} {
    windowed_position_[0] = windowed_position_[1] = SDL_WINDOWPOS_CENTERED;
    // Losing focus (a notification, a second screen) must not hide the game from a child.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // SDL turns the screen saver off by default; the game decides (keep_screen_awake).
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (options.gles3) {
        // The renderer keeps a GL window's ES context of version 2 or later as it finds it.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        flags |= SDL_WINDOW_OPENGL;
    }
    window_.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   windowed_size_[0], windowed_size_[1], flags));
    if (!window_) throw std::runtime_error(std::string("cannot open the window: ") + SDL_GetError());
    renderer_.reset(
        SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    if (!renderer_ && options.software_fallback)
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!renderer_) throw std::runtime_error(std::string("cannot make a renderer: ") + SDL_GetError());
    SDL_EnableScreenSaver();
}

bool SdlWindow::fullscreen() const { return (SDL_GetWindowFlags(window_.get()) & any_fullscreen) != 0; }

void SdlWindow::toggle_fullscreen() {
    // The window's own flags decide, since the child lock's kiosk also puts it full screen.
    if (!fullscreen()) {
        SDL_GetWindowSize(window_.get(), &windowed_size_[0], &windowed_size_[1]);
        SDL_GetWindowPosition(window_.get(), &windowed_position_[0], &windowed_position_[1]);
        SDL_SetWindowFullscreen(window_.get(), SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    if (SDL_SetWindowFullscreen(window_.get(), 0) != 0) return;
    // Some window managers leave the window at the screen's size; it goes back to where it was.
    SDL_SetWindowSize(window_.get(), windowed_size_[0], windowed_size_[1]);
    if (windowed_position_[0] != SDL_WINDOWPOS_CENTERED)
        SDL_SetWindowPosition(window_.get(), windowed_position_[0], windowed_position_[1]);
}

void SdlWindow::keep_screen_awake(bool awake) {
    if (awake == awake_) return;
    awake_ = awake;
    if (awake)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

Vec2 SdlWindow::window_size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_.get(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 SdlWindow::output_size() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

}  // namespace engine
