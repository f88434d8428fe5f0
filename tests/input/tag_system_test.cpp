/*
 * Exercises the tag registry through real scene objects: the simulation creates them, each
 * Taggable enters its object under its tags, and searches read the names back. Tagged and Find
 * reduce both ends to plain strings, so expected results can be written as name lists. Order
 * matters in those lists, because matching keys come in sorted order and objects within one key in
 * registration order. The fixture's simulation gives each of its tests an empty registry to start
 * from.
 */
#include "input/tag_system.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "input/taggable.h"

#include "support/simulation.h"

namespace {

using Names = std::vector<std::string>;

class TagSystemTest : public ::testing::Test {
protected:
    engine::SceneObject& Tagged(std::string name, std::vector<std::string> tags) {
        auto& object = sim.make_object(std::move(name));
        object.add_component<tapland::Taggable>(std::move(tags));
        return object;
    }

    // Names of what a search finds; nullopt stays distinguishable from an empty list.
    static std::optional<Names> Find(std::string_view tag) {
        auto found = tapland::TagSystem::FindObjectsWithTag(tag);
        // When no key matches, the result is nullopt rather than an empty list, and that includes
        // a key whose last object is gone.
        if (!found) return std::nullopt;
        Names names;
        for (auto* object : *found) names.push_back(object->name());
        return names;
    }

    tapland::testing::Simulation sim;  // starts from an empty registry
};

TEST_F(TagSystemTest, PrefixSearchTakesEveryMatchingKeyInKeyOrder) {
    Tagged("Shapes", {"highPriorityTouchShapes"});
    // Registered before P1 yet listed after it, since keys sort as text: singleTouch_p1, then
    // singleTouch_p10, then singleTouch_p2.
    Tagged("P10", {"singleTouch_p10"});
    Tagged("Touch", {"highPriorityTouch"});
    Tagged("P1", {"singleTouch_p1"});
    Tagged("P2", {"singleTouch_p2"});
    Tagged("Touch2", {"highPriorityTouch"});

    struct Case {
        const char* tag;
        std::optional<Names> expected;
    };
    const Case cases[] = {
        {"singleTouch_p1", Names{"P1", "P10"}},
        // The shorter key sorts first; within a key, registration order.
        {"highPriorityTouch", Names{"Touch", "Touch2", "Shapes"}},
        {"highPriorityTouchShapes", Names{"Shapes"}},
        {"singleTouch_p", Names{"P1", "P10", "P2"}},
        {"cancelButton", std::nullopt},
        {"singleTouch_p3", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(Find(c.tag), c.expected) << c.tag;
}

TEST_F(TagSystemTest, AnObjectUnderTwoMatchingKeysIsListedTwice) {
    Tagged("Both", {"highPriorityTouch", "highPriorityTouchShapes"});
    Tagged("Other", {"highPriorityTouchShapes"});
    EXPECT_EQ(Find("highPriorityTouch"), (Names{"Both", "Both", "Other"}));
}

TEST_F(TagSystemTest, ObjectsThatAreGoneAreNeverReturnedAgain) {
    auto& first = Tagged("First", {"cancelButton"});
    auto& second = Tagged("Second", {"cancelButton"});
    sim.engine().destroy(first);
    EXPECT_EQ(Find("cancelButton"), (Names{"First", "Second"})) << "still there until the end of the frame";
    sim.advance_frames(1);
    EXPECT_EQ(Find("cancelButton"), (Names{"Second"}));
    // Unlike destroy, this needs no frame to pass. The last object under the key goes with it, so
    // the next search gives nullopt.
    sim.engine().destroy_now(second);
    EXPECT_EQ(Find("cancelButton"), std::nullopt);
}

TEST_F(TagSystemTest, RegistersOnceAtCreationWithTheTagsItHasThen) {
    auto& untagged = Tagged("Untagged", {});
    EXPECT_TRUE(tapland::TagSystem::AllTaggedObjects.empty());

    // Tags set in a build pause, as content sets them, count; changes after creation do not.
    auto& built = sim.make_object("Built");
    {
        engine::Engine::BuildPause pause(sim.engine());
        built.add_component<tapland::Taggable>().Tags = {"cancelButton"};
    }
    sim.engine().wake(built);
    // Registration already took place with no tags, so this changes the component but not the
    // registry.
    untagged.get_component<tapland::Taggable>()->Tags = {"cancelButton"};
    EXPECT_EQ(Find("cancelButton"), (Names{"Built"}));

    // A copy is a new object and registers itself.
    engine::host_as<engine::ContentHost>(sim.engine()).clone(built, {}).set_name("Copy");
    EXPECT_EQ(Find("cancelButton"), (Names{"Built", "Copy"}));
}

TEST_F(TagSystemTest, InactiveObjectsRegisterWhenFirstActivated) {
    auto& hidden = sim.make_object("Hidden");
    // Deactivated before the component is added, so registration waits for set_active(true) below.
    hidden.set_active(false);
    hidden.add_component<tapland::Taggable>(std::vector<std::string>{"cancelButton"});
    EXPECT_EQ(Find("cancelButton"), std::nullopt);
    hidden.set_active(true);
    EXPECT_EQ(Find("cancelButton"), (Names{"Hidden"}));
}

TEST(Taggable, HasTagMatchesExactly) {
    // Built without a scene object or a simulation. Unlike the registry search, HasTag accepts no
    // prefix: singleTouch_p does not match singleTouch_p1.
    tapland::Taggable taggable({"singleTouch_p1", "cancelButton"});
    EXPECT_TRUE(taggable.HasTag("singleTouch_p1"));
    EXPECT_TRUE(taggable.HasTag("cancelButton"));
    EXPECT_FALSE(taggable.HasTag("singleTouch_p"));
    EXPECT_FALSE(taggable.HasTag("singleTouch_p10"));
    EXPECT_FALSE(taggable.HasTag(""));
}

}  // namespace
