// The jungle's things at the screen's extra room: the palms at the sides of the widest phones, and the
// canopy's sprigs and the frogs, flowers and mushrooms in a tablet's extra sky and ground, show only where
// the view has room for them, whole, and each tap on one is its own answer alone: no butterfly, kite or
// walker's food comes with it.

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/graphics/camera.h"
#include "engine/physics/collider.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"

#include "support/simulation.h"

namespace {

using tapland::testing::Simulation;
using tapland::testing::SimulationOptions;

const char* const kPalms[] = {"PalmEdge/Palm", "PalmRightEdge/PalmRight"};
// A tablet's extra sky and ground: sprigs hanging from the canopy, frogs, flowers and mushrooms.
const char* const kTabletRoom[] = {
    "CanopyEdge/VineLeft",      "CanopyEdge/VineSunLeft",    "CanopyEdge/VineSunRight",
    "CanopyEdge/VineMiddle",    "GroundEdge/Frog",           "GroundEdge/HibiscusLeft",
    "GroundEdge/Mushrooms",     "GroundEdge/HibiscusMiddle", "GroundEdge/MushroomsRight",
    "GroundEdge/HibiscusRight", "GroundEdge/FrogRight"};

struct Screen {
    engine::Vec2 size;
    bool palms;   // the sides reach past 10 units
    bool tablet;  // the view reaches 6 units up and down
};

void PrintTo(const Screen& s, std::ostream* out) { *out << s.size.x << "x" << s.size.y; }

const Screen kScreens[] = {
    {{2520, 1080}, true, false},  {{2400, 1080}, true, false}, {{1920, 1080}, false, false},
    {{2160, 1440}, false, false}, {{2048, 1536}, false, true},
};

class JungleEdges : public ::testing::TestWithParam<Screen> {
protected:
    void SetUp() override {
        sim =
            std::make_unique<Simulation>(SimulationOptions{.screen = GetParam().size, .load_content = true});
        sim->load_scene("GameScene2");
        sim->advance_frames(2);
    }
    std::vector<std::string> Shown() {
        std::vector<std::string> shown;
        for (const char* path : kPalms)
            if (engine::SceneObject* o = sim->engine().find(path); o && o->active_in_hierarchy())
                shown.push_back(path);
        for (const char* path : kTabletRoom)
            if (engine::SceneObject* o = sim->engine().find(path); o && o->active_in_hierarchy())
                shown.push_back(path);
        return shown;
    }
    std::unique_ptr<Simulation> sim;
};

TEST_P(JungleEdges, ShowWholeOnlyWhereTheViewHasRoom) {
    std::vector<std::string> expected;
    if (GetParam().palms) expected.insert(expected.end(), std::begin(kPalms), std::end(kPalms));
    if (GetParam().tablet) expected.insert(expected.end(), std::begin(kTabletRoom), std::end(kTabletRoom));
    EXPECT_EQ(Shown(), expected);
    const engine::Bounds2 view = sim->engine().main_camera()->world_view();
    for (const std::string& path : expected) {
        const auto* collider = sim->engine().find(path)->get_component<engine::Collider>();
        ASSERT_NE(collider, nullptr) << path;
        const engine::Bounds2 b = collider->world_bounds();
        EXPECT_TRUE(view.contains(b.min) && view.contains(b.max)) << path << " is cut by the view's edge";
    }
}

TEST_P(JungleEdges, EachAnswersATapAloneWithItsOwnStateAndSound) {
    for (const std::string& path : Shown()) {
        const std::size_t before = sim->trace().size();
        sim->tap_object(path);
        sim->advance_ms(400);
        bool acted = false;
        bool sounded = false;
        std::vector<std::string> made;
        for (std::size_t i = before; i < sim->trace().size(); ++i) {
            const auto& line = sim->trace()[i];
            const std::string kind = line["kind"].get<std::string>();
            if (kind == "anim" && line["path"] == path && line["state"] == "Main") acted = true;
            if (kind == "sound") sounded = true;
            // Sounds are throw-away objects; the timed butterflies and balloons come on their own clocks.
            const std::string what =
                kind == "object" && line["op"] == "create" ? line["path"].get<std::string>() : "";
            if (!what.empty() && what != "sound" && !what.starts_with("ButterflyDispatcher/") &&
                !what.starts_with("BalloonRelease/"))
                made.push_back(what);
        }
        EXPECT_TRUE(acted) << path << " did not act";
        EXPECT_TRUE(sounded) << path << " made no sound";
        EXPECT_EQ(made, std::vector<std::string>{}) << "a tap on " << path << " also made something";
        sim->advance_ms(1500);
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, JungleEdges, ::testing::ValuesIn(kScreens), [](const auto& info) {
    return std::to_string(static_cast<int>(info.param.size.x)) + "x" +
           std::to_string(static_cast<int>(info.param.size.y));
});

}  // namespace
