#pragma once
// Raw input of one frame, as a backend delivers it: touches, the primary mouse button, the back key.

#include <vector>

#include "engine/math/vec.h"

namespace engine {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct TouchPoint {
    int finger_id = 0;
    Vec2 position;  // screen pixels, y up
    TouchPhase phase = TouchPhase::Began;
};

struct MouseState {
    Vec3 position;          // screen pixels, y up
    bool pressed = false;   // went down this frame
    bool held = false;      // is down (also on the frame of the press)
    bool released = false;  // went up this frame
};

// While something covers the whole screen (a full-screen advertisement) the game sees no input at all;
// the cover reads the raw input.
class InputState {
public:
    const std::vector<TouchPoint>& touches() const { return blocked() ? no_touches_ : touches_; }
    const MouseState& mouse() const { return blocked() ? blocked_mouse_ : mouse_; }
    bool back_pressed() const { return back_ && !blocked(); }

    const std::vector<TouchPoint>& raw_touches() const { return touches_; }
    const MouseState& raw_mouse() const { return mouse_; }
    // Counted, so covers may nest; each block is ended by one unblock.
    void block() {
        if (blockers_++ == 0) blocked_mouse_ = MouseState{mouse_.position, false, false, false};
    }
    // Takes effect with the next frame's input, so the tap that closed the cover is not the game's either.
    void unblock() { ++unblocks_; }
    bool blocked() const { return blockers_ > 0; }

    // Backend side: fill before the frame runs; begin_frame clears per-frame edges.
    void begin_frame() {
        blockers_ = blockers_ > unblocks_ ? blockers_ - unblocks_ : 0;
        unblocks_ = 0;
        touches_.clear();
        mouse_.pressed = false;
        mouse_.released = false;
        back_ = false;
    }
    void add_touch(TouchPoint t) { touches_.push_back(t); }
    void set_mouse_position(Vec3 p) {
        mouse_.position = p;
        blocked_mouse_.position = p;
    }
    void press_mouse() {
        mouse_.pressed = true;
        mouse_.held = true;
    }
    void release_mouse() {
        mouse_.released = true;
        mouse_.held = false;
    }
    void press_back() { back_ = true; }

private:
    std::vector<TouchPoint> touches_;
    const std::vector<TouchPoint> no_touches_{};
    MouseState mouse_;
    MouseState blocked_mouse_;
    bool back_ = false;
    int blockers_ = 0;
    int unblocks_ = 0;
};

}  // namespace engine
