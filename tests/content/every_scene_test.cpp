// Every shipped scene builds whole: no content error in any scene, template or variant of it.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/content_library.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"

#include "support/simulation.h"

namespace {

using tapland::testing::Simulation;
using tapland::testing::SimulationOptions;

TEST(EveryScene, BuildsWithoutContentErrors) {
    Simulation sim(SimulationOptions{.load_content = true});
    const std::vector<std::string> names = sim.engine().content().scene_names();
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        std::size_t before = sim.log().size();
        sim.load_scene(name);
        EXPECT_FALSE(sim.engine().active_scene().roots().empty());
        // Content errors name their file: "scenes/GameScene6.json: /objects/3/...".
        for (std::size_t i = before; i < sim.log().size(); ++i) {
            const engine::LogEntry& entry = sim.log()[i];
            bool problem = entry.level == engine::LogLevel::Error || entry.level == engine::LogLevel::Warning;
            EXPECT_FALSE(problem && entry.message.find(".json: ") != std::string::npos) << entry.message;
        }
    }
}

}  // namespace
