// The bubble's content: its template, its controller and how a scene writes its word.

#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/content/component_registry.h"
#include "engine/content/content_error.h"
#include "engine/graphics/animator.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"

#include "support/simulation.h"

#include "kit/talk/talk_bubble_controller.h"

namespace tapland::testing {
namespace {

TEST(TalkContentTest, TemplateMakesAHiddenTappableBubbleWithItsStates) {
    // Loads the real game content, since the template and its controller are what is under test
    // here.
    Simulation sim({.fps = 50, .load_content = true});
    engine::SceneObject& cow = sim.make_object("Cow");
    // The template is asked for as "TalkBubble", while the object it makes is named "talkBubble",
    // with a small t. The cow becomes its parent.
    engine::SceneObject& bubble = sim.engine().instantiate("TalkBubble", {}, {}, &cow.transform());
    EXPECT_EQ(bubble.name(), "talkBubble");
    EXPECT_EQ(bubble.tag(), "talkBubble");
    EXPECT_FALSE(bubble.active_self());
    auto* controller = bubble.get_component<TalkBubbleController>();
    ASSERT_NE(controller, nullptr);
    auto* animator = bubble.get_component<engine::Animator>();
    ASSERT_NE(animator, nullptr);

    // Activates the bubble within the call, so the next checks need no frame. The animator is
    // examined only after this, once the object is active.
    controller->Show().detach();
    EXPECT_TRUE(bubble.active_self());
    for (const char* state : {"In", "Out", "Saying", "Empty"})
        EXPECT_TRUE(animator->has_state(state)) << state;
    EXPECT_EQ(animator->current_state(), "In");
    // The pop-in lasts 500 ms; after it the animator rests in Empty and the bubble counts as the
    // active one.
    sim.advance_ms(500);
    EXPECT_EQ(animator->current_state(), "Empty");
    EXPECT_EQ(TalkBubbleController::ActiveInstance.get(), controller);
}

// A plain string is the short form of the record with AudioFileName. Both fill the same field, and
// writing gives the record.
TEST(TalkContentTest, WordIsWrittenAsABaseNameOrARecord) {
    Simulation sim;
    const engine::ComponentType* type = sim.engine().registry().find("TalkBubbleController");
    ASSERT_NE(type, nullptr);
    engine::SceneObject& object = sim.make_object("talkBubble");
    auto& bubble = object.add_component<TalkBubbleController>();
    engine::FieldReader reader;

    type->read_fields(bubble, nlohmann::json::parse(R"({"Talks": "cow"})"), reader, "test.json", "/0");
    EXPECT_EQ(bubble.Talks.AudioFileName, "cow");
    // Reads into the same component again, so the new word has to replace "cow".
    type->read_fields(bubble, nlohmann::json::parse(R"({"Talks": {"AudioFileName": "pig"}})"), reader,
                      "test.json", "/0");
    EXPECT_EQ(bubble.Talks.AudioFileName, "pig");
    EXPECT_EQ(type->write_fields(bubble, engine::FieldWriter{})["Talks"]["AudioFileName"], "pig");

    // A misspelled key and a value of the wrong type must both throw, so a mistake in a scene is
    // reported and does not just leave the bubble without its word.
    for (const char* bad : {R"({"Talks": {"AudioFile": "pig"}})", R"({"Talks": 3})"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(type->read_fields(bubble, nlohmann::json::parse(bad), reader, "test.json", "/0"),
                     engine::ContentError);
    }
}

}  // namespace
}  // namespace tapland::testing
