/*
 * Checks the background music: its fades between menu and game volume, the swap to a second clip,
 * the sound settings and the single surviving manager. MakeMusic builds the manager with its audio
 * source, and one frame starts the music. ChangeScene publishes the event that a scene switch
 * would send, and the manager reacts to it within that call by choosing a new target volume. The
 * volume then moves by 0.005 a frame, so the tests count 20 ms frames to know where a fade stands.
 */
#include "kit/sound/audio_manager.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"

#include "../talk/creature_fixture.h"

namespace tapland::testing {
namespace {

class AudioManagerTest : public CreatureFixture {
protected:
    AudioManagerTest() {
        AddClip("Sounds/menu_tune", 30);
        AddClip("Sounds/game_tune", 30);
    }

    // The music object as a scene holds it: the manager first, then its looping source.
    AudioManager& MakeMusic(const char* secondClip = "") {
        engine::SceneObject* object = nullptr;
        AudioManager* manager = nullptr;
        {
            // Creation hooks are held back while the pause lives. The manager is added before its
            // source, so without the pause its hook could run before the source and the clip names
            // are there.
            engine::Engine::BuildPause pause(engine());
            object = &sim.make_object("Music");
            manager = &object->add_component<AudioManager>();
            manager->SecondAudioClip = {secondClip};
            auto& source = object->add_component<engine::AudioSource>();
            source.set_clip("Sounds/menu_tune");
            source.set_loop(true);
            source.set_volume(0.4f);
            // The source does not start by itself, so a sound in the trace comes from the
            // manager's own start.
            source.set_play_on_awake(false);
        }
        // Must come after the block above, which ends the pause once the object is complete.
        engine().wake(*object);
        return *manager;
    }

    float Volume(AudioManager& m) { return m.audioSource->volume(); }

    void ChangeScene(const char* to, const char* from) {
        Events::EventAggregator::Instance().PublishEvent(Events::GameSceneBeingChanged(to, from));
    }
};

TEST_F(AudioManagerTest, FadesDownForGameScenesAndSettlesWithinOneStep) {
    AudioManager& music = MakeMusic();
    sim.advance_frames(1);
    ChangeScene("GameScene2", "SceneSelector");
    EXPECT_FLOAT_EQ(music.setpointVolume, 0.02f);
    EXPECT_FLOAT_EQ(music.currentVolume, 0.4f);
    // 70 steps of 0.005 take 0.35 off the starting 0.4.
    sim.advance_frames(70);
    EXPECT_NEAR(Volume(music), 0.05f, 1e-4);
    // Only 0.03 is left, about 6 steps, so the remaining frames show that the volume settles and
    // does not swing away. It may rest up to one step from the target, hence the tolerance.
    sim.advance_frames(200);
    EXPECT_NEAR(Volume(music), 0.02f, 0.005f + 1e-4);

    ChangeScene("Menu", "GameScene2");
    EXPECT_FLOAT_EQ(music.setpointVolume, 0.4f);
    sim.advance_frames(200);
    EXPECT_NEAR(Volume(music), 0.4f, 0.005f + 1e-4);
    EXPECT_EQ(sim.trace_of("sound").size(), 1u);  // no second clip: the music only fades
}

TEST_F(AudioManagerTest, SecondClipStartsOnceTheMusicIsQuietAndMenuClipComesBack) {
    AudioManager& music = MakeMusic("Sounds/game_tune");
    sim.advance_frames(1);
    const std::int64_t entered = sim.now_ms();
    ChangeScene("GameScene2", "SceneSelector");
    // 0.005 a frame from 0.4: at most 0.06 after 68 frames (1360 ms); checked every 100 ms.
    sim.advance_ms(1300);
    EXPECT_EQ(music.audioSource->clip().name, "Sounds/menu_tune");
    sim.advance_ms(100);
    EXPECT_EQ(music.audioSource->clip().name, "Sounds/game_tune");
    // Starting 1 ms after the scene change leaves out the first start of the menu music. The quiet
    // level is reached at 1360 ms and noticed by the check at 1400.
    EXPECT_EQ(Timeline(entered + 1),
              (std::vector<std::string>{std::to_string(entered + 1400) + " sound Sounds/game_tune"}));
    // While the game clip plays, the manager keeps the menu clip here for the return; the way back
    // empties it again.
    EXPECT_EQ(music.MainAudioClip().name, "Sounds/menu_tune");
    sim.advance_frames(100);
    EXPECT_NEAR(Volume(music), 0.02f, 0.005f + 1e-4);

    const std::int64_t left = sim.now_ms();
    ChangeScene("SceneSelector", "GameScene2");
    // The way back does not wait for a fade: the menu clip starts at the moment of the event, and
    // only the volume climbs slowly.
    EXPECT_EQ(Timeline(left), (std::vector<std::string>{std::to_string(left) + " sound Sounds/menu_tune"}));
    EXPECT_TRUE(music.MainAudioClip().empty());
    sim.advance_frames(100);
    EXPECT_NEAR(Volume(music), 0.4f, 0.005f + 1e-4);
}

TEST_F(AudioManagerTest, GameToGameKeepsTheMenuClipForTheWayBack) {
    AudioManager& music = MakeMusic("Sounds/game_tune");
    sim.advance_frames(1);
    ChangeScene("GameScene2", "SceneSelector");
    // Long enough for the swap at 1400 ms. The next change therefore starts from the game clip,
    // which must not overwrite the stored menu clip.
    sim.advance_ms(2000);
    ChangeScene("GameScene3", "GameScene2");
    sim.advance_ms(200);
    EXPECT_EQ(music.MainAudioClip().name, "Sounds/menu_tune");
    ChangeScene("Menu", "GameScene3");
    EXPECT_EQ(music.audioSource->clip().name, "Sounds/menu_tune");
}

TEST_F(AudioManagerTest, NewerSceneChangeReplacesAWaitingOne) {
    AudioManager& music = MakeMusic("Sounds/game_tune");
    sim.advance_frames(1);
    ChangeScene("GameScene2", "SceneSelector");
    // After 10 frames the volume is about 0.35, so the swap to the game clip is still waiting when
    // the next change arrives.
    sim.advance_ms(200);
    ChangeScene("SceneSelector", "GameScene2");  // back before the fade ended
    // Runs past the time at which the first change would have swapped the clip, to show that its
    // wait was dropped.
    sim.advance_ms(3000);
    EXPECT_EQ(music.audioSource->clip().name, "Sounds/menu_tune");
    EXPECT_NEAR(Volume(music), 0.4f, 0.005f + 1e-4);
}

struct SwitchCase {
    bool soundOn, musicOn;
    bool muted, paused;
};

TEST_F(AudioManagerTest, SettingsMuteTheMusicAndPauseAllSound) {
    AudioManager& music = MakeMusic();
    sim.advance_frames(1);
    // Either switch turned off mutes the music, but only SoundOn pauses all audio. The last row
    // repeats the first to show that both effects are undone.
    for (const SwitchCase& c : {SwitchCase{true, true, false, false}, SwitchCase{true, false, true, false},
                                SwitchCase{false, true, true, true}, SwitchCase{false, false, true, true},
                                SwitchCase{true, true, false, false}}) {
        SCOPED_TRACE(std::string("SoundOn ") + (c.soundOn ? "on" : "off") + ", MusicOn " +
                     (c.musicOn ? "on" : "off"));
        GlobalSettings::SoundOn = c.soundOn;
        GlobalSettings::MusicOn = c.musicOn;
        Events::EventAggregator::Instance().PublishEvent(Events::GlobalSettingsChanged(false));
        EXPECT_EQ(music.audioSource->mute(), c.muted);
        EXPECT_EQ(engine().audio().paused(), c.paused);
    }
}

TEST_F(AudioManagerTest, FirstManagerSurvivesLoadsAndLaterCopiesRemoveThemselves) {
    AudioManager& music = MakeMusic();
    sim.advance_frames(1);
    EXPECT_EQ(AudioManager::Instance(), &music);
    EXPECT_EQ(&music.object().scene(), &engine().persistent_scene());

    MakeMusic();
    // Gives the second manager time to find the first one and remove its own object.
    sim.advance_frames(2);
    EXPECT_EQ(AudioManager::Instance(), &music);
    EXPECT_EQ(sim.trace_of("sound").size(), 1u);  // the music did not restart
    int copies = 0;
    engine().for_each_object([&](engine::SceneObject& o) { copies += o.name() == "Music" ? 1 : 0; });
    EXPECT_EQ(copies, 1);
}

}  // namespace
}  // namespace tapland::testing
