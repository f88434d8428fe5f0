#pragma once
// A headless game for tests: an engine on the virtual clock, a camera, scripted touches, and recorders.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/backend/headless/headless_loop.h"
#include "engine/base/log.h"
#include "engine/runtime/engine.h"

namespace tapland::testing {

struct SimulationOptions {
    int fps = 60;
    engine::Vec2 screen{1280, 720};
    std::uint64_t seed = 1;
    // Loads content/ (project, scenes, templates) so load_scene works.
    bool load_content = false;
    // The wall clock at engine time zero; the program's fixed headless start when empty.
    std::optional<std::chrono::system_clock::time_point> wall_start{};
};

// An engine with a main camera (half height 5, at (0,0,-10)) in an empty scene "Test".
class Simulation {
public:
    explicit Simulation(SimulationOptions options = {});
    ~Simulation();

    engine::Engine& engine() { return *engine_; }
    engine::SceneObject& make_object(std::string name, engine::Vec3 position = {},
                                     engine::Transform* parent = nullptr);
    engine::Scene& load_scene(const std::string& name);

    // Each frame is 1/fps seconds in exact microseconds.
    void advance_frames(int n = 1);
    // Whole frames until at least `ms` have passed.
    void advance_ms(std::int64_t ms);
    std::int64_t now_ms() const;

    // Each input call runs exactly one frame carrying it; held fingers report Stationary in other frames.
    void touch_down(int finger, engine::Vec2 screen);
    void touch_move(int finger, engine::Vec2 screen);
    void touch_up(int finger, engine::Vec2 screen);
    // Fingers 0 and 1 lifting in the same frame.
    void two_fingers_up(engine::Vec2 first, engine::Vec2 second);
    void touch_cancel(int finger);
    void mouse_down(engine::Vec2 screen);
    void mouse_move(engine::Vec2 screen);
    void mouse_up(engine::Vec2 screen);
    // Finger 0 down, up one frame later.
    void tap(engine::Vec2 screen);
    // A tap at the screen point of the active object's collider centre; fails the test when absent.
    void tap_object(std::string_view name);
    // Finger 0 down at `from`, a move every frame, up at `to` once `seconds` have passed.
    void swipe(engine::Vec2 from, engine::Vec2 to, double seconds);
    void press_back();
    engine::Vec2 screen_point_of(std::string_view name);
    // The scripted input the coming frames read, and the time the next frame starts at.
    engine::ScriptedInput& input() { return loop_->input(); }
    engine::Micros next_frame_time() const { return loop_->next_frame_time(); }

    const std::vector<engine::TraceFields>& trace() const { return trace_; }
    std::vector<engine::TraceFields> trace_of(std::string_view kind) const;
    // "ms path state" for every state switch and "ms sound clip volume" for every sound from `from_ms` on,
    // times counted from `from_ms`; empty while `from_ms` is negative (nothing marked yet).
    std::vector<std::string> states_and_sounds_since(long from_ms) const;
    const std::vector<engine::LogEntry>& log() const { return log_; }
    bool log_contains(std::string_view text) const;

private:
    void run_action(engine::ScriptAction action);
    void run_until_input_idle();

    SimulationOptions options_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::HeadlessLoop> loop_;
    std::vector<engine::TraceFields> trace_;
    std::vector<engine::LogEntry> log_;
};

}  // namespace tapland::testing
