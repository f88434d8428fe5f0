// The bush, the forest and the farm as shipped: tapping each animal gives its act and its sound, the
// roads carry vehicles, and each world has a dozen finger-sized things to tap.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/graphics/camera.h"
#include "engine/physics/collider.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"

#include "support/simulation.h"

namespace {

using tapland::testing::Simulation;
using tapland::testing::SimulationOptions;

struct Act {
    const char* scene;
    const char* object;
    const char* state;
    const char* clip;
};

// One object string serves as the path to tap, the path the animation trace must report and the
// prefix of the bubble lookup, so a nested animal such as the koala needs its whole path.
constexpr Act kActs[] = {
    {"GameScene4", "GumTree/Crown/koala", "Main", "Sounds/koala_grunt"},
    {"GameScene4", "kangaroo", "Main", "Sounds/hop"},
    {"GameScene4", "echidna", "Main", "Sounds/sniff"},
    {"GameScene4", "platypus", "Main", "Sounds/platypus_purr"},
    {"GameScene4", "turtle", "WeakUp", "Sounds/turtle_steps"},
    {"GameScene5", "deer", "Main", "Sounds/deer_call"},
    {"GameScene5", "fawn", "Main", "Sounds/deer_call"},
    {"GameScene5", "squirrel", "Main", "Sounds/leaf_rustle"},
    {"GameScene5", "hedgehog", "Main", "Sounds/hedgehog_huff"},
    {"GameScene5", "fox", "Main", "Sounds/yip"},
    {"GameScene3", "pinguin", "Main", "Sounds/waddle"},
};

class WorldActs : public ::testing::TestWithParam<Act> {};

TEST_P(WorldActs, TappingTheAnimalGivesItsActAndItsSound) {
    const Act& a = GetParam();
    Simulation sim(SimulationOptions{.screen = {2400, 1080}, .load_content = true});
    sim.load_scene(a.scene);
    sim.advance_frames(2);
    // The trace already holds entries from the scene load and the first two frames. Starting the
    // search at this length keeps them from passing as the answer to the tap.
    const std::size_t from = sim.trace().size();
    sim.tap_object(a.object);
    sim.advance_ms(1500);  // the turtle calls once it is awake
    bool acted = false;
    bool sounded = false;
    for (std::size_t i = from; i < sim.trace().size(); ++i) {
        const auto& line = sim.trace()[i];
        // Both flags latch, so the animation and the sound may come in either order within the
        // 1500 ms.
        acted = acted || (line.value("kind", "") == "anim" && line.value("path", "") == a.object &&
                          line.value("state", "") == a.state);
        sounded = sounded || (line.value("kind", "") == "sound" && line.value("clip", "") == a.clip);
    }
    EXPECT_TRUE(acted) << a.object << " plays " << a.state;
    EXPECT_TRUE(sounded) << a.object << " sounds " << a.clip;
    EXPECT_NE(sim.engine().find(std::string(a.object) + "/talkBubble"), nullptr) << "its word has a bubble";
}

INSTANTIATE_TEST_SUITE_P(Worlds, WorldActs, ::testing::ValuesIn(kActs), [](const auto& info) {
    // For a plain name rfind gives npos, and adding 1 wraps to 0, so "kangaroo" stays whole; in
    // "GumTree/Crown/koala" the last slash is at 13, which leaves "koala". GoogleTest does not
    // accept slashes in these names.
    const std::string_view object = info.param.object;
    return std::string(info.param.scene) + "_" + std::string(object.substr(object.rfind('/') + 1));
});

class Worlds : public ::testing::TestWithParam<const char*> {};

TEST_P(Worlds, HoldADozenFingerSizedThingsToTap) {
    Simulation sim(SimulationOptions{.screen = {2400, 1080}, .load_content = true});
    sim.load_scene(GetParam());
    sim.advance_frames(2);
    const engine::Camera& camera = *sim.engine().main_camera();
    int targets = 0;
    sim.engine().for_each_object([&](engine::SceneObject& o) {
        const auto* collider = o.get_component<engine::Collider>();
        // Floors, walls and the wide areas of the sky and the ground are not things.
        if (!collider || o.components().size() == 1 || o.tag() == "talkBubble") return;
        const engine::Bounds2 b = collider->world_bounds();
        const engine::Vec3 lo = camera.world_to_screen({b.min.x, b.min.y, 0});
        const engine::Vec3 hi = camera.world_to_screen({b.max.x, b.max.y, 0});
        // The shorter side decides: 300 by 150 pixels misses the limit of 180, 300 by 200 passes,
        // and 2100 by 400 is dropped for its width. The height is positive only if screen y grows
        // along with world y.
        const float across = std::min(hi.x - lo.x, hi.y - lo.y);
        if (across >= 180 && hi.x - lo.x < 2000) ++targets;
    });
    EXPECT_GE(targets, 12) << GetParam();
}

TEST_P(Worlds, SomethingMovesWithinEveryFiveSeconds) {
    Simulation sim(SimulationOptions{.screen = {2400, 1080}, .load_content = true});
    sim.load_scene(GetParam());
    sim.advance_frames(2);
    std::vector<engine::Vec3> before;
    auto poses = [&] {
        // Positions are kept in traversal order without names, so two lists are compared slot by
        // slot, and a change of rotation or scale alone does not show.
        std::vector<engine::Vec3> out;
        sim.engine().for_each_object(
            [&](engine::SceneObject& o) { out.push_back(o.transform().position()); });
        return out;
    };
    // The six windows run back to back over 30 s, and each needs movement of its own; window 2
    // spans 10 to 15 s.
    for (int window = 0; window < 6; ++window) {
        before = poses();
        sim.advance_ms(5000);
        const auto after = poses();
        // The sizes are compared first because this form of std::equal reads as many elements from
        // before as after holds, and would run past the end of a shorter list. An object that
        // appears or vanishes thus counts as movement.
        const bool moved =
            after.size() != before.size() || !std::equal(after.begin(), after.end(), before.begin());
        EXPECT_TRUE(moved) << GetParam() << " still between " << window * 5 << " and " << window * 5 + 5
                           << " s";
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, Worlds, ::testing::Values("GameScene4", "GameScene5", "GameScene6"));

TEST(WorldRoads, TheBushAndTheForestEachCarryAVehicleOnTheirRoad) {
    for (const char* scene : {"GameScene4", "GameScene5"}) {
        Simulation sim(SimulationOptions{.screen = {2400, 1080}, .load_content = true});
        sim.load_scene(scene);
        sim.advance_ms(4000);
        int driving = 0;
        sim.engine().for_each_object([&](engine::SceneObject& o) {
            // A vehicle at x -12 adds 0 and one at -10 adds 1. The sum must be exactly 1, so two
            // vehicles past that mark fail just as none does.
            if (o.name().starts_with("Jeep") || o.name().starts_with("Camper"))
                driving += o.transform().position().x > -11 ? 1 : 0;
        });
        EXPECT_EQ(driving, 1) << scene << ": one vehicle, in view within four seconds";
    }
}

}  // namespace
