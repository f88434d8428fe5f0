/*
 * Checks where the small shapes are hidden in each game scene. The container holds a table of
 * records, each joining a sprite to a place, a position and sorting values, and it puts four
 * shapes at four places from it. The tests read the result back by matching the objects' positions
 * against the table, then compare places, distances and seeds. Two further tests call the table
 * builders directly, and check that nothing is placed outside the game scenes.
 */
#include "minigames/hunt/shape_mini_container.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/graphics/sprite_renderer.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include "support/simulation.h"

namespace tapland::testing {
namespace {

const char* const kShapes[] = {"star", "circle", "square", "triangle"};

// Shape name to the place it sits at, read back from where the shapes are.
std::map<std::string, std::string> Arrangement(Simulation& sim) {
    const auto* container = sim.engine().find("ShapeHunt")->get_component<ShapeMiniContainer>();
    std::map<std::string, std::string> at;
    for (const char* shape : kShapes) {
        const engine::SceneObject* placed = sim.engine().find(shape);
        // A shape that is missing, or that stands at no position in the table, gets no entry, so a
        // map of fewer than four shows a failed placement.
        if (!placed) continue;
        const engine::Vec3 p = placed->transform().position();
        // A record has to match in sprite as well as position, because the table has a record for
        // each shape at a place. The depth is not compared.
        for (const ShapeMiniLocationsDef& record : *container->LocationsDef())
            if (record.Sprite.name == shape && std::abs(record.Position.x - p.x) < 1e-4f &&
                std::abs(record.Position.y - p.y) < 1e-4f)
                at[shape] = record.Location;
    }
    return at;
}

// The object a place follows: the scene's HidingPlaces entry at the place's position in the table's order.
const engine::SceneObject* PlaceObject(const ShapeMiniContainer& container, const std::string& place) {
    std::vector<std::string> order;
    // A place occurs once per sprite in the table, so repeats are skipped and the first appearance
    // fixes its number. The third different place gets index 2 and so follows HidingPlaces[2].
    for (const ShapeMiniLocationsDef& record : *container.LocationsDef())
        if (std::find(order.begin(), order.end(), record.Location) == order.end())
            order.push_back(record.Location);
    const auto it = std::find(order.begin(), order.end(), place);
    const auto i = static_cast<std::size_t>(it - order.begin());
    // The bounds check covers a table that names more places than the scene has objects for.
    return i < container.HidingPlaces.size() ? container.HidingPlaces[i].get() : nullptr;
}

// The parameter is the name of the scene to load.
class EveryGameScene : public ::testing::TestWithParam<const char*> {};

TEST_P(EveryGameScene, FourShapesAtFourPlacesAndTheFirstIsAnnounced) {
    Simulation sim({.screen = {2400, 1080}, .load_content = true});
    sim.load_scene(GetParam());
    sim.advance_frames(2);
    const auto* container = sim.engine().find("ShapeHunt")->get_component<ShapeMiniContainer>();
    ASSERT_TRUE(container->LocationsDef().has_value());
    // Four sprites at four places make sixteen records.
    EXPECT_EQ(container->LocationsDef()->size(), 16u);
    const std::map<std::string, std::string> at = Arrangement(sim);
    ASSERT_EQ(at.size(), 4u);
    // A set drops duplicates, so it ends up smaller than four when two shapes share a place.
    std::set<std::string> places;
    for (const auto& [shape, place] : at) places.insert(place);
    EXPECT_EQ(places.size(), 4u) << "two shapes share a hiding place";
    // Each hiding place is an object of the scene, and the shape sits near it.
    for (const auto& [shape, place] : at) {
        const engine::SceneObject* spot = PlaceObject(*container, place);
        // This stops the test before the null pointer would be used for the distance.
        ASSERT_NE(spot, nullptr) << place;
        const engine::Vec3 d =
            sim.engine().find(shape)->transform().position() - spot->transform().position();
        EXPECT_LT(std::hypot(d.x, d.y), 3.5f) << shape << " is far from " << place;
    }
    std::vector<std::string> asked;
    for (const auto& event : sim.trace_of("event"))
        if (event["type"] == "ShapeLookingForChanged") asked.push_back(event["ShapeName"]);
    // The whole list is compared, so a second announcement at the start would fail as well.
    EXPECT_EQ(asked, std::vector<std::string>{"star"});
    EXPECT_EQ(sim.engine()
                  .find("ShapeHunt/ShapeLookingFor")
                  ->get_component<engine::SpriteRenderer>()
                  ->sprite()
                  .name,
              "star");
}

TEST_P(EveryGameScene, TwoSeedsHideTheShapesDifferently) {
    std::vector<std::map<std::string, std::string>> arrangements;
    // Four shapes on four places allow 24 arrangements, so two seeds can agree by chance. After a
    // change to the random draws this pair may need to be chosen anew.
    for (std::uint64_t seed : {3u, 4u}) {
        // A new simulation per seed keeps the first arrangement from affecting the second.
        Simulation sim({.screen = {2400, 1080}, .seed = seed, .load_content = true});
        sim.load_scene(GetParam());
        sim.advance_frames(2);
        arrangements.push_back(Arrangement(sim));
    }
    EXPECT_NE(arrangements[0], arrangements[1]);
}

// Both parameterised tests run for all six scenes, which makes twelve tests.
INSTANTIATE_TEST_SUITE_P(Hunt, EveryGameScene,
                         ::testing::Values("GameScene1", "GameScene2", "GameScene3", "GameScene4",
                                           "GameScene5", "GameScene6"));

TEST(ShapeMiniContainerTables, FarmOrderAndSeaLayerExceptions) {
    Simulation sim({.load_content = true});
    auto& container = sim.make_object("C").add_component<ShapeMiniContainer>();
    // The records carry a sprite, so the four sprites are set before a table is built.
    container.Sprites = {{"a"}, {"b"}, {"c"}, {"d"}};
    container.InitializeFarm();
    for (const ShapeMiniLocationsDef& r : *container.LocationsDef()) {
        SCOPED_TRACE(r.Location);
        if (r.Location == "mill") {
            // The mill keeps no sorting order of its own, while the other places share one fixed
            // order and layer.
            EXPECT_EQ(r.SortingOrder, std::nullopt);
        } else {
            EXPECT_EQ(r.SortingOrder, -19);
            EXPECT_EQ(r.SortingLayerName, "default");
        }
    }
    // Each builder replaces the table of the one before, so a single container serves for all
    // four.
    container.InitializeSea();
    for (const ShapeMiniLocationsDef& r : *container.LocationsDef())
        EXPECT_EQ(r.SortingLayerName.has_value(), r.Location == "boat") << r.Location;
    container.InitializeJungle();
    const auto& jungle = *container.LocationsDef();
    // Sprite 3's records are the last four; at the zebra and the back it sits higher.
    EXPECT_FLOAT_EQ(jungle[13].Position.y, -0.8f);
    EXPECT_FLOAT_EQ(jungle[14].Position.y, -1.2f);
    EXPECT_FLOAT_EQ(jungle[1].Position.y, -1.0f);
    container.InitializeForest();
    // Records 7 and 3 belong to the same place, 1 * 4 + 3 and 0 * 4 + 3, but their sprites go to
    // different layers.
    EXPECT_EQ((*container.LocationsDef())[7].SortingLayerName, "seaBack");
    EXPECT_EQ((*container.LocationsDef())[3].SortingLayerName, "seaFront");
}

TEST(ShapeMiniContainerTables, OutsideTheGameScenesNothingIsPlaced) {
    Simulation sim({.load_content = true});
    auto& container = sim.make_object("C").add_component<ShapeMiniContainer>();
    // The prefab and sprites are supplied, so the lack of a game scene is what prevents the
    // placement.
    container.ShapeMiniPrefab = {"Hunt/ShapeMini"};
    container.Sprites = {{"star"}, {"circle"}, {"square"}, {"triangle"}};
    sim.advance_frames(2);
    EXPECT_FALSE(container.LocationsDef().has_value());
    EXPECT_EQ(sim.engine().find("star"), nullptr);
}

}  // namespace
}  // namespace tapland::testing
