/*
 * Builds scene objects from JSON text and checks what reaches the audio source, the mixer and the
 * log. The fixture registers the audio components and adds one clip to the catalogue before a test
 * builds anything. Playback is judged by the recording mixer's list of plays, so no sound has to
 * be heard.
 */
#include "engine/audio/audio_registration.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/recording_mixer.h"
#include "engine/content/component_registry.h"
#include "engine/content/object_data.h"
#include "engine/platform/log_recorder.h"
#include "engine/platform/temp_folder.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"

namespace {

class AudioRegistrationTest : public ::testing::Test {
protected:
    AudioRegistrationTest() {
        engine::register_audio_components(engine_.registry());
        engine_.audio().add({"Music/tune", "/x/tune.ogg", 2.0, 44100, 2});
    }
    engine::SceneObject& build(const char* text) {
        return engine::host_as<engine::ContentHost>(engine_).instantiate(
            engine::parse_object(nlohmann::json::parse(text), "t.json"), {});
    }
    // The cast is unchecked: it relies on the engine's mixer being a RecordingMixer, and with
    // another mixer type the behaviour would be undefined.
    const std::vector<engine::PlayRecord>& plays() {
        return static_cast<engine::RecordingMixer&>(engine_.audio().mixer()).plays();
    }

    engine::Engine engine_;
};

TEST_F(AudioRegistrationTest, SceneFieldsReachTheSource) {
    auto& o = build(R"({"name": "Music", "components": [{"type": "AudioSource", "clip": "Music/tune",
        "volume": 0.25, "mute": true, "loop": true, "playOnAwake": false}]})");
    auto* s = o.get_component<engine::AudioSource>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->clip().name, "Music/tune");
    EXPECT_FLOAT_EQ(s->volume(), 0.25f);
    EXPECT_TRUE(s->mute());
    EXPECT_TRUE(s->loop());
    EXPECT_FALSE(s->play_on_awake());
    EXPECT_TRUE(plays().empty());
}

// With playOnAwake left out the source plays during build(). The record carries 0.5 and the loop
// flag, so the fields must be set before the source wakes.
TEST_F(AudioRegistrationTest, PlayOnAwakeStartsWithTheSceneSetValues) {
    build(R"({"name": "Music", "components": [{"type": "AudioSource", "clip": "Music/tune",
        "volume": 0.5, "loop": true}]})");
    ASSERT_EQ(plays().size(), 1u);
    EXPECT_EQ(plays()[0].clip, "Music/tune");
    EXPECT_FLOAT_EQ(plays()[0].volume, 0.5f);
    EXPECT_TRUE(plays()[0].loop);
}

TEST_F(AudioRegistrationTest, ALoadedCatalogueChecksTheClipsContentNames) {
    tapland::platform_testing::TempFolder folder;
    engine_.log().set_echo(std::nullopt);
    // Attached before the load, so the single error counted below also shows that loading an empty
    // folder reports none.
    tapland::platform_testing::LogRecorder log(engine_.log());
    engine_.audio().load({folder.path()}, engine_.log());
    auto& o = build(R"({"name": "Music", "components": [{"type": "AudioSource", "clip": "Music/nowhere"}]})");
    // An unknown clip name costs one error and leaves the clip empty; the object and its source
    // are still built.
    EXPECT_TRUE(o.get_component<engine::AudioSource>()->clip().empty());
    ASSERT_EQ(log.count(engine::LogLevel::Error), 1);
    EXPECT_NE(log.entries().back().message.find("Music/nowhere"), std::string::npos);
    build(R"({"name": "Music", "components": [{"type": "AudioSource", "clip": "Music/tune"}]})");
    // The count is cumulative: still 1 means the fixture's clip stayed known after the load.
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1);
}

}  // namespace
