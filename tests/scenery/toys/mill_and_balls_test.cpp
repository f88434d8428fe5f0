// The mill's spin and run-down clicks, the ball's kick toward the middle, the sea ball's bounce.

#include <algorithm>

#include "engine/physics/body_2d.h"
#include "engine/physics/circle_collider.h"
#include "engine/scene/transform.h"

#include "scenery/toys/ball_controller.h"
#include "scenery/toys/mill_controller.h"
#include "scenery/toys/sea_ball_controller.h"

#include "../scenery_fixture.h"

namespace scenery_test {
namespace {

// Drives three toys through simulated touches and checks the motion and the timed sounds that
// result. The mill and sea ball fixtures build one toy each with gravity off, so that speed
// changes come from the toy's own script; the ball tests build theirs in the test body. A test
// that checks sounds calls Mark(), lets time pass and then reads Timeline(), whose lines begin
// with the milliseconds since the mark. Time is simulated, so delays can be checked to the frame.
class MillTest : public SceneryTest {
protected:
    MillTest() {
        engine::SceneObject& object = sim.make_object("Mill", {0, 1});
        body = &object.add_component<engine::Body2D>();
        body->set_gravity_scale(0);
        body->set_mass(0.05f);
        body->set_angular_drag(0.6f);
        object.add_component<engine::CircleCollider>().set_radius(1.5f);
        object.get_component<engine::CircleCollider>()->set_is_trigger(true);
        mill = &object.add_component<tapland::MillController>();
        mill->MillSound = Clip("tick", 0.03);
        mill->SoundOnSwipe = Clip("whirr", 0.9);
        mill->Torque = 150;
        // One frame runs before a test touches the mill, so that first-frame setup is over by
        // then.
        sim.advance_frames(1);
    }

    // Milliseconds after the mark of every click.
    std::vector<long> Clicks() const {
        std::vector<long> at;
        // std::stol reads the leading number and stops at the space after it, so "20 sound tick
        // 1.0" gives 20.
        for (const std::string& line : Timeline())
            if (line.find(" sound tick ") != std::string::npos) at.push_back(std::stol(line));
        return at;
    }

    engine::Body2D* body = nullptr;
    tapland::MillController* mill = nullptr;
};

TEST_F(MillTest, ATapSpinsTheWheelAndItClicksEverMoreSlowlyAsItRunsDown) {
    sim.tap(Screen({0, 1}));
    Mark();
    sim.advance_ms(20);
    EXPECT_GT(body->angular_velocity(), 2000);
    sim.advance_ms(12000);
    const std::vector<long> clicks = Clicks();
    // This has to be an ASSERT: front() and back() need a non-empty list, and the loop further
    // down starts at gaps.size() - 6, which would wrap round for a smaller unsigned size. Ten
    // clicks give nine gaps, so that loop starts at index 3 and gaps[i - 1] exists.
    ASSERT_GE(clicks.size(), 10u);
    EXPECT_EQ(clicks.front(), 20) << "the routine's first frame only waits";
    EXPECT_GE(clicks.back(), 2000);
    std::vector<long> gaps;
    for (std::size_t i = 1; i < clicks.size(); ++i) gaps.push_back(clicks[i] - clicks[i - 1]);
    EXPECT_LT(gaps.front(), gaps.back());
    // Below 2000 degrees a second (one click per 80 lost) the gaps only grow; allow the one frame
    // the rounding to frames costs.
    for (std::size_t i = gaps.size() - 6; i < gaps.size(); ++i) EXPECT_GE(gaps[i] + 20, gaps[i - 1]) << i;
    EXPECT_TRUE(sim.log_contains("AddTorgue: 150"));
    const Lines lines = Timeline();
    EXPECT_EQ(lines.front(), "0 sound whirr 1.0");
    // Whether the wheel still turns after twelve seconds is left open; the count has to agree with
    // the speed, with the click routine gone once the wheel is at 1 or slower.
    EXPECT_EQ(mill->ClickRoutines(), body->angular_velocity() > 1 ? 1 : 0);
}

TEST_F(MillTest, ASwipeThatStartsOnTheMillSpinsItToo) {
    sim.swipe(Screen({0, 1}), Screen({4, 1}), 0.2);
    sim.advance_ms(20);
    EXPECT_GT(body->angular_velocity(), 2000);
}

TEST_F(MillTest, ATapThatOnlyEndsOnTheMillDoesNothing) {
    sim.swipe(Screen({4, 1}), Screen({0, 1}), 0.2);
    sim.advance_ms(20);
    EXPECT_EQ(body->angular_velocity(), 0);
    EXPECT_EQ(mill->ClickRoutines(), 0);
}

TEST_F(MillTest, ASecondTapRestartsTheSpinFromRestAndRunsTwoClickRoutines) {
    sim.tap(Screen({0, 1}));
    sim.advance_ms(20);
    const float fresh = body->angular_velocity();
    sim.advance_ms(200);
    sim.tap(Screen({0, 1}));
    sim.advance_ms(20);
    // A push added to the running wheel would show clearly: after 200 ms at drag 0.6 nearly 90
    // percent of the speed is left, so the sum would be almost 1.9 times fresh.
    EXPECT_NEAR(body->angular_velocity(), fresh, 1) << "stopped, then pushed afresh";
    EXPECT_EQ(mill->ClickRoutines(), 2);
}

// A new tap leaves the previous click routine running, so quick taps could pile routines up. The
// check inside the loop is an upper limit because the first tap starts just one.
TEST_F(MillTest, TapsWhileItSpinsKeepAtMostTwoClickRoutines) {
    for (int i = 0; i < 20; ++i) {
        sim.tap(Screen({0, 1}));
        sim.advance_ms(100);
        EXPECT_LE(mill->ClickRoutines(), 2) << "tap " << i;
    }
    EXPECT_EQ(mill->ClickRoutines(), 2) << "the two newest still click while the wheel turns";
}

TEST_F(MillTest, TheClickRoutineRunsTwoSecondsEvenWhenTheWheelCannotTurnAndStaysSilent) {
    // With rotation locked the torque has no effect, so the two-second run checked here cannot
    // depend on the wheel's speed.
    body->set_fixed_rotation(true);
    sim.tap(Screen({0, 1}));
    Mark();
    sim.advance_ms(2000);
    EXPECT_EQ(mill->ClickRoutines(), 1);
    sim.advance_ms(40);
    EXPECT_EQ(mill->ClickRoutines(), 0);
    EXPECT_EQ(Clicks(), std::vector<long>{}) << "the first click waits for the wheel to move";
}

// Frames (60 a second) and physics steps fall at changing phases: whether or not the frame after the
// tap has a step, the first click comes as the wheel turns and the others follow it down.
TEST_F(MillTest, EverySpinClicksAtEveryFramePhase) {
    for (int phase = 0; phase < 12; ++phase) {
        // From the second round on, the previous spin has had nine seconds to run down before the
        // next tap: the 3 s watched below plus these 6.
        sim.advance_ms(6000);
        sim.advance_frames(phase);
        sim.tap(Screen({0, 1}));
        Mark();
        sim.advance_ms(3000);
        const std::vector<long> clicks = Clicks();
        ASSERT_GE(clicks.size(), 8u) << "phase " << phase;
        EXPECT_LE(clicks.front(), 40) << "phase " << phase;
        for (std::size_t i = 1; i < clicks.size(); ++i)
            EXPECT_GT(clicks[i], clicks[i - 1]) << "one a frame at most";
    }
}

TEST_F(MillTest, EachStepOfTheRunDownLogsTheSpeed) {
    sim.tap(Screen({0, 1}));
    sim.advance_ms(100);
    int speeds = 0;
    // A speed line is a non-empty message made up only of characters a printed number can have,
    // with e and + for exponents. The empty check matters because find_first_not_of returns npos
    // for an empty string too. "AddTorgue: 150" drops out at its first letter.
    for (const auto& e : sim.log())
        if (!e.message.empty() && e.message.find_first_not_of("0123456789.-e+") == std::string::npos)
            ++speeds;
    EXPECT_GE(speeds, 4) << "a line of v every frame";
}

struct KickCase {
    float x;
    bool pushedLeft;
};

class BallKick : public SceneryTest, public ::testing::WithParamInterface<KickCase> {};

TEST_P(BallKick, ATapKicksTheBallUpAndTowardTheMiddle) {
    engine::SceneObject& object = sim.make_object("Ball", {GetParam().x, 0});
    auto& body = object.add_component<engine::Body2D>();
    body.set_gravity_scale(0);
    object.add_component<engine::CircleCollider>().set_radius(0.5f);
    auto& ball = object.add_component<tapland::BallController>();
    ball.MainSound = Clip("boing", 0.3);
    sim.advance_frames(1);
    sim.tap(Screen({GetParam().x, 0}));
    Mark();
    sim.advance_ms(20);
    // Force 10 for one 20 ms step on 1 kg: 2 units a second up, 0.2 sideways.
    EXPECT_NEAR(body.velocity().y, 2, 1e-3f);
    EXPECT_NEAR(body.velocity().x, GetParam().pushedLeft ? -0.2f : 0.2f, 1e-3f);
    EXPECT_GT(body.angular_velocity(), 0);
    EXPECT_EQ(Timeline(), Lines{"0 sound boing 1.0"});
}

// The values 0.01 and 0 pin the boundary: a ball just right of the middle is pushed left, while
// one exactly on it goes right, like a ball on the left side.
INSTANTIATE_TEST_SUITE_P(Sides, BallKick,
                         ::testing::Values(KickCase{2, true}, KickCase{0.01f, true}, KickCase{0, false},
                                           KickCase{-2, false}));

TEST_F(SceneryTest, ASwipeOverTheBallDoesNotKickIt) {
    engine::SceneObject& object = sim.make_object("Ball", {0, 0});
    auto& body = object.add_component<engine::Body2D>();
    body.set_gravity_scale(0);
    object.add_component<engine::CircleCollider>().set_radius(0.5f);
    object.add_component<tapland::BallController>();
    sim.advance_frames(1);
    sim.swipe(Screen({0, 0}), Screen({2, 0}), 0.2);
    sim.advance_ms(20);
    EXPECT_EQ(body.velocity().y, 0);
}

class SeaBallTest : public SceneryTest {
protected:
    SeaBallTest() {
        engine::SceneObject& object = sim.make_object("SeaBall", {0, 0});
        body = &object.add_component<engine::Body2D>();
        body->set_gravity_scale(0);
        body->set_mass(0.5f);
        // As a trigger the ball reports contacts without being shoved by them, so its upward speed
        // comes from the controller's kick.
        object.add_component<engine::CircleCollider>().set_is_trigger(true);
        ball = &object.add_component<tapland::SeaBallController>();
        ball->OnClickSound = Clip("boop", 0.2);
        sim.advance_frames(1);
    }

    // A body sweeping through the ball from below: kinematic, as a swimming animal moves; the ball's
    // dynamic body is what lets the two meet.
    engine::SceneObject& Swimmer(const std::string& name) {
        // From three units below at 10 units a second it touches the ball after about 220 ms: 2.2
        // units covered leave 0.8 between the centres.
        engine::SceneObject& swimmer = sim.make_object(name, {0, -3});
        auto& b = swimmer.add_component<engine::Body2D>();
        b.set_type(engine::BodyType::Kinematic);
        b.set_velocity({0, 10});
        swimmer.add_component<engine::CircleCollider>().set_radius(0.3f);
        return swimmer;
    }

    engine::Body2D* body = nullptr;
    tapland::SeaBallController* ball = nullptr;
};

TEST_F(SeaBallTest, TheDolphinBouncesItUpOnceWithOneSound) {
    Mark();
    Swimmer("seaDolphin");
    sim.advance_ms(300);
    EXPECT_GT(body->velocity().y, 8) << "an impulse of 4.5 on half a kilogram: 9 units a second";
    const Lines lines = Timeline();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("sound boop 1.0"), std::string::npos);
}

TEST_F(SeaBallTest, TheDolphinsLeapKicksARisingBallNoHigher) {
    // The leap meets the ball again on its way up (each collider, each frame of the jump); kicks that
    // added up threw it above the sky.
    body->set_velocity({0, 3});
    Mark();
    engine::SceneObject& dolphin = Swimmer("seaDolphin");
    sim.advance_ms(600);
    // Proves that the two really met: after 600 ms the dolphin has climbed from -3 to about 3, the
    // ball from 0 to about 1.8.
    ASSERT_GT(dolphin.transform().position().y, body->object().transform().position().y) << "passed it";
    EXPECT_NEAR(body->velocity().y, 3, 0.01f) << "already rising: no second kick";
    EXPECT_EQ(Timeline(), Lines{});
}

TEST_F(SeaBallTest, OtherSwimmersAndTapsLeaveItAlone) {
    Mark();
    Swimmer("fish");
    sim.tap(Screen({0, 0}));
    sim.advance_ms(300);
    EXPECT_LT(std::abs(body->velocity().y), 0.5f);
    EXPECT_EQ(Timeline(), Lines{});
}

TEST_F(SeaBallTest, ASecondBounceWithinHalfASecondIsSilent) {
    Mark();
    int sounds = 0;
    for (int i = 0; i < 3; ++i) {
        // Swimmers 300 ms apart, the ball put back in between: bounces at about 220, 520 and 820 ms.
        Swimmer("seaDolphin");
        sim.advance_ms(300);
        EXPECT_GT(body->velocity().y, 8) << i;
        // The ball goes back to rest at the origin because a rising ball gets no kick and the next
        // swimmer comes up through this spot.
        body->object().transform().set_position({0, 0, 0});
        body->set_velocity({0, 0});
        // Timeline() covers the whole time since the single Mark(), so the count starts afresh and
        // is cumulative: 1, 1, 2. The bounce at 520 ms is silent, 300 ms after the first. The one
        // at 820 ms sounds, 600 ms after the last sound but 300 ms after the silent bounce, so a
        // silent bounce does not restart the wait.
        sounds = 0;
        for (const std::string& line : Timeline()) sounds += line.find("sound boop") != std::string::npos;
        EXPECT_EQ(sounds, i == 0 ? 1 : i == 1 ? 1 : 2) << i;
    }
}

}  // namespace
}  // namespace scenery_test
