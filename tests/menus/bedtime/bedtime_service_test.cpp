// Bedtime on the virtual clock: the play time counts in game scenes only, night falls at the limit, the
// world winds down for a minute, then the good-night screen holds until a grown-up passes the gate.

#include "menus/bedtime/bedtime_service.h"

#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/graphics/animator.h"
#include "engine/graphics/animator_system.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_hit.h"
#include "engine/ui/ui_text.h"

#include "app/process_state.h"
#include "core/events/event_aggregator.h"
#include "core/events/global_settings_changed.h"
#include "core/global_settings.h"
#include "core/moment_text.h"
#include "menus/calculator_manager.h"

#include "bedtime_fixture.h"
#include "kit/sound/audio_manager.h"

namespace tapland {
namespace {

using testing::BedtimeOptions;
using testing::BedtimeWorld;
using Phase = BedtimeService::Phase;

// The engine counts time in microseconds, while advance_ms takes milliseconds, so the same minute
// appears below as 60'000 there and as Minute in the expectations.
constexpr engine::Micros Minute = 60'000'000;

// The play adds up in pieces: 4 minutes in the first game scene, none in the selector, 1 in the
// next game scene, none while hidden, then 5 more to reach the limit of 10.
TEST(Bedtime, PlayTimeCountsInGameScenesAcrossChangesButNotElsewhereOrWhileHidden) {
    BedtimeWorld world(10);
    world.Enter("GameScene9");
    world.sim.advance_ms(4 * 60'000);
    EXPECT_EQ(world.Service().PlayedMicros(), 4 * Minute);

    // Enter replaces the scene but keeps the engine, so the count has to live through the change
    // of scene.
    world.Enter("SceneSelector");
    world.sim.advance_ms(2 * 60'000);
    EXPECT_EQ(world.Service().PlayedMicros(), 4 * Minute) << "the selector is not play";

    world.Enter("GameScene8");
    world.sim.advance_ms(60'000);
    EXPECT_EQ(world.Service().PlayedMicros(), 5 * Minute) << "the count goes on in the next game scene";

    world.sim.engine().set_hidden(true);
    world.sim.advance_ms(3 * 60'000);
    EXPECT_EQ(world.Service().PlayedMicros(), 5 * Minute) << "a minimised window or hidden page is no play";
    world.sim.engine().set_hidden(false);

    // This stops one frame of 100 ms short of the limit. The single frame that follows completes
    // the ten minutes and must be the one that brings the night.
    world.sim.advance_ms(5 * 60'000 - 100);
    EXPECT_EQ(world.Service().CurrentPhase(), Phase::Playing);
    EXPECT_EQ(world.AnalyticsEvents("Bedtime_Reached"), 0);
    world.sim.advance_frames(1);
    EXPECT_EQ(world.Service().CurrentPhase(), Phase::WindingDown) << "night at ten minutes of play";
    EXPECT_EQ(world.AnalyticsEvents("Bedtime_Reached"), 1);
}

TEST(Bedtime, WithoutAPlayTimeTheDayNeverEnds) {
    // With zero the world stores no play time at all, so this is the state of a player who has
    // never chosen one.
    BedtimeWorld world(0);
    world.Enter("GameScene9");
    world.sim.advance_ms(40 * 60'000);
    EXPECT_EQ(world.Service().CurrentPhase(), Phase::Playing);
    // The count stays at zero and does not merely go without a limit, so a limit chosen later
    // would not find forty minutes already used up.
    EXPECT_EQ(world.Service().PlayedMicros(), 0);
}

TEST(Bedtime, NightFallsAndTheWorldWindsDownForAMinuteBeforeTheGoodNightScreen) {
    BedtimeWorld world(10);
    world.Enter("GameScene9");
    engine::Engine& e = world.sim.engine();
    // The probe stands for the things in a game scene: its animator shows the slowed time and its
    // audio source the lowered effects.
    auto& probe = e.active_scene().create_object("Probe");
    auto& animator = probe.add_component<engine::Animator>();
    animator.set_controller({"Pulse"});
    auto& source = probe.add_component<engine::AudioSource>();
    // Without this the source could start by itself, and the last sound in the trace might not be
    // the click played below.
    source.set_play_on_awake(false);
    world.PlayUntilNight();
    // Exact equality works because a frame is exactly 0.1 s: ten minutes are 6000 frames, and
    // PlayUntilNight stops on the frame that changes the phase.
    ASSERT_EQ(world.Service().PlayedMicros(), 10 * Minute);

    // The sun sets and the moon rises as the sun's swipe does.
    world.sim.advance_ms(3500);
    ASSERT_NE(world.Sun(), nullptr);
    EXPECT_FALSE(world.Sun()->IsUp);
    EXPECT_TRUE(world.Moon()->IsUp);
    // A swipe of the moon does not bring the day back.
    world.Moon()->Down().detach();
    world.sim.advance_ms(3500);
    EXPECT_TRUE(world.Moon()->IsUp);
    EXPECT_FALSE(world.Sun()->IsUp);

    // Taps answer at half volume; the music keeps its own level.
    source.play_one_shot("Sounds/click", 0.8f);
    const auto sounds = world.sim.trace_of("sound");
    ASSERT_FALSE(sounds.empty());
    // The source asks for 0.8 and the night halves it, giving 0.4. The music belongs to another
    // voice group, whose level stays at 1.
    EXPECT_DOUBLE_EQ(sounds.back()["volume"].get<double>(), 0.4);
    EXPECT_FLOAT_EQ(e.audio().group_volume(engine::VoiceGroup::Music), 1.0f);

    // Animators run at half speed.
    animator.play("Loop");
    world.sim.advance_ms(1000);
    // One second at half speed moves the state by 0.5 s. The tolerance covers one frame, which is
    // worth 0.1 × 0.5 = 0.05 s.
    EXPECT_NEAR(animator.state_time(), 0.5, 0.051);

    // The music has faded into the lullaby, low.
    world.sim.advance_ms(30'000);
    AudioManager* music = AudioManager::Instance();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->audioSource->clip().name, "Sounds/lullaby");
    EXPECT_NEAR(music->audioSource->volume(), 0.12, 0.006);

    // One minute after nightfall, and not a frame before, the good-night screen covers the game.
    while (world.Service().WindDownMicros() < Minute - 100'000) world.sim.advance_frames(1);
    EXPECT_EQ(world.Service().Screen(), nullptr);
    EXPECT_FALSE(GlobalSettings::IsGoodNightShown);
    world.sim.advance_frames(1);
    EXPECT_EQ(world.Service().CurrentPhase(), Phase::GoodNight);
    ASSERT_NE(world.Service().Screen(), nullptr);
    EXPECT_TRUE(GlobalSettings::IsGoodNightShown);
    // No frame runs between the change of phase and this line, so the virtual wall clock still
    // shows the moment that was stored.
    EXPECT_EQ(world.Stored("GlobalSettings.GoodNightAt"), MomentText::Format(e.wall_now()));
    // Asking what lies on top in the middle of the screen shows that a touch there meets the
    // good-night screen and not the game below it.
    const engine::SceneObject* top = engine::ui_top_at(e.screen_size() * 0.5f);
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(top->path().starts_with("GoodNight")) << top->path();
    EXPECT_FLOAT_EQ(e.audio().group_volume(engine::VoiceGroup::Effects), 0.0f) << "the game under it sleeps";
}

TEST(Bedtime, AGrownUpsNewChoiceDuringTheWindDownLiftsTheNight) {
    BedtimeWorld world(10);
    world.Enter("GameScene9");
    world.PlayUntilNight();
    world.sim.advance_ms(5000);
    // The setting is changed before the event is published, so that a listener reading it in its
    // handler already sees the new value.
    GlobalSettings::PlayTimeMinutes = 0;
    Events::EventAggregator::Instance().PublishEvent(Events::GlobalSettingsChanged(false));
    world.sim.advance_frames(2);
    EXPECT_EQ(world.Service().CurrentPhase(), Phase::Playing);
    EXPECT_FLOAT_EQ(world.sim.engine().animations().time_scale(), 1.0f);
    // Five seconds of the wind-down had passed. Another sixty go beyond the point where the
    // good-night screen would have come, so its absence proves that the countdown was dropped.
    world.sim.advance_ms(60'000);
    EXPECT_EQ(world.Service().Screen(), nullptr);
    EXPECT_TRUE(world.Sun()->IsUp) << "day again";
}

TEST(Bedtime, BackDoesNothingOnTheGoodNightScreen) {
    BedtimeWorld world(10);
    world.Enter("GameScene9");
    world.PlayUntilGoodNight();
    world.sim.advance_frames(2);
    world.sim.press_back();
    world.sim.advance_ms(3000);
    EXPECT_EQ(world.sim.engine().active_scene().name(), "GameScene9");
    EXPECT_NE(world.Service().Screen(), nullptr);
    // The test for an empty trace has to come first, since there is no last entry to look at in an
    // empty one.
    EXPECT_TRUE(world.sim.trace_of("scene").empty() ||
                world.sim.trace_of("scene").back().value("name", "") == "GameScene9");
}

// Opens the gate on the good-night screen and presses an answer: the right one or a wrong one.
void AnswerTheGate(BedtimeWorld& world, bool right) {
    // The tap goes through the touch input as a finger's would, so the button must be visible and
    // reachable for the helper to work.
    world.sim.tap_object("GrownUpsButton");
    world.sim.advance_frames(1);
    auto* gate = world.Service().Screen()->get_component_in_children<CalculatorManager>();
    // A failed ASSERT here leaves only this helper, not the test that called it, so the caller
    // goes on and may report further failures.
    ASSERT_NE(gate, nullptr) << "the gate opens";
    const std::string good = gate->SelectedSet().GoodAnswer;
    for (const auto& ref : gate->Buttons) {
        engine::Button* button = ref.get();
        ASSERT_NE(button, nullptr);
        auto* label = button->transform().find("Label")->object().get_component<engine::UiText>();
        // One comparison serves both wishes. With right set it matches the button that carries the
        // good answer; without it, the first button that carries another one. For a good answer of
        // 7 and labels 5 and 7, a wrong answer presses 5.
        if ((label->text() == good) == right) {
            world.sim.tap_object(button->object().name());
            world.sim.advance_frames(1);
            return;
        }
    }
    // Reached only when the loop found no button of the wanted kind, which would otherwise pass as
    // a gate answered.
    FAIL() << "no such answer";
}

TEST(Bedtime, AWrongAnswerAtTheGateLeavesTheGoodNight) {
    BedtimeWorld world(10);
    world.Enter("GameScene9");
    world.PlayUntilGoodNight();
    world.sim.advance_frames(2);
    AnswerTheGate(world, false);
    engine::SceneObject* screen = world.Service().Screen();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->transform().find("Calculator")->object().active_self())
        << "any answer closes the gate";
    // A wrong answer closes the gate just as the right one does. The difference lies in the
    // choices, which stay hidden, so the child is back at the plain good-night screen.
    EXPECT_FALSE(screen->transform().find("Choices")->object().active_self());
    EXPECT_EQ(world.Service().CurrentPhase(), Phase::GoodNight);
}

enum class Choice { AnotherPeriod, Menu };

// Both ways out share one test, because the night must be lifted alike in each. Only what follows,
// more play or the menu, differs.
class BedtimeGate : public ::testing::TestWithParam<Choice> {};

TEST_P(BedtimeGate, TheRightAnswerOffersAnotherPeriodOrTheMenu) {
    BedtimeWorld world(10);
    world.Enter("GameScene9");
    world.PlayUntilGoodNight();
    world.sim.advance_frames(2);
    AnswerTheGate(world, true);
    ASSERT_TRUE(world.Service().Screen()->transform().find("Choices")->object().active_self());

    engine::Engine& e = world.sim.engine();
    const bool again = GetParam() == Choice::AnotherPeriod;
    world.sim.tap_object(again ? "AnotherPeriod" : "BackToMenu");
    world.sim.advance_frames(2);
    EXPECT_EQ(world.Service().CurrentPhase(), Phase::Playing);
    EXPECT_EQ(world.Service().Screen(), nullptr);
    EXPECT_FALSE(GlobalSettings::IsGoodNightShown);
    EXPECT_EQ(world.Stored("GlobalSettings.GoodNightAt"), "") << "lifted: no good night to come back to";
    EXPECT_FLOAT_EQ(e.animations().time_scale(), 1.0f);
    EXPECT_FLOAT_EQ(e.audio().group_volume(engine::VoiceGroup::Effects), 1.0f);
    EXPECT_FALSE(AudioManager::Instance()->IsLullabyPlaying());
    // Only another period counts as an extension. Going back to the menu lifts the night too but
    // must not be reported as one.
    EXPECT_EQ(world.AnalyticsEvents("Bedtime_Extended"), again ? 1 : 0);

    if (again) {
        // Day comes back, and another ten minutes are counted from nothing.
        world.sim.advance_ms(4000);
        EXPECT_TRUE(world.Sun()->IsUp);
        EXPECT_FALSE(world.Moon()->IsUp);
        EXPECT_EQ(AudioManager::Instance()->audioSource->clip().name, "Sounds/game_tune");
        // Together with the 4 s above this makes 599.7 s. The 0.3 s left out make room for the
        // frames spent since the button was tapped, so the new period is nearly full but not yet
        // over.
        world.sim.advance_ms(10 * 60'000 - 4000 - 300);
        EXPECT_EQ(world.Service().CurrentPhase(), Phase::Playing);
        world.PlayUntilNight();
        // One event belongs to the first night and one to this second one, so the report is made
        // once for each period.
        EXPECT_EQ(world.AnalyticsEvents("Bedtime_Reached"), 2);
    } else {
        world.sim.advance_ms(1000);
        EXPECT_EQ(e.active_scene().name(), "Menu");
    }
}

INSTANTIATE_TEST_SUITE_P(Choices, BedtimeGate, ::testing::Values(Choice::AnotherPeriod, Choice::Menu),
                         [](const auto& info) {
                             // GoogleTest builds the test's name from this text, which must be
                             // unique within the suite and hold no spaces or other signs.
                             return info.param == Choice::Menu ? "Menu" : "AnotherPeriod";
                         });

// One start of the program: how long ago the good night was stored, and whether the start must
// open on it.
struct Restart {
    const char* name;
    int goodNightMinutesAgo;  // negative: the stored moment lies ahead, the clock was set back
    bool opensOnGoodNight;
};

class BedtimeRestart : public ::testing::TestWithParam<Restart> {};

TEST_P(BedtimeRestart, AStartSoonAfterTheGoodNightOpensOnIt) {
    const Restart& c = GetParam();
    BedtimeWorld world(20);
    // The moment is stored before the first scene loads, since it is at the start that it is read.
    // With 10 it lies ten minutes before the simulation's fixed start, with -5 five minutes after
    // it.
    world.Store("GlobalSettings.GoodNightAt",
                MomentText::Format(fixed_wall_start() - std::chrono::minutes(c.goodNightMinutesAgo)));
    world.sim.load_scene("Splash");
    world.sim.advance_ms(500);
    EXPECT_EQ(world.Service().Screen() != nullptr, c.opensOnGoodNight);
    EXPECT_EQ(GlobalSettings::IsGoodNightShown, c.opensOnGoodNight);
    // The rest concerns only the starts that show the screen; the others have been checked in full
    // by now.
    if (!c.opensOnGoodNight) return;

    // It stays over the menu the splash leads to, drawn over the menu's own screens, and back does nothing.
    engine::Engine& e = world.sim.engine();
    // The bound of 200 frames, 20 s at ten frames a second, turns a splash that never ends into a
    // failure instead of a hang.
    for (int i = 0; i < 200 && e.active_scene().name() != "Menu"; ++i) world.sim.advance_frames(1);
    ASSERT_EQ(e.active_scene().name(), "Menu");
    world.sim.advance_frames(2);
    ASSERT_NE(world.Service().Screen(), nullptr);
    const engine::SceneObject* top = engine::ui_top_at(e.screen_size() * 0.5f);
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(top->path().starts_with("GoodNight")) << top->path();
    world.sim.press_back();
    world.sim.advance_frames(2);
    EXPECT_EQ(e.find("Canvas/Quit"), nullptr) << "no quit question under the good night";
}

// The values 29 and 31 stand on either side of half an hour, so they pin the limit to within a
// minute. A moment in the future must not count as recent, or a clock set back could hold the
// screen for long.
INSTANTIATE_TEST_SUITE_P(Starts, BedtimeRestart,
                         ::testing::Values(Restart{"TenMinutesLater", 10, true},
                                           Restart{"JustInside", 29, true},
                                           Restart{"HalfAnHourLater", 31, false},
                                           Restart{"ClockSetBack", -5, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Bedtime, OnTheFarmTheCowAnswersAtHalfVolumeOnceNightFalls) {
    BedtimeWorld world(10);
    // This loads the real farm scene instead of one built by Enter, so the cow's own sound path is
    // tested together with the night.
    world.sim.load_scene("GameScene6");
    world.sim.advance_ms(2000);
    auto cowSound = [&world]() -> double {
        // The trace keeps growing, so the length before the tap marks where this tap's sounds
        // begin. Otherwise the night's call would find the moo of the day.
        const std::size_t before = world.sim.trace_of("sound").size();
        world.sim.tap_object("cow");
        world.sim.advance_ms(200);
        const auto sounds = world.sim.trace_of("sound");
        for (std::size_t i = before; i < sounds.size(); ++i)
            if (sounds[i].value("clip", "") == "Sounds/moo") return sounds[i]["volume"].get<double>();
        // No volume is negative, so this value marks a missing moo and fails the check on the
        // day's volume.
        return -1;
    };
    const double day = cowSound();
    ASSERT_GT(day, 0);
    world.PlayUntilNight();
    // Eight seconds let the sun and the moon finish their moves and still lie well within the
    // minute, so the cow can be tapped before the good-night screen covers it.
    world.sim.advance_ms(8000);
    EXPECT_FALSE(world.Sun()->IsUp);
    EXPECT_TRUE(world.Moon()->IsUp);
    // The night's moo is compared with the day's and not with a fixed number, so the cow's own
    // volume may change without touching this test.
    EXPECT_DOUBLE_EQ(cowSound(), day * 0.5);
}

}  // namespace
}  // namespace tapland
