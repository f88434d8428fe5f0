#pragma once
// Lock-task mode on the desktop: a kiosk window, full screen with the keyboard grabbed, that will not
// close until unlocked.

#include <string>

#include "engine/platform/lock_task.h"

struct SDL_Window;

namespace engine {

// The window is borrowed and must outlive this. Where the window system cannot pin the window, start()
// fails with the reason and puts the window back as it was.
class SdlLockTask final : public LockTaskPlatform {
public:
    explicit SdlLockTask(SDL_Window* window) : window_(window) {}

    bool start(std::string* error) override;
    bool stop(std::string* error) override;
    bool active() const override { return active_; }

    // The window loop asks this before it honours a close request (window button, Alt+F4, quit event).
    bool close_allowed() const { return !active_; }

private:
    void restore_window();

    SDL_Window* window_;
    bool active_ = false;
    // Fullscreen flags and size of the window before it was pinned.
    unsigned int previous_fullscreen_ = 0;
    int previous_size_[2] = {0, 0};
};

}  // namespace engine
