// The Voices panel as content builds it inside the options screen, tapped and held through, with a
// WAV file as the microphone on the virtual clock.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_capture.h"
#include "engine/audio/audio_system.h"
#include "engine/content/content_library.h"
#include "engine/content/object_data.h"
#include "engine/graphics/sprite_catalog.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"

#include "core/game_manager.h"
#include "menus/options/options_walk_scene.h"
#include "menus/voices/microphone.h"
#include "menus/voices/voices_panel_controller.h"

#include "support/simulation.h"

#include "kit/talk/voice_recordings.h"
#include "kit/talk/voice_sounds.h"

namespace {

using tapland::VoiceRecordings;
using tapland::VoicesPanelController;

constexpr const char* Panel = "Canvas/Options/PanelVoices";

// A microphone that asks first, answered by the test.
class AskingCapture final : public engine::AudioCapture {
public:
    // The state that start() moves into. Answer() changes the current state later, as a person
    // replying to the prompt would, without counting another start.
    State answer = State::Asking;
    int starts = 0;
    void start() override {
        ++starts;
        state_ = answer;
    }
    void stop() override { state_ = State::Off; }
    State state() const override { return state_; }
    std::string problem() const override { return "the person said no"; }
    int sample_rate() const override { return 0; }
    void take(std::vector<float>&) override {}
    void Answer(State state) { state_ = state; }

private:
    State state_ = State::Off;
};

// Members are destroyed in reverse order, so the fixture lets go of the store before the
// simulation whose audio and log it was given, and the temporary folder goes last.
class VoicesPanelTest : public ::testing::Test {
protected:
    VoicesPanelTest() {
        options_test::AddOptionsWalkScene(sim.engine(), "VoicesWalk");
        // This stands for the generated word. Play has to fall back to it when no recording of
        // "cow" exists, and the tests tell the two apart by the "Talks/" and "Voices/" prefixes.
        sim.engine().audio().add({"Talks/cow_english", "/generated/cow_english.wav", 0.8, 22050, 1});
        store = std::make_shared<VoiceRecordings>(Folder(), sim.engine().audio(), sim.engine().log());
        VoiceRecordings::Use(store);
    }

    std::filesystem::path Folder() const { return temp.path() / "voices"; }
    // The microphone hears this take, from the moment the record button goes down.
    void Hear(const engine::MonoSound& take) {
        // The counter gives every take its own file (mic1.wav, mic2.wav), so a second Hear() in
        // one test does not overwrite the file an earlier capture was opened on.
        const std::filesystem::path file = temp.path() / ("mic" + std::to_string(++mics) + ".wav");
        voice_test::WriteFile(file, engine::encode_wav(take));
        // The capture gets the engine's clock, so advance_ms() decides how much of the take has
        // been heard, not real time.
        tapland::Microphone::Use(std::make_shared<engine::FileCapture>(file.string(), sim.engine().clock()));
    }
    // Opens the options as the gate does, then the Voices panel by its button.
    void Open() {
        // The order matters: the panel lives inside the options, so they must be open before its
        // button can be tapped, and each step gets a frame to take effect. `panel` stays null
        // until this has run and is not refreshed when a test closes and reopens the panel by
        // itself.
        sim.load_scene("VoicesWalk");
        sim.advance_frames(1);
        sim.engine().find("GameManager")->get_component<tapland::GameManager>()->OpenOptions();
        sim.advance_frames(1);
        sim.tap_object("Canvas/Options/GameScrollPanel/VoicesButton");
        sim.advance_frames(1);
        panel = sim.engine().find(Panel)->get_component<VoicesPanelController>();
    }
    engine::SceneObject* At(const std::string& path) {
        return sim.engine().find(std::string(Panel) + "/" + path);
    }
    void Tap(const std::string& path) {
        sim.tap_object(std::string(Panel) + "/" + path);
        sim.advance_frames(1);
    }
    // Holds the record button for `ms`.
    void Record(std::int64_t ms) {
        // The point is worked out once, before the press, so the release lands on the same spot
        // even if the layout changes while recording.
        const engine::Vec2 at = sim.screen_point_of(std::string(Panel) + "/Side/Record");
        sim.touch_down(0, at);
        sim.advance_ms(ms);
        sim.touch_up(0, at);
        sim.advance_frames(1);
    }
    bool Marked(const std::string& card) {
        // A missing mark and one that is switched off both count as unmarked. The card itself must
        // exist, since the result of At() is used without a check.
        engine::Transform* t = At("Grid/" + card)->transform().find("Mark");
        return t && t->object().active_self();
    }
    std::vector<std::string> SoundsPlayed() const {
        std::vector<std::string> clips;
        // Clips are collected in trace order, so back() gives the sound played last.
        for (const auto& line : sim.trace_of("sound")) clips.push_back(line["clip"].get<std::string>());
        return clips;
    }

    voice_test::TempFolder temp{::testing::UnitTest::GetInstance()->current_test_info()->name()};
    tapland::testing::Simulation sim{{.load_content = true}};
    std::shared_ptr<VoiceRecordings> store;
    VoicesPanelController* panel = nullptr;
    int mics = 0;
};

TEST_F(VoicesPanelTest, EveryTalkerOfEveryWorldShowsAsItsPictureInItsWorldsRow) {
    Open();
    ASSERT_NE(panel, nullptr);
    const std::pair<const char*, int> worlds[] = {{"GameScene1", 6}, {"GameScene2", 9}, {"GameScene3", 8},
                                                  {"GameScene4", 7}, {"GameScene5", 9}, {"GameScene6", 9}};
    // The rows add up to 6 + 9 + 8 + 7 + 9 + 9 = 48 talkers, which the panel's flat list must
    // match, so a talker listed without a card in a row also fails.
    std::size_t total = 0;
    for (const auto& [scene, talkers] : worlds) {
        SCOPED_TRACE(scene);
        engine::SceneObject* row = At(std::string("Grid/") + scene);
        ASSERT_NE(row, nullptr);
        // The world's own picture, then its talkers.
        EXPECT_EQ(static_cast<int>(row->transform().child_count()), talkers + 1);
        total += static_cast<std::size_t>(talkers);
    }
    ASSERT_EQ(panel->Talkers().size(), total);
    for (const tapland::Talker& talker : panel->Talkers()) {
        SCOPED_TRACE(talker.object);
        EXPECT_NE(sim.engine().sprites().find(talker.sprite), nullptr);
    }
    auto picture = [&](const std::string& card) {
        return At("Grid/" + card + "/Picture")->get_component<engine::UiImage>()->sprite().name;
    };
    EXPECT_EQ(picture("GameScene6/cow"), "cow");
    EXPECT_EQ(picture("GameScene6/flowers"), "tulip") << "the bubble's own picture of its word";
    EXPECT_EQ(picture("GameScene1/SeaBear"), "bear") << "a talker without a bubble";
}

TEST_F(VoicesPanelTest, ItOpensAndClosesLikeTheLanguagePanelAndBackClosesTheOptions) {
    Open();
    EXPECT_TRUE(At("")->active_in_hierarchy());
    EXPECT_FALSE(sim.engine().find("Canvas/Options/GameScrollPanel"));
    // The panel's own button leads back to the options' scroll panel, while the device's back,
    // pressed further down, must leave the options altogether and show the main canvas.
    Tap("BackButton");
    EXPECT_EQ(sim.engine().find(Panel), nullptr);
    EXPECT_NE(sim.engine().find("Canvas/Options/GameScrollPanel"), nullptr);

    sim.tap_object("Canvas/Options/GameScrollPanel/VoicesButton");
    sim.advance_frames(1);
    ASSERT_NE(sim.engine().find(Panel), nullptr);
    sim.press_back();
    sim.advance_frames(1);
    EXPECT_EQ(sim.engine().find("Canvas/Options"), nullptr);
    EXPECT_NE(sim.engine().find("Canvas/Main"), nullptr);
}

TEST_F(VoicesPanelTest, HoldingRecordKeepsTheWordForEveryTalkerOfIt) {
    Hear(voice_test::Word(0.3, 0.7, 2.0, 0.05f));
    Open();
    Tap("Grid/GameScene3/polarBear");
    // Selected() is an index into Talkers(), so the tap must have chosen a card before this lookup
    // makes sense. The word "polar_bear" differs from the object name "polarBear", and it is the
    // word that names the recording.
    ASSERT_EQ(panel->Talkers()[static_cast<std::size_t>(panel->Selected())].word, "polar_bear");

    const engine::Vec2 at = sim.screen_point_of(std::string(Panel) + "/Side/Record");
    sim.touch_down(0, at);
    sim.advance_ms(500);
    // While it records: the meter hears the word and the ring counts down the three seconds.
    EXPECT_EQ(panel->Take().phase(), tapland::VoiceTake::Phase::Recording);
    EXPECT_EQ(panel->MessageKey(), "voices.speak");
    ASSERT_NE(At("Side/Meter"), nullptr);
    // The fill's right anchor serves as the level. At 500 ms the take is already past its 0.3 s
    // lead-in, so the bar has to stand clearly above zero.
    EXPECT_GT(At("Side/Meter/Fill")->get_component<engine::UiRect>()->anchor_max().x, 0.2f);
    auto dots = [&] {
        int shown = 0;
        for (int k = 0; k < VoicesPanelController::RingDots; ++k)
            shown += At("Side/Ring/Dot" + std::to_string(k)) != nullptr;
        return shown;
    };
    // The expected counts fit a ring of 24 dots: 500 ms of 3000 leaves 24 × 5/6 = 20, and 1500 ms
    // leaves 24 × 1/2 = 12. One dot of slack allows for the frame on which a dot goes out.
    EXPECT_NEAR(dots(), 20, 1) << "a sixth of the time gone";
    sim.advance_ms(1000);
    EXPECT_NEAR(dots(), 12, 1);
    sim.touch_up(0, at);
    sim.advance_frames(1);

    EXPECT_EQ(panel->MessageKey(), "voices.saved");
    EXPECT_EQ(dots(), 0);
    EXPECT_EQ(At("Side/Meter"), nullptr);
    // Word and language form the stem that the file on disk and the clip in the audio system
    // share: polar_bear_english.wav and Voices/polar_bear_english.
    EXPECT_TRUE(std::filesystem::exists(Folder() / "polar_bear_english.wav"));
    EXPECT_TRUE(Marked("GameScene3/polarBear"));
    EXPECT_TRUE(Marked("GameScene3/whiteBearSmall")) << "talkers that share a word share its recording";
    EXPECT_FALSE(Marked("GameScene3/walrus"));
    EXPECT_NE(At("Side/Selected/Mark"), nullptr);
    // The kept word is trimmed of the room around it.
    const engine::AudioClip* clip = sim.engine().audio().find("Voices/polar_bear_english");
    ASSERT_NE(clip, nullptr);
    // The bounds bracket the 0.7 s word. The take ran for about 1.5 s, so an untrimmed clip would
    // be too long, and one that lost part of the word would fall below 0.65.
    EXPECT_LT(clip->length_seconds, 0.9);
    EXPECT_GT(clip->length_seconds, 0.65);
}

TEST_F(VoicesPanelTest, ATakeEndsAtThreeSecondsThoughTheButtonIsStillHeld) {
    // The word lasts 5 s, longer than a take may be, so the limit is what ends this recording and
    // not silence or a release.
    Hear(voice_test::Word(0.2, 5.0, 0.5, 0.05f));
    Open();
    Tap("Grid/GameScene6/cow");
    const engine::Vec2 at = sim.screen_point_of(std::string(Panel) + "/Side/Record");
    sim.touch_down(0, at);
    // The two advances straddle the limit: at 2950 ms the take still runs, at 3050 ms it has been
    // saved with the finger still down.
    sim.advance_ms(2950);
    EXPECT_EQ(panel->Take().phase(), tapland::VoiceTake::Phase::Recording);
    sim.advance_ms(100);
    EXPECT_EQ(panel->MessageKey(), "voices.saved");
    const engine::AudioClip* clip = sim.engine().audio().find("Voices/cow_english");
    ASSERT_NE(clip, nullptr);
    EXPECT_LE(clip->length_seconds, 3.0);
    // Sound begins 0.2 s into the take, so about 2.8 s of the three can be word. The lower bound
    // catches a clip cut well before the limit.
    EXPECT_GT(clip->length_seconds, 2.7);
    // Still holding does not start another take.
    sim.advance_ms(1000);
    EXPECT_EQ(panel->Take().phase(), tapland::VoiceTake::Phase::Idle);
    // The late release belongs to a take that has already ended, so it must neither end nor begin
    // anything.
    sim.touch_up(0, at);
    sim.advance_frames(1);
    EXPECT_EQ(panel->Take().phase(), tapland::VoiceTake::Phase::Idle);
}

TEST_F(VoicesPanelTest, ATakeWithoutAWordIsRefusedWithAFriendlyMessageAndNotKept) {
    struct Case {
        const char* name;
        engine::MonoSound take;
        const char* message;
    };
    const Case cases[] = {
        {"silence", voice_test::Silence(3), "voices.silent"},
        {"a blip", voice_test::Word(0.3, 0.06, 2.0), "voices.too_short"},
        {"a fan", voice_test::Noise(3, 0.02f), "voices.noise"},
    };
    Open();
    Tap("Grid/GameScene6/cow");
    // The panel stays open while Hear() swaps the microphone, so it has to use the current one at
    // each press. The three messages differ, which keeps a message left by the previous case from
    // passing for this one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hear(c.take);
        Record(1500);
        EXPECT_EQ(panel->MessageKey(), c.message);
        EXPECT_EQ(store->Count(), 0);
        EXPECT_FALSE(Marked("GameScene6/cow"));
    }
    EXPECT_FALSE(std::filesystem::exists(Folder() / "cow_english.wav"));
}

TEST_F(VoicesPanelTest, NoMicrophoneOrARefusalSaysSoAndTheGameGoesOn) {
    Open();
    Tap("Grid/GameScene6/cow");
    // This test has set no microphone so far, so the press has nothing to record from and must end
    // in a message.
    Record(500);
    EXPECT_EQ(panel->MessageKey(), "voices.no_microphone");

    // The test shares ownership with Microphone, which lets it answer the prompt and read the
    // counters while the panel uses the same object.
    auto asking = std::make_shared<AskingCapture>();
    tapland::Microphone::Use(asking);
    EXPECT_EQ(asking->starts, 0) << "nobody is asked before record is pressed";
    const engine::Vec2 at = sim.screen_point_of(std::string(Panel) + "/Side/Record");
    sim.touch_down(0, at);
    sim.advance_frames(2);
    // Two frames have passed with the button down, so a count of one also shows that the
    // microphone is started per press and not per frame.
    EXPECT_EQ(asking->starts, 1);
    EXPECT_EQ(panel->MessageKey(), "voices.allow");
    asking->Answer(engine::AudioCapture::State::Refused);
    sim.advance_frames(1);
    EXPECT_EQ(panel->MessageKey(), "voices.refused");
    sim.touch_up(0, at);
    sim.advance_frames(1);

    // Letting go while still asked stops asking for this take.
    asking->answer = engine::AudioCapture::State::Asking;
    // start() puts the state back to Asking, so this press begins with an open question again in
    // place of the refusal before it.
    sim.touch_down(0, at);
    sim.advance_frames(1);
    sim.touch_up(0, at);
    sim.advance_frames(1);
    EXPECT_EQ(panel->MessageKey(), "voices.hold");
    // After start() has set Asking, stop() is the one call left in this sequence that leads to
    // Off, so this proves that the panel released the microphone.
    EXPECT_EQ(asking->state(), engine::AudioCapture::State::Off);

    // The rest of the panel still works.
    Tap("Side/Play");
    EXPECT_EQ(SoundsPlayed().back(), "Talks/cow_english");

    // A microphone let go in the middle of a take (the program ending) is never used after.
    Hear(voice_test::Word(0.3, 0.7, 2.0));
    sim.touch_down(0, at);
    sim.advance_ms(300);
    ASSERT_EQ(panel->Take().phase(), tapland::VoiceTake::Phase::Recording);
    // The microphone goes away while the finger is down and the take is running. The panel has to
    // notice within one frame, drop the take and keep nothing, and the release that follows must
    // not revive it.
    tapland::Microphone::Use(nullptr);
    sim.advance_frames(1);
    EXPECT_EQ(panel->Take().phase(), tapland::VoiceTake::Phase::Idle);
    EXPECT_EQ(panel->MessageKey(), "voices.no_microphone");
    sim.touch_up(0, at);
    sim.advance_frames(1);
    EXPECT_EQ(store->Count(), 0);
}

TEST_F(VoicesPanelTest, DeleteBringsTheGeneratedWordBackAndDeleteAllAsksFirst) {
    Hear(voice_test::Word(0.3, 0.7, 2.0));
    Open();
    Tap("Grid/GameScene6/cow");
    Record(1500);
    Tap("Grid/GameScene6/pig");
    Hear(voice_test::Word(0.3, 0.5, 2.0));
    Record(1500);
    // Recordings are counted per word, so cow and pig make two. Both are needed below: deleting
    // one has to leave the other marked and stored.
    ASSERT_EQ(store->Count(), 2);

    Tap("Grid/GameScene6/cow");
    Tap("Side/Play");
    EXPECT_EQ(SoundsPlayed().back(), "Voices/cow_english");
    Tap("Side/Delete");
    EXPECT_EQ(panel->MessageKey(), "voices.deleted");
    EXPECT_FALSE(Marked("GameScene6/cow"));
    EXPECT_TRUE(Marked("GameScene6/pig"));
    // The same button as before the deletion now has to reach the "Talks/" clip, which shows that
    // the recording hid the generated word and did not replace it.
    Tap("Side/Play");
    EXPECT_EQ(SoundsPlayed().back(), "Talks/cow_english");

    Tap("DeleteAllButton");
    ASSERT_NE(At("Confirm"), nullptr);
    EXPECT_EQ(store->Count(), 1) << "only asked so far";
    // Both answers close the question, but No must leave the remaining pig recording in place, so
    // the count is checked after each.
    Tap("Confirm/Box/No");
    EXPECT_EQ(At("Confirm"), nullptr);
    EXPECT_EQ(store->Count(), 1);
    Tap("DeleteAllButton");
    Tap("Confirm/Box/Yes");
    EXPECT_EQ(At("Confirm"), nullptr);
    EXPECT_EQ(store->Count(), 0);
    EXPECT_EQ(panel->MessageKey(), "voices.all_deleted");
    EXPECT_FALSE(Marked("GameScene6/pig"));
    // is_empty() throws for a path that does not exist, so this also requires the folder itself to
    // outlive the recordings in it.
    EXPECT_TRUE(std::filesystem::is_empty(Folder()));
}

}  // namespace
