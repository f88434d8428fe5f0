/*
 * Checks that a menu element is hidden or shown by the number of runs so far, and that this is
 * decided once, within the first frame.
 */
#include "core/startup/menu_object_hide_controller.h"

#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"

#include "core/global_settings.h"

#include "support/simulation.h"

namespace {

TEST(MenuObjectHideController, ShowsTheElementOnlyAfterTheGivenNumberOfRuns) {
    // The limit of 3 is itself still hidden; 4 is the first count that shows the element.
    const struct {
        int run;
        bool shown;
    } cases[] = {{0, false}, {1, false}, {2, false}, {3, false}, {4, true}, {50, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.run);
        tapland::testing::Simulation sim;
        // The count is a static value, so each case sets its own before the component's first
        // frame.
        GlobalSettings::RunCntValue = c.run;
        engine::SceneObject& element = sim.make_object("RateButton");
        element.add_component<tapland::MenuObjectHideController>().ShowAfterRunCnt = 3;
        sim.advance_frames(1);
        EXPECT_EQ(element.active_self(), c.shown);
        // Decided once: a later count does not bring a hidden element back.
        GlobalSettings::RunCntValue = 10;
        sim.advance_frames(2);
        EXPECT_EQ(element.active_self(), c.shown);
    }
}

}  // namespace
