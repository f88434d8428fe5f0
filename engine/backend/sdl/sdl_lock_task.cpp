/*
 * Pins a window by making it desktop full screen and grabbing the keyboard, and undoes both on
 * request. start() records the window's fullscreen flags and size before it changes anything;
 * restore_window() uses that record when a step of start() fails and when stop() ends the mode.
 * active_ turns true only after both steps took hold.
 */
#include "engine/backend/sdl/sdl_lock_task.h"

#include <SDL.h>

namespace engine {

namespace {

void set_error(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

constexpr Uint32 fullscreen_flags = SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP;

}  // namespace

bool SdlLockTask::start(std::string* error) {
    // A second start() must not record the pinned state as the one to go back to.
    if (active_) return true;
    if (window_ == nullptr) {
        set_error(error, "Lock-task mode is not available: there is no window to pin");
        return false;
    }
    previous_fullscreen_ = SDL_GetWindowFlags(window_) & fullscreen_flags;
    SDL_GetWindowSize(window_, &previous_size_[0], &previous_size_[1]);
    if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        set_error(error, std::string("Lock-task mode is not available: the window cannot go full screen (") +
                             SDL_GetError() + ")");
        restore_window();
        return false;
    }
    SDL_SetWindowKeyboardGrab(window_, SDL_TRUE);
    // SDL_SetWindowKeyboardGrab returns nothing, so the grab is read back to learn whether it
    // took.
    if (SDL_GetWindowKeyboardGrab(window_) != SDL_TRUE) {
        set_error(error,
                  "Lock-task mode is not available: the window system does not let the window grab "
                  "the keyboard");
        restore_window();
        return false;
    }
    active_ = true;
    return true;
}

bool SdlLockTask::stop(std::string* error) {
    if (!active_) return true;
    if (window_ == nullptr) {
        set_error(error, "Lock-task mode cannot be stopped: there is no window");
        return false;
    }
    restore_window();
    active_ = false;
    return true;
}

void SdlLockTask::restore_window() {
    SDL_SetWindowKeyboardGrab(window_, SDL_FALSE);
    SDL_SetWindowFullscreen(window_, previous_fullscreen_);
    // Some window managers leave a window that leaves full screen at the screen's size.
    if (previous_fullscreen_ == 0 && previous_size_[0] > 0)
        SDL_SetWindowSize(window_, previous_size_[0], previous_size_[1]);
}

}  // namespace engine
