#pragma once
// Turns timed actions into the engine's raw input, frame by frame, as a touch screen would report it:
// one phase per finger per frame (a second action for the same finger waits for the next frame),
// and held fingers report Stationary.

#include <deque>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/backend/headless/input_script.h"
#include "engine/base/input.h"

namespace engine {

class Engine;

// The screen point of an active object: its collider's centre, or null when there is none.
std::optional<Vec2> screen_point_of_object(Engine& engine, std::string_view name);

class ScriptedInput {
public:
    explicit ScriptedInput(Engine& engine) : engine_(&engine) {}

    // Applied in the first frame whose start time is at or after the action's time.
    void add(ScriptAction action);
    void add_all(const std::vector<ScriptAction>& actions);
    // Fills the engine's input for the frame that starts at `frame_time`; call before run_frame.
    void prepare_frame(Micros frame_time);
    // Writes the pose lines of the inspections that came due this frame; call after run_frame.
    void finish_frame();
    // Nothing waiting and no finger or button held.
    bool idle() const;

private:
    enum class Kind { Down, Move, Up, Cancel, MouseDown, MouseMove, MouseUp, Back, Swipe };
    struct Pending {
        Kind kind = Kind::Back;
        int finger = 0;
        Vec2 position;
        // Swipes only.
        Vec2 to;
        Micros duration = 0;
        Micros started = -1;
        bool reached_end = false;
    };
    struct Finger {
        int id;
        Vec2 position;
        std::optional<TouchPhase> phase_this_frame;
    };

    static Pending event(Kind kind, int finger, Vec2 position);
    void expand(const ScriptAction& action);
    Finger* finger(int id);
    // Applies one event if its finger or the mouse is free this frame; true when it is used up.
    bool apply(Pending& p, Micros frame_time);

    Engine* engine_;
    std::deque<ScriptAction> script_;
    std::deque<Pending> pending_;
    std::vector<Finger> fingers_;
    std::vector<int> busy_fingers_;
    bool mouse_busy_ = false;
    std::vector<std::string> inspections_;
};

}  // namespace engine
