// Every world played like a toddler at a phone's and a tablet's shape, its invariants checked every
// second. Two and a half minutes of game time each here (copies that outlast a minute are counted from the
// second minute on); TAPLAND_HEALTH_SECONDS=600 TAPLAND_HEALTH_SEEDS=1-5 plays ten minutes of five seeds by
// hand. A finding keeps the script it played beside the build, to replay with the program's --input.

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "support/health_check.h"

namespace {

using tapland::testing::HealthCheckOptions;
using tapland::testing::HealthReport;

struct WorldCase {
    const char* scene;
    engine::Vec2 screen;
    const char* shape;
    std::uint64_t seed;
};

void PrintTo(const WorldCase& c, std::ostream* out) { *out << c.scene << " " << c.shape; }

const WorldCase world_cases[] = {
    {"GameScene1", {2400, 1080}, "Phone", 11}, {"GameScene1", {2048, 1536}, "Tablet", 12},
    {"GameScene2", {2400, 1080}, "Phone", 21}, {"GameScene2", {2048, 1536}, "Tablet", 22},
    {"GameScene3", {2400, 1080}, "Phone", 31}, {"GameScene3", {2048, 1536}, "Tablet", 32},
    {"GameScene4", {2400, 1080}, "Phone", 47}, {"GameScene4", {2048, 1536}, "Tablet", 42},
    {"GameScene5", {2400, 1080}, "Phone", 51}, {"GameScene5", {2048, 1536}, "Tablet", 52},
    {"GameScene6", {2400, 1080}, "Phone", 61}, {"GameScene6", {2048, 1536}, "Tablet", 62},
};

class WorldHealthTest : public ::testing::TestWithParam<WorldCase> {};

TEST_P(WorldHealthTest, HoldsUpUnderToddlerPlay) {
    const WorldCase& c = GetParam();
    const double seconds = tapland::testing::health_seconds(150);
    for (std::uint64_t seed : tapland::testing::health_seeds(c.seed)) {
        HealthCheckOptions options{.scene = c.scene, .screen = c.screen, .seed = seed, .seconds = seconds};
        const HealthReport report = tapland::testing::run_health_check(options);
        EXPECT_GT(report.gestures, seconds / 2) << "the toddler hardly played";
        EXPECT_GT(report.judged_taps, 0) << "no tap on a free creature was judged";
        const std::vector<tapland::testing::HealthFinding>& failing = report.findings;
        if (failing.empty()) continue;
        const std::filesystem::path dir = std::filesystem::path(TAPLAND_BUILD_DIR) / "health";
        std::filesystem::create_directories(dir);
        const std::filesystem::path script =
            dir / (std::string(c.scene) + "-" + c.shape + "-seed" + std::to_string(seed) + ".txt");
        std::ofstream(script) << report.script;
        std::string all;
        for (const auto& f : failing) all += "  " + tapland::testing::describe(options, f) + "\n";
        ADD_FAILURE() << failing.size() << " finding(s):\n"
                      << all << "replay: tapland --headless --scene " << c.scene << " --size "
                      << static_cast<int>(c.screen.x) << "x" << static_cast<int>(c.screen.y) << " --seed "
                      << seed << " --seconds " << seconds << " --input " << script.string();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWorld, WorldHealthTest, ::testing::ValuesIn(world_cases),
                         [](const ::testing::TestParamInfo<WorldCase>& info) {
                             return std::string(info.param.scene) + info.param.shape;
                         });

}  // namespace
