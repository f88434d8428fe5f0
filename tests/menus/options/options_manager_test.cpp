/*
 * These tests check how OptionsManager keeps the two switches and the stored sound and music
 * settings in step, and how it swaps the language panel with the content. Build places the
 * switches without notifying and runs one frame, in which the manager takes their states from the
 * settings. After that a moved switch writes its setting and publishes an event, and only an event
 * marked as coming from a settings load moves the switches.
 */
#include "menus/options/options_manager.h"

#include <gtest/gtest.h>

#include "options_fixture.h"

namespace {

using options_test::OptionsTest;
using tapland::OptionsManager;

TEST_F(OptionsTest, FirstFrameSetsTheSwitchesFromTheSettingsAndAMismatchIsStoredOnce) {
    GlobalSettings::SoundOn = true;
    GlobalSettings::MusicOn = false;
    // The sounds switch already agrees; the music switch does not, so its listener reports once.
    Build({}, /*soundsInScene=*/true, /*musicInScene=*/true);
    EXPECT_TRUE(sounds->is_on());
    EXPECT_FALSE(music->is_on());
    EXPECT_FALSE(GlobalSettings::MusicOn);
    EXPECT_EQ(watcher.seen, std::vector<bool>{false});
}

TEST_F(OptionsTest, EachSwitchStoresItsStateAndPublishesOneChange) {
    struct Case {
        const char* name;
        bool isMusic;
        bool* setting;
        // The setting that belongs to the other switch, which must keep its value.
        bool* other;
    };
    const Case cases[] = {
        {"music", true, &GlobalSettings::MusicOn, &GlobalSettings::SoundOn},
        {"sounds", false, &GlobalSettings::SoundOn, &GlobalSettings::MusicOn},
    };
    Build();
    // Switches and settings are all on here, so the first frame has nothing to correct and nothing
    // to report.
    ASSERT_TRUE(watcher.seen.empty());
    for (const Case& c : cases) {
        engine::Toggle* toggle = c.isMusic ? music : sounds;
        watcher.seen.clear();
        // Unlike set_is_on_without_notify, this call runs the listeners, as a user's tap would.
        toggle->set_is_on(false);
        EXPECT_FALSE(*c.setting) << c.name;
        EXPECT_TRUE(*c.other) << c.name;
        EXPECT_EQ(watcher.seen, std::vector<bool>{false}) << c.name;
        *c.other = true;
        toggle->set_is_on(true);
        EXPECT_TRUE(*c.setting) << c.name;
    }
}

TEST_F(OptionsTest, OnlyASettingsLoadMovesTheSwitches) {
    GlobalSettings::SoundOn = true;
    GlobalSettings::MusicOn = true;
    Build();
    auto& hub = Events::EventAggregator::Instance();

    GlobalSettings::SoundOn = false;
    GlobalSettings::MusicOn = false;
    hub.PublishEvent(Events::GlobalSettingsChanged(false));  // a user's or remote change: switches stay
    EXPECT_TRUE(sounds->is_on());
    EXPECT_TRUE(music->is_on());

    hub.PublishEvent(Events::GlobalSettingsChanged(true));
    EXPECT_FALSE(sounds->is_on());
    EXPECT_FALSE(music->is_on());
    // Moving the switches runs through the same settings they were read from, so both values must
    // still be false afterwards.
    EXPECT_FALSE(GlobalSettings::SoundOn);
    EXPECT_FALSE(GlobalSettings::MusicOn);
}

TEST_F(OptionsTest, ThePanelReplacesTheContentAndBack) {
    // The manager's two switch fields stay unset here, and swapping the panels has to work without
    // them.
    Build({}, true, true, /*withToggles=*/false);
    engine::SceneObject& content = *manager->GameScrollPanel.get();
    manager->ShowPanelLanguage();
    EXPECT_TRUE(panel->active_self());
    EXPECT_FALSE(content.active_self());
    manager->HidePanelLanguage();
    EXPECT_FALSE(panel->active_self());
    EXPECT_TRUE(content.active_self());
    EXPECT_TRUE(watcher.seen.empty());
}

TEST_F(OptionsTest, SwitchesThatOutliveTheManagerChangeNothing) {
    GlobalSettings::MusicOn = true;
    Build();
    sim.engine().destroy(*manager);
    // The destroyed component is gone only after a frame, which the next line confirms before the
    // switch is moved.
    sim.advance_frames(1);
    ASSERT_EQ(root->get_component<OptionsManager>(), nullptr);
    // The switch lives on a child of the content and so survives the manager. Its listener must no
    // longer store or publish anything.
    music->set_is_on(false);
    EXPECT_TRUE(GlobalSettings::MusicOn);
    EXPECT_TRUE(watcher.seen.empty());
}

}  // namespace
