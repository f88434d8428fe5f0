#pragma once
// Scripted input for headless runs: one timed action per line, '#' starts a comment.
//   T down F X Y | T move F X Y | T up F X Y | T cancel F
//   T mouse-down X Y | T mouse-move X Y | T mouse-up X Y
//   T tap X Y | T tap-object NAME | T swipe X1 Y1 X2 Y2 SECONDS | T back
//   T inspect NAME   (a pose line for the object, after the frame has run)
// T is engine time in seconds; positions are screen pixels with y up.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/clock.h"
#include "engine/math/vec.h"

namespace engine {

enum class ScriptVerb {
    Down,
    Move,
    Up,
    Cancel,
    MouseDown,
    MouseMove,
    MouseUp,
    Tap,
    TapObject,
    Swipe,
    Back,
    Inspect
};

struct ScriptAction {
    Micros time = 0;
    ScriptVerb verb = ScriptVerb::Tap;
    int finger = 0;
    Vec2 from, to;
    double seconds = 0;
    std::string name;  // tap-object, inspect
    int line = 0;
};

// A script line that does not parse; the message names the line.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parses a whole script; actions come back sorted by time, ties in line order.
std::vector<ScriptAction> parse_input_script(std::string_view text, std::string_view source_name);

}  // namespace engine
