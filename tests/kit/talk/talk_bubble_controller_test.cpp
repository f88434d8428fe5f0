/*
 * Checks the talk bubble over a creature: popping in and out, the single active bubble and
 * speaking its word when tapped. Show starts a pop-in of 500 ms and sends the previously active
 * bubble out at the same time. ActiveInstance is cleared at once and names the new bubble only
 * when its pop-in ends. The fixture builds a cow with a recording and a pig without one, then
 * wakes them together, which hides both bubbles. Tests that need a shown bubble call ShowCow
 * first, so that its animation switches lie before the measured timeline.
 */
#include "kit/talk/talk_bubble_controller.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/async/task.h"

#include "creature_fixture.h"

namespace tapland::testing {
namespace {

using Lines = std::vector<std::string>;

class TalkBubbleTest : public CreatureFixture {
protected:
    TalkBubbleTest() {
        AddClip("Talks/cow_english", 0.8);
        cow = &MakeCreature("Cow", {-3, 0, 0});
        cowBubble = &AddBubble(*cow, "cow");
        pig = &MakeCreature("Pig", {3, 0, 0});
        pigBubble = &AddBubble(*pig, "pig");
        // Runs the creation hooks only now, when the bubbles have their words, colliders and
        // animators.
        Wake();
    }

    // Shows the cow's bubble and lets it finish.
    void ShowCow() {
        cowBubble->Show().detach();
        sim.advance_ms(500);
        sim.advance_frames(1);  // a frame of its own, so later timelines start clean
    }

    // The engine owns these objects; the pointers are valid as long as the simulation keeps them.
    EntityBase* cow = nullptr;
    EntityBase* pig = nullptr;
    TalkBubbleController* cowBubble = nullptr;
    TalkBubbleController* pigBubble = nullptr;
};

TEST_F(TalkBubbleTest, BubbleHidesItselfWhenCreated) {
    EXPECT_FALSE(cowBubble->object().active_self());
    EXPECT_EQ(TalkBubbleController::ActiveInstance.get(), nullptr);
}

TEST_F(TalkBubbleTest, ShowingAnotherBubblePopsThePreviousOneOut) {
    ShowCow();
    EXPECT_EQ(TalkBubbleController::ActiveInstance.get(), cowBubble);
    const std::int64_t t = sim.now_ms();
    engine::Task<> showing = pigBubble->Show();
    EXPECT_EQ(TalkBubbleController::ActiveInstance.get(), nullptr);  // cleared as the cow's pops out
    // 24 frames of 20 ms, one short of the pop-in's end; the next 20 ms complete it.
    sim.advance_ms(480);
    EXPECT_FALSE(showing.done());
    sim.advance_ms(20);
    EXPECT_TRUE(showing.done());
    EXPECT_EQ(TalkBubbleController::ActiveInstance.get(), pigBubble);
    EXPECT_FALSE(cowBubble->object().active_self());
    EXPECT_TRUE(pigBubble->object().active_self());
    const std::string at = std::to_string(t), end = std::to_string(t + 500);
    EXPECT_EQ(Timeline(t), (Lines{at + " Cow/talkBubble Out", at + " Pig/talkBubble In",
                                  end + " Cow/talkBubble Empty", end + " Pig/talkBubble Empty"}));
}

TEST_F(TalkBubbleTest, ShowingTheShownBubbleDoesNothing) {
    ShowCow();
    const std::int64_t t = sim.now_ms();
    engine::Task<> again = cowBubble->Show();
    EXPECT_TRUE(again.done());
    sim.advance_ms(600);
    EXPECT_TRUE(Timeline(t).empty());
    EXPECT_EQ(TalkBubbleController::ActiveInstance.get(), cowBubble);
}

TEST_F(TalkBubbleTest, BubbleShownAgainDuringItsPopOutStaysVisible) {
    ShowCow();
    pigBubble->Show().detach();
    // The cow's pop-out still has 300 ms to run. Its end must not hide the bubble that has been
    // shown again in the meantime.
    sim.advance_ms(200);
    cowBubble->Show().detach();
    // Reaches 800 ms, past the end of the old pop-out at 500 and of the new pop-in at 700.
    sim.advance_ms(600);
    EXPECT_TRUE(cowBubble->object().active_self());
}

TEST_F(TalkBubbleTest, BubbleThatStartsInactiveStaysUpWhenShown) {
    // Its creation hook only runs when Show() activates it.
    MakeCreature("Duck", {0, -3, 0});
    EntityBase& duck = *engine().find("Duck")->get_component<EntityBase>();
    TalkBubbleController& bubble = AddBubble(duck, "duck");
    // Must happen before Wake, which would otherwise run the bubble's hook now and not within
    // Show. That hook hides a new bubble, so Show has to keep it from undoing the activation.
    bubble.object().set_active(false);
    Wake();
    bubble.Show().detach();
    sim.advance_ms(500);
    EXPECT_TRUE(bubble.object().active_self());
    EXPECT_EQ(TalkBubbleController::ActiveInstance.get(), &bubble);
}

TEST_F(TalkBubbleTest, TappingTheBubbleSpeaksTheWordOnce) {
    ShowCow();
    const std::int64_t t = sim.now_ms();
    sim.tap_object("Cow/talkBubble");
    const std::int64_t up = t + 40;  // down in one frame, up in the next
    sim.advance_ms(200);
    // This tap is released at t + 280, while the word lasts until t + 840, so it adds no line to
    // the timeline.
    sim.tap_object("Cow/talkBubble");  // while the word plays
    sim.advance_ms(1000);
    EXPECT_EQ(Timeline(t), (Lines{std::to_string(up) + " Cow/talkBubble Saying",
                                  std::to_string(up) + " sound Talks/cow_english",
                                  std::to_string(up + 800) + " Cow/talkBubble Empty"}));
    EXPECT_FALSE(cowBubble->IsRunning());
    EXPECT_TRUE(sim.log_contains("Talks/cow_english"));
}

TEST_F(TalkBubbleTest, MissingRecordingReturnsToRestAtOnce) {
    pigBubble->Show().detach();
    // One frame more than the pop-in, so its final switch to Empty stays out of the timeline
    // below.
    sim.advance_ms(520);
    const std::int64_t t = sim.now_ms();
    sim.tap_object("Pig/talkBubble");
    const std::string up = std::to_string(t + 40);
    // With no clip to wait for, both switches carry the same time, and no sound line appears.
    EXPECT_EQ(Timeline(t), (Lines{up + " Pig/talkBubble Saying", up + " Pig/talkBubble Empty"}));
}

TEST_F(TalkBubbleTest, ShapeOnTopKeepsTheBubbleQuiet) {
    ShowCow();
    // Lies exactly over the bubble, so the tap hits both colliders. The tag set below is what
    // makes the bubble give way.
    engine::SceneObject& shape = sim.make_object("Shape", cowBubble->transform().position());
    shape.set_tag("highPriorityTouchShapes");
    shape.add_component<engine::BoxCollider>();
    const std::int64_t t = sim.now_ms();
    sim.tap_object("Cow/talkBubble");
    sim.advance_ms(200);
    for (const std::string& line : Timeline(t)) EXPECT_EQ(line.find("Saying"), std::string::npos) << line;
}

}  // namespace
}  // namespace tapland::testing
