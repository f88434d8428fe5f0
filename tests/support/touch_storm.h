#pragma once
// A seeded random storm of input over whatever the game shows: up to ten fingers down, moving and
// lifting at once, taps, swipes, taps on the objects on screen by name, the mouse and the back key.

#include <array>
#include <cstdint>
#include <random>
#include <string>

#include "engine/backend/headless/scripted_input.h"
#include "engine/base/clock.h"
#include "engine/math/vec.h"

namespace engine {
class Engine;
}

namespace tapland::testing {

class TouchStorm {
public:
    TouchStorm(engine::Engine& engine, engine::ScriptedInput& input, std::uint64_t seed);

    // Queues this frame's share of the storm; `now` is the start time of the frame about to run.
    void step(engine::Micros now);
    // Every finger and the mouse let go, so the input goes idle.
    void release_all(engine::Micros now);

    int actions() const { return actions_; }
    int object_taps() const { return object_taps_; }

private:
    // Finger 0 plays the script's taps and swipes; the others are held, moved and lifted here.
    static constexpr int own_fingers = 9;
    struct Finger {
        bool down = false;
        engine::Vec2 position;
        engine::Micros release_at = 0;
    };

    engine::Vec2 random_point();
    float chance();
    void add(engine::ScriptVerb verb, engine::Micros at, int finger = 0, engine::Vec2 from = {},
             engine::Vec2 to = {}, double seconds = 0);
    void step_finger(int index, engine::Micros now);
    void tap_named_object(engine::Micros now);

    engine::Engine* engine_;
    engine::ScriptedInput* input_;
    std::mt19937_64 random_;
    std::array<Finger, own_fingers> fingers_{};
    engine::Micros script_finger_free_at_ = 0;
    bool mouse_down_ = false;
    int actions_ = 0;
    int object_taps_ = 0;
};

}  // namespace tapland::testing
