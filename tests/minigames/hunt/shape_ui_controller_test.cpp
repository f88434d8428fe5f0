/*
 * Follows the presentation that opens when a small shape is tapped, for right and wrong guesses. A
 * tap starts a timed routine that shows the big shape, plays a sound and the shape's word, rests,
 * and puts everything away; a right guess also brings balloons and asks for the next shape. The
 * tests compare the trace, with times counted from the tap, against exact lists. Others disturb
 * the routine with further taps or the cancel button, and the last one drives the choice of shape
 * without a scene.
 */
#include "minigames/hunt/shape_ui_controller.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/graphics/camera.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include "minigames/hunt/shape_selectable_controller.h"
#include "minigames/hunt_fixture.h"

namespace tapland::testing {
namespace {

using Lines = std::vector<std::string>;

class ShapeHunt : public HuntFixture {
protected:
    // Taps a small shape and returns the time of the lift, when the presentation starts.
    std::int64_t TapShape(const std::string& name) {
        sim.tap_object(name);
        return sim.now_ms();
    }
};

TEST_F(ShapeHunt, TheAskedShapeFoundGivesSuccessRewardsAndTheNextShapeBeforeItsWord) {
    const std::int64_t t = TapShape("star");
    // The presentation should end at 5,100 ms, as 1,500 + 600 + 3,000, and this goes a little
    // beyond.
    sim.advance_ms(5200);
    // The fanfare ends at 2000, the word at 1500 + 600; the presentation rests 3000 ms after the later.
    EXPECT_EQ(Timeline(t, {"ShapeUI", "ShapeUI/shapeContainer/star"}),
              (Lines{"0 ShapeUI Appear", "0 sound Sounds/fanfare", "0 asks circle", "20 sound Sounds/sparkle",
                     "20 sound Sounds/sparkle", "20 sound Sounds/sparkle", "20 sound Sounds/sparkle",
                     "1500 sound Talks/star_english", "5100 ShapeUI Empty"}));
    EXPECT_FALSE(Ui().TaskStarted());
    // When the routine has ended the big shape is gone and the screen is back at its resting
    // height, ready for the next tap.
    EXPECT_EQ(Ui().Child(), nullptr);
    EXPECT_EQ(sim.engine().find("ShapeUI")->transform().position().y, Ui().BasePosition().y);
    EXPECT_EQ(Ui().lookingForShape->name, "Hunt/Shapes/circle");
    // The four sparkles at 20 ms in the list belong to these four balloons, which begin one frame
    // after the find.
    EXPECT_EQ(CountNamed("ShapeBalloon"), 4);
}

TEST_F(ShapeHunt, AWrongShapeGivesTheFailureSoundAndNoAndLeavesTheAskedShape) {
    const std::int64_t t = TapShape("circle");
    EXPECT_TRUE(sim.engine().find("ShapeUI/shapeContainer/bearNo")->active_self());
    EXPECT_FALSE(sim.engine().find("ShapeUI/shapeContainer/bearYes") != nullptr);
    // The expected end is at 4,600 ms, as 1,000 + 600 + 3,000.
    sim.advance_ms(4700);
    // The word waits 1000 ms after a wrong guess; rest 3000 ms after it ends at 1600.
    EXPECT_EQ(Timeline(t, {"ShapeUI", "ShapeUI/shapeContainer/circle"}),
              (Lines{"0 ShapeUI Appear", "0 sound Sounds/shape_wrong", "0 ShapeUI/shapeContainer/circle No",
                     "900 ShapeUI/shapeContainer/circle Empty", "1000 sound Talks/circle_english",
                     "4600 ShapeUI Empty"}));
    // A wrong guess leaves the question open, so the asked shape is still the star.
    EXPECT_EQ(Ui().lookingForShape->name, "Hunt/Shapes/star");
    EXPECT_FALSE(Ui().Success());
    EXPECT_EQ(CountNamed("ShapeBalloon"), 0);
}

TEST_F(ShapeHunt, ASecondShapeTouchedDuringThePresentationChangesNothing) {
    const std::int64_t t = TapShape("circle");
    sim.advance_ms(200);
    sim.tap_object("triangle");
    // This runs past the normal end at 4,600 ms, so a presentation queued by the second tap would
    // show up in the trace.
    sim.advance_ms(5000);
    const Lines lines = Timeline(t, {"ShapeUI"});
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "0 ShapeUI Appear"), 1);
    // No line may name the triangle, which rules out its word as well as its animation.
    for (const std::string& line : lines) EXPECT_EQ(line.find("triangle"), std::string::npos) << line;
}

TEST_F(ShapeHunt, TheCancelButtonPutsThePresentationAwayAtOnce) {
    const std::int64_t t = TapShape("circle");
    sim.advance_ms(400);
    sim.tap_object("ShapeUI/buttonCancel");
    // The tap itself may take time, so the expected moment is read from the clock and not assumed
    // to be 400 ms.
    const std::int64_t cancelled = sim.now_ms();
    sim.advance_ms(2000);
    const Lines lines = Timeline(t, {"ShapeUI"});
    EXPECT_NE(std::find(lines.begin(), lines.end(), std::to_string(cancelled - t) + " ShapeUI Empty"),
              lines.end());
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(),
                      [](const std::string& l) { return l.find("ShapeUI Empty") != std::string::npos; }),
        1);
    // The word still plays out of sight, then the routine ends without the 3000 ms rest.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "1000 sound Talks/circle_english"), lines.end());
    // Without the cancel the routine would still be resting now, as it would last until 4,600 ms.
    EXPECT_FALSE(Ui().TaskStarted());
}

TEST_F(ShapeHunt, TapsAfterAWrongGuessStampTheWrongShapeAndTheStampsGoWithThePresentation) {
    TapShape("square");
    sim.advance_ms(100);
    // The band of the presentation, away from the bear, the big shape and the cancel button.
    const engine::Vec3 band =
        sim.engine().find("ShapeUI")->transform().position() + engine::Vec3{-1.8f, 4.0f, 0};
    // Taps take screen coordinates, so the point in the world is converted first.
    const engine::Vec3 screen = sim.engine().main_camera()->world_to_screen(band);
    // Far enough apart that no tap lands on an earlier stamp (which would pop it instead).
    for (int i = 0; i < 3; ++i) {
        sim.tap({screen.x - 220.0f * static_cast<float>(i), screen.y});
        sim.advance_frames(1);
    }
    ASSERT_EQ(Ui().FailureObjects().size(), 3u);
    for (const auto& stamp : Ui().FailureObjects()) {
        const auto* renderer = stamp->get_component<engine::SpriteRenderer>();
        // The stamps show the shape that was wrongly tapped, not the one asked for.
        EXPECT_EQ(renderer->sprite().name, "square");
        const float scale = stamp->transform().local_scale().x;
        EXPECT_GE(scale, 0.6f);
        EXPECT_LE(scale, 1.59f);
        float turn = stamp->transform().local_euler_degrees().z;
        // An angle can be read back as 0 to 360, so a turn of -10 arrives as 350 and is brought
        // back to -10 before the range check.
        if (turn > 180) turn -= 360;
        EXPECT_GE(turn, -20.0f);
        EXPECT_LE(turn, 19.0f);
    }
    sim.advance_ms(5000);
    EXPECT_TRUE(Ui().FailureObjects().empty());
    // The list could be emptied while the objects stay in the scene, so the objects are counted
    // too.
    EXPECT_EQ(CountNamed("ShapeStamp"), 0);
}

TEST_F(ShapeHunt, AStampTappedTwicePlaysItsSoundOnce) {
    TapShape("square");
    sim.advance_ms(100);
    const engine::Vec3 band =
        sim.engine().find("ShapeUI")->transform().position() + engine::Vec3{-1.8f, 4.0f, 0};
    const engine::Vec3 screen = sim.engine().main_camera()->world_to_screen(band);
    sim.tap({screen.x, screen.y});
    sim.advance_frames(1);
    // The time is taken after the stamp is made, so the trace covers the two taps on it and
    // nothing earlier.
    const std::int64_t t = sim.now_ms();
    sim.tap({screen.x, screen.y});
    sim.tap({screen.x, screen.y});
    sim.advance_ms(300);
    const Lines lines = Timeline(t, {});
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("Sounds/pop") != std::string::npos; }),
              1);
    // The popped stamp also stays in the list until the presentation ends, so the size neither
    // grows nor shrinks.
    EXPECT_EQ(Ui().FailureObjects().size(), 1u) << "a tap on a stamp makes no new stamp";
}

TEST_F(ShapeHunt, TheSquareShowsLowerThanTheOtherShapes) {
    TapShape("square");
    EXPECT_FLOAT_EQ(Ui().Child()->transform().position().y, -2.5f);
    // The first presentation must be over, since a shape tapped while one is running is ignored.
    sim.advance_ms(6000);
    TapShape("triangle");
    EXPECT_FLOAT_EQ(Ui().Child()->transform().position().y, -1.0f);
}

TEST_F(ShapeHunt, TheAskedShapesFollowTheCycleAndNeverRepeat) {
    std::vector<std::string> asked;
    // Each tap is the right answer to the current question, and the fifth proves that the cycle
    // wraps round to the star.
    for (const char* shape : {"star", "circle", "square", "triangle", "star"}) {
        TapShape(shape);
        sim.advance_ms(6000);
        // The next shape is already chosen at the moment of the find. The wait before this line is
        // for the next tap.
        asked.push_back(Ui().lookingForShape->name);
    }
    EXPECT_EQ(asked,
              (std::vector<std::string>{"Hunt/Shapes/circle", "Hunt/Shapes/square", "Hunt/Shapes/triangle",
                                        "Hunt/Shapes/star", "Hunt/Shapes/circle"}));
}

TEST(ShapeUiSelection, TheSameShapeIsNeverAskedTwiceInARow) {
    Simulation sim({.load_content = true});
    engine::SceneObject& o = sim.make_object("ShapeUI");
    auto& ui = o.add_component<ShapeUiController>();
    // Two equal neighbours in the list would give a repeat if the selection simply stepped to the
    // next entry.
    ui.Shapes = {{"Hunt/Shapes/star"}, {"Hunt/Shapes/star"}, {"Hunt/Shapes/circle"}};
    ui.SelectLookingForShape();
    ui.SelectLookingForShape();
    ui.SelectLookingForShape();
    // The choices run star, then circle because the second star is skipped, then star after the
    // wrap. Plain stepping would end on the circle here.
    EXPECT_EQ(ui.lookingForShape->name, "Hunt/Shapes/star");
    EXPECT_EQ(ui.prevLookingForShape->name, "Hunt/Shapes/circle");
}

}  // namespace
}  // namespace tapland::testing
