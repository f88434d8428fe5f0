// Every scene under a seeded storm of touches for a minute of game time, at the screen shapes of real
// phones and tablets: the sanitizers see nothing, no exception reaches the log, and the game goes on.

#include "support/touch_storm.h"

#include <cstdint>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/platform/system_calls.h"
#include "engine/runtime/engine.h"

#include "support/simulation.h"

namespace {

using tapland::testing::Simulation;
using tapland::testing::TouchStorm;

constexpr double storm_seconds = 60;

struct StormCase {
    const char* scene;
    engine::Vec2 screen;
    // Fixed, so a failure repeats exactly.
    std::uint64_t seed;
};

void PrintTo(const StormCase& c, std::ostream* out) { *out << c.scene; }

// Each scene at a different shape, from 4:3 to 21:9.
const StormCase storm_cases[] = {
    {"Splash", {1280, 720}, 101},      {"Menu", {2400, 1080}, 102},       {"SceneSelector", {1024, 768}, 103},
    {"GameScene1", {1920, 1080}, 104}, {"GameScene2", {2160, 1080}, 105}, {"GameScene3", {1440, 960}, 106},
    {"GameScene4", {2520, 1080}, 107}, {"GameScene5", {1280, 800}, 108},  {"GameScene6", {2340, 1080}, 109},
    {"Sandbox", {1280, 720}, 110},
};

class TouchStormTest : public ::testing::TestWithParam<StormCase> {};

int quits(engine::Engine& engine) {
    auto* system = dynamic_cast<engine::RecordingSystemCalls*>(&engine.system());
    return system ? system->quit_count() : 0;
}

TEST_P(TouchStormTest, LeavesNoExceptionInTheLog) {
    const StormCase& c = GetParam();
    Simulation sim({.screen = c.screen, .seed = c.seed, .load_content = true});
    engine::Engine& engine = sim.engine();
    sim.load_scene(c.scene);
    TouchStorm storm(engine, sim.input(), c.seed);

    // A quit ends a real run; the storm starts the scene again and carries on.
    int quits_seen = 0;
    int restarts = 0;
    const engine::Micros end = engine::seconds_to_micros(storm_seconds);
    while (engine.clock().now() < end) {
        if (quits(engine) > quits_seen) {
            quits_seen = quits(engine);
            ++restarts;
            storm.release_all(sim.next_frame_time());
            sim.advance_frames(2);
            sim.load_scene(c.scene);
        }
        storm.step(sim.next_frame_time());
        sim.advance_frames(1);
    }
    storm.release_all(sim.next_frame_time());
    sim.advance_ms(2000);

    std::vector<std::string> exceptions;
    for (const engine::LogEntry& entry : sim.log())
        if (entry.level == engine::LogLevel::Exception) exceptions.push_back(engine::format_log_line(entry));
    EXPECT_TRUE(exceptions.empty()) << exceptions.size()
                                    << " exception(s), the first: " << exceptions.front();
    EXPECT_GT(storm.object_taps(), 0) << "the storm found nothing on screen to tap by name";

    std::string scenes;
    for (const auto& line : sim.trace_of("scene"))
        if (line["phase"] == "activated")
            scenes += (scenes.empty() ? "" : " ") + line["name"].get<std::string>();
    RecordProperty("actions", storm.actions());
    RecordProperty("restarts", restarts);
    RecordProperty("scenes", scenes);
}

INSTANTIATE_TEST_SUITE_P(EveryScene, TouchStormTest, ::testing::ValuesIn(storm_cases),
                         [](const ::testing::TestParamInfo<StormCase>& info) { return info.param.scene; });

}  // namespace
