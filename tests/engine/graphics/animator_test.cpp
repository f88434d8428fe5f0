/*
 * Drives Animator components on simulated cows and checks state, state time and the pose they put
 * on the object. The fixture's "Cow" controller has Empty as its default, Main, which lasts 1.2 s
 * and goes on to Empty, Spin, which loops every second, and Hold, which stops at 0.5 s and stays.
 * A frame is 10 ms, so at speed 1 the frames divided by 100 are the state time in seconds.
 * Entering a state also writes an "anim" trace line, and anim_states() lists the states in that
 * order, which is how the tests tell a switch from a mere wrap or pause.
 */
#include "engine/graphics/animator.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/graphics/animator_fixture.h"
#include "engine/graphics/animator_system.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/scene/scene_object.h"

namespace animator_test {
namespace {

using engine::Animator;
using engine::SpriteRenderer;

// Rotations come back in [0, 360).
float turn_of(const engine::Transform& t) {
    float z = t.local_euler_degrees().z;
    // Gives a signed turn: 350 becomes -10, while 180 stays 180. Without it a turn just below zero
    // would compare as nearly 360.
    return z > 180 ? z - 360 : z;
}

TEST_F(AnimatorTest, EntersTheDefaultStateWhenFirstLiveAndTracesIt) {
    Animator& cow = make_cow();
    EXPECT_EQ(cow.current_state(), "Empty");
    EXPECT_FLOAT_EQ(cow.current_state_length(), 1.0f);
    // No frame has run yet, so the state was entered, and traced, while the cow was being made.
    auto lines = sim_.trace_of("anim");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["path"], "Cow");
    EXPECT_EQ(lines[0]["state"], "Empty");
}

struct PoseCase {
    int frames;  // 10 ms each after play("Main")
    // The scale belongs to the cow itself, the turn, in degrees, to its child "Head", and green is
    // that channel of the sprite's colour.
    float scale_x, scale_y, head_turn, green;
    const char* sprite;
    bool sparkles;
};

TEST_F(AnimatorTest, MainPoseAtExactTimes) {
    // Up to frame 40 scale x climbs from 1 to 2 and y falls from 1 to 0.5, so frame 20 is halfway
    // at 1.5 and 0.75. Both then return: at frame 50 a quarter of the way, 1.75 and 0.625, at
    // frame 60 half. Green loses 0.2 every ten frames and reaches 0 at frame 50. The head stops at
    // 20 degrees.
    const PoseCase cases[] = {
        {0, 1.0f, 1.0f, 0, 1.0f, "cow", true},          {20, 1.5f, 0.75f, 10, 0.6f, "cow", true},
        {40, 2.0f, 0.5f, 20, 0.2f, "cow", true},        {50, 1.75f, 0.625f, 20, 0.0f, "cow_happy", true},
        {60, 1.5f, 0.75f, 20, 0.0f, "cow_happy", true}, {100, 1.0f, 1.0f, 20, 0.0f, "cow_happy", false},
    };
    for (const PoseCase& c : cases) {
        SCOPED_TRACE(c.frames);
        // A new cow for each row, so that no row starts from the pose the last one left.
        Animator& cow = make_cow("Cow" + std::to_string(c.frames));
        engine::SceneObject& obj = cow.object();
        cow.play("Main");
        // The first row runs no frame at all, so it checks that play() itself applies the pose at
        // zero.
        sim_.advance_frames(c.frames);
        EXPECT_FLOAT_EQ(cow.state_time(), static_cast<float>(c.frames) / 100.0f);
        EXPECT_NEAR(obj.transform().local_scale().x, c.scale_x, 1e-4);
        EXPECT_NEAR(obj.transform().local_scale().y, c.scale_y, 1e-4);
        EXPECT_NEAR(turn_of(*obj.transform().find("Head")), c.head_turn, 1e-3);
        auto* picture = obj.get_component<SpriteRenderer>();
        EXPECT_NEAR(picture->color().g, c.green, 1e-4);
        EXPECT_FLOAT_EQ(picture->color().r, 1.0f);
        EXPECT_EQ(picture->sprite().name, c.sprite);
        EXPECT_EQ(obj.transform().find("Sparkles")->object().active_self(), c.sparkles);
        obj.set_active(false);  // keep the next cow's hooks to itself
    }
}

TEST_F(AnimatorTest, NextStateCarriesTheOvershoot) {
    Animator& cow = make_cow();
    cow.set_speed(4);  // 40 ms of state time a frame
    cow.play("Main");
    // 29 frames of 40 ms make 1.16 s, still short of Main's 1.2 s.
    sim_.advance_frames(29);  // 1.16 s
    EXPECT_EQ(cow.current_state(), "Main");
    sim_.advance_frames(1);  // 1.20 s: the end of Main is its start of Empty
    EXPECT_EQ(cow.current_state(), "Empty");
    EXPECT_FLOAT_EQ(cow.state_time(), 0.0f);
    cow.play("Main");
    sim_.advance_frames(31);  // 1.24 s
    EXPECT_EQ(cow.current_state(), "Empty");
    // 1.24 s less the 1.2 s of Main leaves 0.04 s, which Empty starts with. Dropping it would make
    // chained states drift from the clock.
    EXPECT_NEAR(cow.state_time(), 0.04f, 1e-6);
    EXPECT_EQ(anim_states(), (std::vector<std::string>{"Empty", "Main", "Empty", "Main", "Empty"}));
    auto lines = sim_.trace_of("anim");
    EXPECT_EQ(lines[2]["frame"].get<int>() - lines[1]["frame"].get<int>(), 30);
}

TEST_F(AnimatorTest, LoopingStateWrapsAround) {
    Animator& cow = make_cow();
    cow.play("Spin");
    EXPECT_FLOAT_EQ(cow.current_state_length(), 1.0f);  // the last key's time
    sim_.advance_frames(130);
    EXPECT_EQ(cow.current_state(), "Spin");
    // 1.3 s in a loop of 1 s leaves 0.3, and the turn below is sampled at that wrapped time.
    EXPECT_NEAR(cow.state_time(), 0.3f, 1e-6);
    EXPECT_NEAR(turn_of(cow.transform()), 30, 1e-3);
    EXPECT_EQ(anim_states().size(), 2u);  // wrapping is not a switch
}

TEST_F(AnimatorTest, StateWithoutNextHoldsItsLastPose) {
    Animator& cow = make_cow();
    cow.play("Hold");
    sim_.advance_frames(200);
    EXPECT_EQ(cow.current_state(), "Hold");
    // 2 s have passed, but the time stops at the length of Hold instead of running on, and the
    // pose is that of the last keys.
    EXPECT_FLOAT_EQ(cow.state_time(), 0.5f);
    EXPECT_FLOAT_EQ(cow.transform().local_position().y, 1.0f);
    EXPECT_FLOAT_EQ(cow.object().get_component<SpriteRenderer>()->color().a, 0.0f);
}

TEST_F(AnimatorTest, SpeedZeroFreezesAndLengthIgnoresSpeed) {
    Animator& cow = make_cow();
    cow.play("Main");
    sim_.advance_frames(10);
    cow.set_speed(0);
    sim_.advance_frames(500);
    EXPECT_EQ(cow.current_state(), "Main");
    EXPECT_NEAR(cow.state_time(), 0.1f, 1e-6);
    // 0.1 s is a quarter of the way to the peak of 2 at 0.4 s.
    EXPECT_NEAR(cow.transform().local_scale().x, 1.25f, 1e-4);
    // The length is in state time and is not divided by the speed.
    EXPECT_FLOAT_EQ(cow.current_state_length(), 1.2f);
    cow.set_speed(0.5f);
    sim_.advance_frames(20);
    // 20 frames at half speed add 0.1 s to the 0.1 s kept while frozen.
    EXPECT_NEAR(cow.state_time(), 0.2f, 1e-6);
    cow.set_speed(-3);  // no backwards play: counts as frozen
    EXPECT_FLOAT_EQ(cow.speed(), 0.0f);
}

TEST_F(AnimatorTest, ResetReturnsToTheDefaultStateAtZero) {
    Animator& cow = make_cow();
    cow.play("Spin");
    sim_.advance_frames(30);
    // Like play(), reset() acts at once; the checks below run without another frame.
    cow.reset();
    EXPECT_EQ(cow.current_state(), "Empty");
    EXPECT_FLOAT_EQ(cow.state_time(), 0.0f);
    EXPECT_EQ(anim_states(), (std::vector<std::string>{"Empty", "Spin", "Empty"}));
}

TEST_F(AnimatorTest, MissingStateLeavesTheAnimatorWhereItIs) {
    Animator& cow = make_cow();
    cow.play("Main");
    sim_.advance_frames(30);
    // An unknown name changes nothing: state and time stay, no trace line is written, and the ten
    // frames further down go on from 0.3 to 0.4.
    cow.play("Nope");
    EXPECT_FALSE(cow.has_state("Nope"));
    EXPECT_TRUE(cow.has_state("Hold"));
    EXPECT_EQ(cow.current_state(), "Main");
    EXPECT_NEAR(cow.state_time(), 0.3f, 1e-6);
    sim_.advance_frames(10);
    EXPECT_NEAR(cow.state_time(), 0.4f, 1e-6);
    EXPECT_EQ(anim_states(), (std::vector<std::string>{"Empty", "Main"}));
}

TEST_F(AnimatorTest, PlayingTheCurrentStateRestartsIt) {
    Animator& cow = make_cow();
    cow.play("Main");
    sim_.advance_frames(30);
    cow.play("Main");
    EXPECT_FLOAT_EQ(cow.state_time(), 0.0f);
    EXPECT_NEAR(cow.transform().local_scale().x, 1.0f, 1e-6);  // the pose at zero, at once
    // Restarting is traced as a switch, unlike the wrap of a looping state.
    EXPECT_EQ(anim_states(), (std::vector<std::string>{"Empty", "Main", "Main"}));
}

TEST_F(AnimatorTest, DisabledAnimatorDoesNotAdvanceAndResumesWhereItWas) {
    Animator& cow = make_cow();
    cow.play("Main");
    sim_.advance_frames(20);
    cow.set_enabled(false);
    // This whole second is lost to the animator: it resumes at 0.2 and reaches 0.3 after ten more
    // frames, with no catching up.
    sim_.advance_frames(100);
    EXPECT_NEAR(cow.state_time(), 0.2f, 1e-6);
    cow.set_enabled(true);
    sim_.advance_frames(10);
    EXPECT_NEAR(cow.state_time(), 0.3f, 1e-6);
    EXPECT_EQ(anim_states(), (std::vector<std::string>{"Empty", "Main"}));  // re-enabling is no switch
}

// Plays a state from its per-frame hook on the frame the test asks for.
class PlayOnFrame : public engine::Component {
public:
    // Not owned, and used without a null check, so a test must set it before the chosen frame
    // comes.
    engine::Animator* target = nullptr;
    std::int64_t frame = 0;

protected:
    void on_frame() override {
        if (engine().clock().frame() == frame) target->play("Main");
    }
};

TEST_F(AnimatorTest, StatePlayedDuringAFrameStartsFromThatFrame) {
    Animator& cow = make_cow();
    auto& player = sim_.make_object("Player").add_component<PlayOnFrame>();
    player.target = &cow;
    // Counted from the current frame, since making the objects may already have used some.
    player.frame = engine().clock().frame() + 3;
    sim_.advance_frames(3);  // the third frame plays Main and shows its pose at zero
    EXPECT_EQ(cow.current_state(), "Main");
    EXPECT_FLOAT_EQ(cow.state_time(), 0.0f);
    sim_.advance_frames(5);
    // The frame that called play() added nothing, so the five after it give 0.05 and not 0.06.
    EXPECT_NEAR(cow.state_time(), 0.05f, 1e-6);
    auto lines = sim_.trace_of("anim");
    // The trace names the frame in which play() was called, not the one after.
    EXPECT_EQ(lines.back()["frame"], player.frame);
}

TEST_F(AnimatorTest, ActivationTrackMayDeactivateItsOwnObject) {
    engine().animations().add(engine::parse_controller(nlohmann::json::parse(R"({"states": [
        {"name": "Gone", "tracks": [{"property": "active", "keys": [[0, true], [0.05, false]]}]}]})"),
                                                       "gone.json", "Gone"));
    // Made ahead of Second, and switched off by its own track at 0.05 s, in the middle of the ten
    // frames. Second must not miss or repeat a step through that, so its time has to be 0.1.
    engine::SceneObject& first = sim_.make_object("First");
    first.add_component<Animator>().set_controller({"Gone"});
    make_cow("Second").play("Spin");
    sim_.advance_frames(10);
    EXPECT_FALSE(first.active_self());
    // Second alone is left: First dropped out along with its object.
    EXPECT_EQ(engine().animations().live_count(), 1u);
    EXPECT_NEAR(sim_.engine().find("Second")->get_component<Animator>()->state_time(), 0.1f, 1e-6);
}

TEST_F(AnimatorTest, RelativeTracksStartFromThePlacedPose) {
    engine().animations().add(engine::parse_controller(nlohmann::json::parse(R"({"states": [
        {"name": "Hop", "tracks": [
          {"property": "scale", "relative": true, "keys": [[0, [1, 1]], [1, [2, 0.5]]]},
          {"property": "position", "relative": true, "keys": [[0, [0, 0]], [1, [0, 1]]]},
          {"property": "rotation", "relative": true, "keys": [[0, 0], [1, 10]]}]}]})"),
                                                       "hop.json", "Hop"));
    engine::SceneObject& sheep = sim_.make_object("Sheep", {3, -2, 0});
    sheep.transform().set_local_scale({3, 3, 1});
    sheep.transform().set_local_euler_degrees({0, 180, 20});  // mirrored
    sheep.add_component<Animator>().set_controller({"Hop"});
    // Half a second, so the tracks stand halfway: factors 1.5 and 0.75, an offset of 0.5 in y and
    // a turn of 5 degrees.
    sim_.advance_frames(50);
    engine::Vec3 scale = sheep.transform().local_scale();
    // A relative scale multiplies the placed one: 3 times 1.5 is 4.5, and 3 times 0.75 is 2.25.
    EXPECT_NEAR(scale.x, 4.5f, 1e-4);
    EXPECT_NEAR(scale.y, 2.25f, 1e-4);
    EXPECT_NEAR(sheep.transform().local_position().x, 3.0f, 1e-5);
    // A relative position is added: -2 plus 0.5.
    EXPECT_NEAR(sheep.transform().local_position().y, -1.5f, 1e-5);
    engine::Vec3 euler = sheep.transform().local_euler_degrees();
    // A relative turn is added about z, 20 plus 5, and must leave the half turn about y alone, or
    // the sheep would flip to face the other way.
    EXPECT_NEAR(euler.y, 180, 1e-2);
    EXPECT_NEAR(euler.z, 25, 1e-2);
}

}  // namespace
}  // namespace animator_test
