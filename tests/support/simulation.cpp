/*
 * Drives the engine headless for tests. The constructor builds an engine, hooks its trace and log
 * into two vectors, makes a bare scene with a camera and puts a frame loop on top. Input calls
 * queue a script action and run the frames that play it, so a test can look at the world as soon
 * as a call returns. The query methods at the end read the gathered vectors, not the engine.
 */
#include "support/simulation.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/content/content_library.h"
#include "engine/graphics/camera.h"

#include "app/game_content.h"
#include "app/process_state.h"
#include "app/registration.h"
#include "app/trace_hooks.h"

namespace tapland::testing {

Simulation::Simulation(SimulationOptions options) : options_(options) {
    // Process state lives outside the engine, so it is reset here and again in the destructor to
    // keep tests apart.
    reset_process_state();
    engine::EngineConfig config;
    config.screen_size = options.screen;
    config.seed = options.seed;
    config.wall_start = options.wall_start.value_or(fixed_wall_start());
    config.tags = {"talkBubble", "highPriorityTouch", "highPriorityTouchShapes", "fish"};
    config.layers = {"Default", "UI"};
    engine_ = std::make_unique<engine::Engine>(config);
    engine_->log().set_echo(std::nullopt);
    // With content: every component, the scenes and the picture, animation and sound catalogues.
    if (options.load_content)
        load_game_content(*engine_);
    else
        register_all_components(engine_->registry());
    connect_trace(*engine_);
    // Both callbacks hold `this`, so the simulation has to stay at one address while the engine
    // lives. They are attached before the scene is made, so its setup is gathered too.
    engine_->trace().add_sink([this](const engine::TraceFields& line) { trace_.push_back(line); });
    engine_->log().add_listener([this](const engine::LogEntry& e) { log_.push_back(e); });
    engine_->reset_scene("Test");
    auto& camera = make_object("Main Camera", {0, 0, -10});
    camera.add_component<engine::Camera>();
    loop_ = std::make_unique<engine::HeadlessLoop>(*engine_, options.fps);
}

Simulation::~Simulation() {
    // The loop is built on the engine and goes first. The engine goes while the vectors its
    // callbacks write to still exist.
    loop_.reset();
    engine_.reset();
    reset_process_state();
}

engine::SceneObject& Simulation::make_object(std::string name, engine::Vec3 position,
                                             engine::Transform* parent) {
    engine::SceneObject* o = nullptr;
    if (parent) {
        o = &parent->object().create_child(std::move(name));
    } else {
        o = &engine_->active_scene().create_object(std::move(name));
    }
    o->transform().set_position(position);
    return *o;
}

engine::Scene& Simulation::load_scene(const std::string& name) { return engine_->load_scene(name); }

void Simulation::advance_frames(int n) {
    for (int i = 0; i < n; ++i) loop_->run_frame();
}

void Simulation::advance_ms(std::int64_t ms) {
    // Runs whole frames, so the wait rounds up: at 60 fps, 20 ms takes two frames, about 33 ms.
    // The overshoot adds up over repeated calls.
    engine::Micros until = engine_->clock().now() + engine::millis(ms);
    while (engine_->clock().now() < until) loop_->run_frame();
}

std::int64_t Simulation::now_ms() const { return engine_->clock().now() / 1000; }

namespace {
engine::ScriptAction action(engine::ScriptVerb verb, int finger = 0, engine::Vec2 from = {},
                            engine::Vec2 to = {}, double seconds = 0) {
    engine::ScriptAction a;
    a.verb = verb;
    a.finger = finger;
    a.from = from;
    a.to = to;
    a.seconds = seconds;
    return a;
}
}  // namespace

void Simulation::run_action(engine::ScriptAction a) {
    // Time zero makes the action due in the frame run next, so each call costs one frame.
    a.time = 0;
    loop_->input().add(std::move(a));
    loop_->run_frame();
}

void Simulation::touch_down(int finger, engine::Vec2 screen) {
    run_action(action(engine::ScriptVerb::Down, finger, screen));
}
void Simulation::touch_move(int finger, engine::Vec2 screen) {
    run_action(action(engine::ScriptVerb::Move, finger, screen));
}
void Simulation::touch_up(int finger, engine::Vec2 screen) {
    run_action(action(engine::ScriptVerb::Up, finger, screen));
}
void Simulation::two_fingers_up(engine::Vec2 first, engine::Vec2 second) {
    // Both lifts are queued before the single frame; two touch_up calls would put them a frame
    // apart.
    loop_->input().add(action(engine::ScriptVerb::Up, 0, first));
    loop_->input().add(action(engine::ScriptVerb::Up, 1, second));
    loop_->run_frame();
}
void Simulation::touch_cancel(int finger) { run_action(action(engine::ScriptVerb::Cancel, finger)); }
void Simulation::mouse_down(engine::Vec2 screen) {
    run_action(action(engine::ScriptVerb::MouseDown, 0, screen));
}
void Simulation::mouse_move(engine::Vec2 screen) {
    run_action(action(engine::ScriptVerb::MouseMove, 0, screen));
}
void Simulation::mouse_up(engine::Vec2 screen) { run_action(action(engine::ScriptVerb::MouseUp, 0, screen)); }
void Simulation::press_back() { run_action(action(engine::ScriptVerb::Back)); }

void Simulation::tap(engine::Vec2 screen) {
    run_action(action(engine::ScriptVerb::Tap, 0, screen));
    loop_->run_frame();
}

void Simulation::tap_object(std::string_view name) { tap(screen_point_of(name)); }

void Simulation::swipe(engine::Vec2 from, engine::Vec2 to, double seconds) {
    run_action(action(engine::ScriptVerb::Swipe, 0, from, to, seconds));
    // The first frame only starts the swipe; half a second at 60 fps needs about 30.
    run_until_input_idle();
}

void Simulation::run_until_input_idle() {
    // Bounded so a stuck finger fails the test instead of hanging it.
    for (int i = 0; i < 100000 && !loop_->input().idle(); ++i) loop_->run_frame();
}

engine::Vec2 Simulation::screen_point_of(std::string_view name) {
    auto point = engine::screen_point_of_object(*engine_, name);
    EXPECT_TRUE(point.has_value()) << "no active object with a collider named " << name;
    // EXPECT_TRUE records the failure but carries on, so a point is still needed; this one is off
    // the screen.
    return point.value_or(engine::Vec2{-1, -1});
}

std::vector<engine::TraceFields> Simulation::trace_of(std::string_view kind) const {
    std::vector<engine::TraceFields> out;
    for (auto& line : trace_)
        if (line["kind"] == kind) out.push_back(line);
    return out;
}

std::vector<std::string> Simulation::states_and_sounds_since(long from_ms) const {
    std::vector<std::string> lines;
    // A negative start gives an empty list, not the whole trace.
    if (from_ms < 0) return lines;
    for (const auto& line : trace_) {
        // Rounds where now_ms truncates: 16.667 ms is 17 here and 16 there, so an event at the
        // marked instant can read 1.
        const long ms = std::lround(line["t"].get<double>() * 1000.0) - from_ms;
        if (ms < 0) continue;
        const std::string kind = line["kind"].get<std::string>();
        if (kind == "anim")
            lines.push_back(std::to_string(ms) + " " + line["path"].get<std::string>() + " " +
                            line["state"].get<std::string>());
        else if (kind == "sound")
            lines.push_back(std::to_string(ms) + " sound " + line["clip"].get<std::string>() + " " +
                            line["volume"].dump());
    }
    return lines;
}

// Case-sensitive substring search over everything logged since construction.
bool Simulation::log_contains(std::string_view text) const {
    for (auto& e : log_)
        if (e.message.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace tapland::testing
