// The play-time option of the options screen: clock pictures, one marked, a choice stored and shown.

#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_image.h"

#include "core/game_manager.h"
#include "core/global_settings.h"

#include "bedtime_fixture.h"

namespace tapland {
namespace {

using testing::BedtimeWorld;

// The test opens the options, chooses twenty minutes and opens the panel again, so the choice is
// checked in the setting, in the store and in both pictures.
TEST(PlayTimeOption, TheClockPanelStoresTheChoiceAndMarksIt) {
    BedtimeWorld world(0);
    engine::Engine& e = world.sim.engine();
    world.sim.load_scene("Menu");
    world.sim.advance_frames(3);
    e.find("GameManager")->get_component<GameManager>()->OpenOptions();
    world.sim.advance_frames(2);
    // The picture is looked up afresh on each call, because the scroll panel cannot be found while
    // the clock panel is open. Call this only when the options themselves are showing.
    auto picture = [&e] {
        return e.find("Canvas/Options/GameScrollPanel/PlayTimeButton/Picture")
            ->get_component<engine::UiImage>()
            ->sprite()
            .name;
    };
    EXPECT_EQ(picture(), "clock_off") << "no limit by default";

    world.sim.tap_object("PlayTimeButton");
    world.sim.advance_frames(1);
    ASSERT_NE(e.find("Canvas/Options/PanelPlayTime"), nullptr);
    EXPECT_EQ(e.find("Canvas/Options/GameScrollPanel"), nullptr) << "the panel takes the options' place";
    // The mark is an object under the chosen clock and is missing from the others, so its
    // existence is the whole check.
    EXPECT_NE(e.find("Canvas/Options/PanelPlayTime/PlayTime0/Mark"), nullptr);
    EXPECT_EQ(e.find("Canvas/Options/PanelPlayTime/PlayTime20/Mark"), nullptr);

    world.sim.tap_object("PlayTime20");
    world.sim.advance_frames(1);
    EXPECT_EQ(GlobalSettings::PlayTimeMinutes, 20);
    // The setting in memory and the stored text are checked apart, since only the stored one lasts
    // until the next start.
    EXPECT_EQ(world.Stored("GlobalSettings.PlayTimeMinutes"), "20");
    EXPECT_EQ(e.find("Canvas/Options/PanelPlayTime"), nullptr);
    EXPECT_NE(e.find("Canvas/Options/GameScrollPanel"), nullptr);
    EXPECT_EQ(picture(), "clock_20");

    // Opening the panel a second time shows that the mark follows the current setting and is not
    // fixed to the first clock.
    world.sim.tap_object("PlayTimeButton");
    world.sim.advance_frames(1);
    EXPECT_EQ(e.find("Canvas/Options/PanelPlayTime/PlayTime0/Mark"), nullptr);
    EXPECT_NE(e.find("Canvas/Options/PanelPlayTime/PlayTime20/Mark"), nullptr);
}

}  // namespace
}  // namespace tapland
