// The menu and game scenes as shipped: what each adult button opens, and the child lock in a game scene.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/graphics/camera.h"
#include "engine/platform/lock_task.h"
#include "engine/platform/system_calls.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/ui_text.h"

#include "core/build_settings.h"
#include "core/global_settings.h"
#include "core/user_preferences.h"
#include "menus/lock_task_mode.h"

#include "support/simulation.h"

namespace {

using tapland::testing::Simulation;
using tapland::testing::SimulationOptions;

// Members are built before a constructor body runs, so the run count is saved once the simulation
// exists but before start_in loads any scene. A test therefore begins with start_in, and after
// that every step goes through tap, shown and the sim_ calls, which leave the engine a few frames
// to react.
class ShippedScenesTest : public ::testing::Test {
protected:
    // A family that has played a few times: the rating button shows from the third run.
    ShippedScenesTest() { tapland::UserPreferences::SaveAccessKey("GlobalSettings.RunCntValue", "4"); }

    void start_in(const std::string& scene) {
        sim_.load_scene(scene);
        sim_.advance_frames(2);
    }
    // Presence stands for visibility: the tests rely on find returning nullptr for a screen that
    // is closed, so a path that is misspelt reads as hidden too.
    bool shown(const std::string& path) { return sim_.engine().find(path) != nullptr; }
    // The assertion ends this helper only, not the calling test, so after a missing button the
    // test goes on and may report further failures that follow from the first.
    void tap(const std::string& path) {
        ASSERT_TRUE(shown(path)) << path;
        sim_.tap_object(path);
        sim_.advance_frames(2);
    }
    // A path that is not found gives an empty string. An object that is found must carry a UiText,
    // since the component is used without a check.
    std::string text_of(const std::string& path) {
        engine::SceneObject* o = sim_.engine().find(path);
        return o ? o->get_component<engine::UiText>()->text() : "";
    }
    // The gate's answer buttons: the right one, or any wrong one.
    std::string gate_answer(bool right) {
        // Both addends must be single digits at positions 0 and 2: "3+4=" gives 3 and 4, so the
        // sum is 7. On a question too short for that, at() throws and the test fails there.
        const std::string question = text_of("Canvas/Calculator/Gate/Question");  // "a+b="
        const int sum = (question.at(0) - '0') + (question.at(2) - '0');
        for (int i = 1; i <= 4; ++i) {
            std::string button = "Canvas/Calculator/Gate/Answer" + std::to_string(i);
            // Comparing the match with `right` serves both cases. With a sum of 7 and labels 5, 7,
            // 9, 4, asking for the right answer returns Answer2, and asking for a wrong one
            // returns Answer1, the first label that differs.
            if ((text_of(button + "/Label") == std::to_string(sum)) == right) return button;
        }
        ADD_FAILURE() << "no " << (right ? "right" : "wrong") << " answer for " << question;
        return "";
    }
    // The cast is to a reference, so it throws std::bad_cast if the simulation runs on system
    // calls other than the recording ones.
    engine::RecordingSystemCalls& system() {
        return dynamic_cast<engine::RecordingSystemCalls&>(sim_.engine().system());
    }

    Simulation sim_{SimulationOptions{.load_content = true}};
};

TEST_F(ShippedScenesTest, EveryAdultButtonOfTheMenuStandsBehindTheGate) {
    struct Case {
        const char* button;
        const char* opens;  // a screen, or empty when it opens a page
        std::string url;
    };
    // The menu starts before the table is built because the page urls are copied into it at that
    // moment, with whatever the start of the scene has set in them.
    start_in("Menu");
    const Case cases[] = {{"OptionsButton", "Canvas/Options", ""},
                          {"RateButton", "Canvas/RateUs", ""},
                          {"MoreGames", "", BuildSettings::DeveloperPageUrl},
                          {"OtherGame1", "", GlobalSettings::OurGamesFirstGamePageUrl},
                          {"OtherGame2", "", GlobalSettings::OurGamesSecondGamePageUrl}};
    for (const Case& c : cases) {
        const std::string button = std::string("Canvas/Main/") + c.button;
        // Opened urls pile up across the cases, so each case compares with its own starting count:
        // MoreGames leaves one behind, and OtherGame1 then starts at 1 and must end at 2.
        const std::size_t opened = system().opened_urls().size();

        tap(button);
        ASSERT_TRUE(shown("Canvas/Calculator")) << c.button;
        // The answer is looked up while the gate is open, because its question and labels are read
        // from the scene. The second pass reads them afresh and does not assume the same sum.
        tap(gate_answer(false));
        EXPECT_FALSE(shown("Canvas/Calculator")) << c.button << ": a wrong answer closes the gate";
        EXPECT_EQ(system().opened_urls().size(), opened) << c.button << ": and opens nothing";
        for (const char* screen : {"Canvas/Options", "Canvas/RateUs"})
            EXPECT_FALSE(shown(screen)) << c.button;

        tap(button);
        tap(gate_answer(true));
        EXPECT_FALSE(shown("Canvas/Calculator")) << c.button;
        // An empty `opens` has the terminator as its first character, which is false, so the page
        // cases go to the else branch.
        if (*c.opens) {
            EXPECT_TRUE(shown(c.opens)) << c.button;
            sim_.press_back();
            sim_.advance_frames(2);
            EXPECT_FALSE(shown(c.opens)) << c.button;
        } else {
            // This has to stop the test on failure: only when exactly one url was added is back()
            // the one this button opened.
            ASSERT_EQ(system().opened_urls().size(), opened + 1) << c.button;
            EXPECT_FALSE(c.url.empty());
            EXPECT_EQ(system().opened_urls().back(), c.url) << c.button;
        }
        // The next case taps a button under Canvas/Main, so each case must end with the main
        // screen showing again.
        EXPECT_TRUE(shown("Canvas/Main")) << c.button;
    }
}

TEST_F(ShippedScenesTest, TheRatingFunnelAndTheQuitScreenAnswerTheirButtons) {
    start_in("Menu");
    // The fixture stored 4 and starting the menu counts one more run.
    ASSERT_EQ(GlobalSettings::RunCntValue, 5);
    tap("Canvas/Main/RateButton");
    tap(gate_answer(true));
    tap("Canvas/RateUs/PanelDoYouEnjoy/No");
    tap("Canvas/RateUs/PanelNo/Boring");
    EXPECT_TRUE(shown("Canvas/RateUs/PanelSorry"));
    tap("Canvas/RateUs/PanelSorry/Write");
    ASSERT_FALSE(system().opened_urls().empty());
    EXPECT_EQ(system().opened_urls().back(), "mailto:" + BuildSettings::SupportMailAddress);
    // Back retraces the way in one panel at a time: from PanelSorry to PanelNo, then to
    // PanelDoYouEnjoy. Only the third Back, after the loop, closes the whole screen.
    for (const char* open : {"Canvas/RateUs/PanelNo", "Canvas/RateUs/PanelDoYouEnjoy"}) {
        tap("Canvas/RateUs/Back");
        EXPECT_TRUE(shown(open)) << open;
    }
    tap("Canvas/RateUs/Back");
    EXPECT_FALSE(shown("Canvas/RateUs"));
    EXPECT_TRUE(shown("Canvas/Main"));

    sim_.press_back();
    sim_.advance_frames(2);
    ASSERT_TRUE(shown("Canvas/Quit"));
    EXPECT_FALSE(shown("Canvas/Quit/Panel/RateElement")) << "no rating asked after a short play";
    tap("Canvas/Quit/Panel/ButtonNo");
    EXPECT_FALSE(shown("Canvas/Quit"));
    EXPECT_FALSE(system().quit_requested());
    // ButtonNo closed the quit screen, so it has to be opened again before ButtonYes can be
    // tapped.
    sim_.press_back();
    sim_.advance_frames(2);
    tap("Canvas/Quit/Panel/ButtonYes");
    EXPECT_TRUE(system().quit_requested());
}

TEST_F(ShippedScenesTest, TheLockKeepsTheChildInTheGameSceneUntilAnAdultSlidesItBack) {
    // The test keeps its own share of the platform so that it can ask active() after handing it to
    // LockTaskMode.
    auto platform = std::make_shared<engine::ScriptedLockTask>(engine::LockTaskAnswer::Ok);
    tapland::LockTaskMode::SetPlatform(platform);
    start_in("GameScene1");
    const engine::Vec2 knob = sim_.screen_point_of("LockButton/Knob");
    engine::Camera* camera = sim_.engine().main_camera();
    const engine::Vec2 target =
        camera
            ->world_to_screen(sim_.engine().find("LockButton/TargetContainer/Target")->transform().position())
            .xy();
    // The swipe ends 40 pixels past the target but at the knob's own height, which keeps the slide
    // level and carries the knob fully over the target.
    const engine::Vec2 beyond{target.x + 40, knob.y};

    sim_.swipe(knob, beyond, 0.3);
    sim_.advance_frames(2);
    ASSERT_TRUE(shown("LockButton/Panel")) << "the slide asks first";
    tap("LockButton/Panel/Box/Cancel");
    EXPECT_FALSE(shown("LockButton/Panel"));
    EXPECT_FALSE(GlobalSettings::IsLockActive);

    sim_.swipe(knob, beyond, 0.3);
    sim_.advance_frames(2);
    tap("LockButton/Panel/Box/Confirm");
    EXPECT_TRUE(GlobalSettings::IsLockActive);
    EXPECT_TRUE(platform->active());

    // Neither back nor the home button leaves; the knob shows itself instead.
    sim_.press_back();
    sim_.advance_frames(5);
    tap("Hud/SelectorButton");
    // The wait gives a scene switch time to happen; checked at once, the old scene's name would
    // prove nothing.
    sim_.advance_ms(2500);
    EXPECT_EQ(sim_.engine().active_scene().name(), "GameScene1");
    EXPECT_TRUE(sim_.engine().find("LockButton/Knob") != nullptr);

    // The knob is measured again instead of reusing the first point, since locking may have left
    // it at another place.
    const engine::Vec2 home = sim_.screen_point_of("LockButton/Knob");
    sim_.swipe(home, beyond, 0.3);
    sim_.advance_frames(1);
    EXPECT_FALSE(GlobalSettings::IsLockActive);
    EXPECT_FALSE(platform->active());
    EXPECT_TRUE(shown("LockButton/PanelUnlock"));
    // The unlock panel goes away by itself, with no tap, within 3.1 seconds.
    sim_.advance_ms(3100);
    EXPECT_FALSE(shown("LockButton/PanelUnlock"));

    // The same button was refused under the lock, so reaching the selector now shows that the
    // refusal came from the lock and not from the button.
    tap("Hud/SelectorButton");
    sim_.advance_frames(3);
    EXPECT_EQ(sim_.engine().active_scene().name(), "SceneSelector");
}

}  // namespace
