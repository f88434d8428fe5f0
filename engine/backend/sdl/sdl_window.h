#pragma once
// The game's window and its renderer: resizable, desktop fullscreen on request or F11, drawing at
// the display's refresh rate (a software renderer when no accelerated one can be made).

#include <memory>
#include <string>

#include "engine/math/vec.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

struct WindowOptions {
    std::string title = "Tapland";
    Vec2 size{1280, 720};
    bool fullscreen = false;
    // An OpenGL ES 3 context for the accelerated renderer (WebGL 2 in a browser), not SDL's default ES 2.
    bool gles3 = false;
    // Without an accelerated renderer, draw in software rather than fail.
    bool software_fallback = true;
};

class SdlWindow {
public:
    // Needs SDL's video started (SdlContext). Throws std::runtime_error with SDL's reason on failure.
    explicit SdlWindow(const WindowOptions& options);
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* window() const { return window_.get(); }
    SDL_Renderer* renderer() const { return renderer_.get(); }

    // Desktop full screen, or back to the window's size and place from before.
    void toggle_fullscreen();
    bool fullscreen() const;
    // Keeps the display from dimming or sleeping while `awake` is true.
    void keep_screen_awake(bool awake);
    // The window in its own coordinates (where mouse and finger events lie) and in renderer pixels.
    Vec2 window_size() const;
    Vec2 output_size() const;
    void present();

private:
    struct WindowDeleter {
        void operator()(SDL_Window* w) const;
    };
    struct RendererDeleter {
        void operator()(SDL_Renderer* r) const;
    };

    std::unique_ptr<SDL_Window, WindowDeleter> window_;
    std::unique_ptr<SDL_Renderer, RendererDeleter> renderer_;  // destroyed before the window
    int windowed_size_[2];
    int windowed_position_[2] = {0, 0};  // centred until the window was placed (set in the constructor)
    bool awake_ = false;
};

}  // namespace engine
