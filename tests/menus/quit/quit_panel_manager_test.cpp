/*
 * Checks the quit screen's two buttons and the life of its rating element. The fixture builds the
 * object tree by hand and leaves it hidden. A test then walks the screens to fill the behaviour
 * history, activates the quit object, and steps a frame so that the rating element can judge that
 * history. Recorded system calls stand in for really leaving the app.
 */
#include "menus/quit/quit_panel_manager.h"

#include <gtest/gtest.h>

#include "engine/platform/system_calls.h"
#include "engine/ui/button.h"

#include "menus/quit/rate_us_on_quit_hide_controller.h"

#include "quit_fixture.h"

namespace {

using tapland::QuitPanelManager;

// The quit screen over a visible "Main": its panel with the two buttons and the rating element.
class QuitScreenTest : public quit_test::QuitFixture {
protected:
    QuitScreenTest() {
        main = &sim.make_object("Main");
        quit = &sim.make_object("Quit");
        auto& panel = sim.make_object("Panel", {}, &quit->transform());
        yes = &sim.make_object("Yes", {}, &panel.transform()).add_component<engine::Button>();
        no = &sim.make_object("No", {}, &panel.transform()).add_component<engine::Button>();
        auto& manager = panel.add_component<QuitPanelManager>();
        manager.ButtonYes = yes;
        manager.ButtonNo = no;
        rating = &sim.make_object("RateUsOnQuit", {}, &quit->transform());
        rating->add_component<tapland::RateUsOnQuitHideController>();
        // The screen is hidden only after it is fully wired, so a test decides when it opens.
        quit->set_active(false);
    }
    engine::RecordingSystemCalls& System() {
        // The cast is to a reference, so another kind of system object throws std::bad_cast
        // instead of giving null.
        return dynamic_cast<engine::RecordingSystemCalls&>(sim.engine().system());
    }

    engine::SceneObject* main = nullptr;
    engine::SceneObject* quit = nullptr;
    engine::SceneObject* rating = nullptr;
    engine::Button* yes = nullptr;
    engine::Button* no = nullptr;
};

TEST_F(QuitScreenTest, YesQuitsAndNoHidesTheScreen) {
    quit->set_active(true);
    sim.advance_frames();
    no->click();
    EXPECT_FALSE(quit->active_self());
    EXPECT_TRUE(main->active_self());
    EXPECT_EQ(System().quit_count(), 0);
    // The button is clicked directly, so it still quits although its screen was hidden a moment
    // ago.
    yes->click();
    EXPECT_EQ(System().quit_count(), 1);
}

TEST_F(QuitScreenTest, RatingElementHiddenWhenRuleFails) {
    GlobalSettings::RunCntValue = 1;
    PlayThenBackToQuit();
    quit->set_active(true);
    sim.advance_frames();
    EXPECT_FALSE(rating->active_self());
}

TEST_F(QuitScreenTest, RatingElementHidesForGoodOnceRecentScreensAgeOut) {
    GlobalSettings::RunCntValue = 3;
    PlayThenBackToQuit();
    quit->set_active(true);
    sim.advance_frames();
    EXPECT_TRUE(rating->active_self());
    // The three recent screens were entered together; they stop counting exactly two minutes later.
    sim.advance_ms(119'960);
    EXPECT_TRUE(rating->active_self());
    sim.advance_frames();
    EXPECT_FALSE(rating->active_self());
    // Three fresh entries bring the recent count back to three, yet the element must stay hidden.
    Screen("SceneSelector");
    Screen("Menu");
    Screen("QuitPanel");
    sim.advance_frames();
    EXPECT_FALSE(rating->active_self());
}

}  // namespace
