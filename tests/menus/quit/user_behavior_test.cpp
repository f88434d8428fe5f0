/*
 * Checks how the history of screens, taps and run count decides whether a rating request is shown
 * on quitting. Screen events feed a static history, from which the tracker derives recent screens
 * and game time. The verdict is logged as an analytics name whose letters C, S, T and R each carry
 * 1 for a condition that holds and 0 for one that fails. Most tests break a single condition and
 * read that name.
 */
#include "menus/quit/user_behavior.h"

#include <gtest/gtest.h>

#include "quit_fixture.h"

namespace {

using quit_test::QuitFixture;
using tapland::UserBehavior;

using UserBehaviorTest = QuitFixture;

TEST_F(UserBehaviorTest, RatingOnQuitDependsOnRunCount) {
    struct Case {
        int runs;
        const char* expected;
    };
    for (const Case& c : {Case{3, "RateUsOnQuit_Shown"}, Case{2, "RateUsOnQuit_Hidden_C1S1T1R0"}}) {
        SCOPED_TRACE(c.runs);
        // The listener lives on through both rounds, so the first round's history has to be
        // dropped or it would count in the second.
        UserBehavior::ResetState();
        GlobalSettings::RunCntValue = c.runs;
        PlayThenBackToQuit();
        EXPECT_EQ(LastAnalytics(), c.expected);
    }
}

TEST_F(UserBehaviorTest, MenuEntryReportsInAppReviewDecision) {
    GlobalSettings::RunCntValue = 5;
    GlobalSettings::ShowInAppReviewOnQuitRunCnt = 3;
    PlayThenBackToQuit();
    // Entering the menu only two screens are recent, so S fails there.
    auto names = AnalyticsNames();
    ASSERT_EQ(names.size(), 3u);
    // The first menu entry comes before any game scene, so both S and T are 0 there.
    EXPECT_EQ(names[0], "InAppReviewOnQuit_Hidden_C1S0T0R1");
    EXPECT_EQ(names[1], "InAppReviewOnQuit_Hidden_C1S0T1R1");
    EXPECT_EQ(names[2], "RateUsOnQuit_Shown");
    // On the quit screen three screens are recent.
    EXPECT_TRUE(UserBehavior::ShowInAppReviewOnQuit());
    EXPECT_EQ(UserBehavior::ShowInAppReviewOnQuitString(), "C1S1T1R1");
}

TEST_F(UserBehaviorTest, ThreeTapsBetweenMenuAndQuitTurnCOff) {
    GlobalSettings::RunCntValue = 3;
    // The walk is written out because the taps must fall between the menu and the quit screen.
    Screen("Menu");
    Screen("SceneSelector");
    Screen("GameScene1");
    sim.advance_ms(240'000);
    Screen("SceneSelector");
    Screen("Menu");
    for (int i = 0; i < 3; ++i) sim.tap({100, 100});
    Screen("QuitPanel");
    EXPECT_EQ(UserBehavior::ClickCounter, 3);
    EXPECT_EQ(LastAnalytics(), "RateUsOnQuit_Hidden_C0S1T1R1");
}

TEST_F(UserBehaviorTest, CountsTouchBeginningsAndMousePresses) {
    sim.touch_down(0, {10, 10});
    // The second finger goes down while the first still rests, and both count. The releases add
    // nothing.
    sim.touch_down(1, {50, 50});
    sim.touch_up(0, {10, 10});
    sim.touch_up(1, {50, 50});
    EXPECT_EQ(UserBehavior::ClickCounter, 2);
    sim.mouse_down({20, 20});
    sim.mouse_up({20, 20});
    EXPECT_EQ(UserBehavior::ClickCounter, 3);
}

TEST_F(UserBehaviorTest, HistoryRecordsDurationsOnTheEngineClock) {
    Screen("Menu");
    sim.advance_ms(1'500);
    Screen("SceneSelector");
    const auto& history = UserBehavior::SceneChanges();
    ASSERT_EQ(history.size(), 2u);
    // An entry gets its duration when the next screen arrives, so the newest one still reads zero.
    EXPECT_DOUBLE_EQ(history[0].DurationInSec, 1.5);
    EXPECT_EQ(history[1].ScreenName, "SceneSelector");
    EXPECT_DOUBLE_EQ(history[1].DurationInSec, 0.0);
}

TEST_F(UserBehaviorTest, RecentScreensAreThoseOfTheLastTwoMinutesExactly) {
    Screen("Menu");
    sim.advance_ms(119'980);
    // The window is open at its far end: an entry 119,980 ms old counts, one of 120,000 ms does
    // not.
    EXPECT_EQ(UserBehavior::ScreenChangeInLast2min(), 1.0);
    sim.advance_frames();
    EXPECT_EQ(UserBehavior::ScreenChangeInLast2min(), 0.0);
}

TEST_F(UserBehaviorTest, GameTimeMustExceedThreeMinutes) {
    GlobalSettings::RunCntValue = 3;
    struct Case {
        int ms;
        const char* expected;
    };
    for (const Case& c :
         {Case{180'000, "RateUsOnQuit_Hidden_C1S1T0R1"}, Case{180'020, "RateUsOnQuit_Shown"}}) {
        SCOPED_TRACE(c.ms);
        UserBehavior::ResetState();
        Screen("GameScene2");
        sim.advance_ms(c.ms);
        Screen("SceneSelector");
        Screen("Menu");
        Screen("QuitPanel");
        EXPECT_EQ(LastAnalytics(), c.expected);
    }
}

TEST_F(UserBehaviorTest, TooManyRecentScreensTurnSOff) {
    GlobalSettings::RunCntValue = 3;
    Screen("GameScene1");
    // This wait ages the first game scene out of the window, which leaves five recent screens
    // where three would pass.
    sim.advance_ms(200'000);
    Screen("SceneSelector");
    Screen("GameScene3");
    Screen("SceneSelector");
    Screen("Menu");
    Screen("QuitPanel");
    EXPECT_EQ(LastAnalytics(), "RateUsOnQuit_Hidden_C1S0T1R1");
}

}  // namespace
