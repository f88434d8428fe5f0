#pragma once
// The windowed frame loop: events to input, one engine frame of real elapsed time, the drawing,
// the present. Window focus pauses and resumes the sound within the frame; a resized window (F11 toggles
// full screen) is laid out again before the frame that first shows it.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/backend/sdl/letterbox.h"
#include "engine/backend/sdl/sdl_window.h"
#include "engine/base/clock.h"

struct SDL_WindowEvent;

namespace engine {

class Engine;
class SdlInput;
class SdlPainter;

// Longest engine frame: after a stall (a dragged window, a debugger) the game skips ahead rather
// than running a burst of physics steps.
constexpr Micros longest_window_frame = 100'000;

class SdlAppLoop {
public:
    // `engine` and `window` must outlive the loop. Its painter readies the pictures of scenes being
    // loaded (Engine::set_picture_preparer) while the loop exists.
    SdlAppLoop(Engine& engine, SdlWindow& window);
    ~SdlAppLoop();
    SdlAppLoop(const SdlAppLoop&) = delete;
    SdlAppLoop& operator=(const SdlAppLoop&) = delete;

    // One frame of `delta` engine time; false once the window was closed or the game asked to quit.
    bool step(Micros delta);
    // Frames of real elapsed time (clamped to longest_window_frame) until the end, or `max_frames`.
    void run(std::optional<std::int64_t> max_frames = std::nullopt);

    SdlPainter& painter() { return *painter_; }
    // A replayed session: while `prepare` answers true for a frame (given the engine time at the frame's
    // end) it has filled the engine's input instead of the devices, and `finish` runs after that frame.
    // Once it answers false the mouse, touch and keys take over again.
    void set_scripted_input(std::function<bool(Micros frame_end)> prepare, std::function<void()> finish) {
        scripted_prepare_ = std::move(prepare);
        scripted_finish_ = std::move(finish);
    }

    // Asked before a close request is obeyed; the kiosk of the child lock refuses while locked.
    void set_close_guard(std::function<bool()> close_allowed) { close_allowed_ = std::move(close_allowed); }

private:
    void handle_window_event(const SDL_WindowEvent& event);
    // Makes the engine's screen the window's size; the mapping of window points for input.
    Letterbox relayout();
    bool close_allowed() const { return !close_allowed_ || close_allowed_(); }

    Engine* engine_;
    SdlWindow* window_;
    std::unique_ptr<SdlPainter> painter_;
    std::unique_ptr<SdlInput> input_;
    bool closed_ = false;
    bool vsync_ = false;
    std::function<bool()> close_allowed_;
    std::function<bool(Micros)> scripted_prepare_;
    std::function<void()> scripted_finish_;
};

}  // namespace engine
