#include "kit/sound/sound_manager.h"

#include "engine/async/waits.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_host.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/base/clock.h"
#include "engine/content/content_host.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_host.h"
#include "engine/scene/scene_object.h"

namespace tapland {

namespace {

// A clip's duration as the game counts it: whole milliseconds, truncated.
std::int64_t LengthInMs(const engine::AudioClip& clip) {
    return static_cast<std::int64_t>(clip.length_seconds * 1000.0);
}

}  // namespace

engine::Task<> SoundManager::PlayOnce(const engine::ClipRef& clip, float volume) {
    engine::ContentHost& engine = engine::current_host<engine::ContentHost>();
    // The guard comes before the clip is looked at, so an empty clip also restarts the stopwatch.
    if (MinimumTimeDurationToReplayInMsec) {
        const engine::Micros now = engine::current_host().clock().now();
        // The stopwatch counts whole milliseconds, as the guard's setting does.
        // NOLINTNEXTLINE(bugprone-integer-division)
        if (_stopWatch && static_cast<float>((now - *_stopWatch) / 1000) < *MinimumTimeDurationToReplayInMsec)
            co_return;
        _stopWatch = now;
    }
    if (clip.empty()) co_return;
    const engine::AudioClip* found = engine::current_host<engine::AudioHost>().audio().find(clip.name);
    if (found == nullptr) co_return;

    engine::SceneObject& sound = engine.active_scene().create_object("sound");
    auto& source = sound.add_component<engine::AudioSource>();
    source.set_volume(volume);
    source.play_one_shot(*found);
    const engine::Ref<engine::SceneObject> held(sound);
    // From here on nothing of this manager is touched: its owner may be gone when the wait ends.
    co_await engine::delay(LengthInMs(*found));
    if (engine::SceneObject* alive = held.get()) engine.destroy_now(*alive);
}

engine::Task<> SoundManager::PlayFewTimes(engine::ClipRef clip, int times) {
    engine::ContentHost& engine = engine::current_host<engine::ContentHost>();
    engine::SceneObject& sound = engine.active_scene().create_object("sound");
    sound.add_component<engine::AudioSource>();
    const engine::Ref<engine::SceneObject> held(sound);
    for (int i = 0; i < times; ++i) {
        // Looked up again each round: the clip table may change while we wait.
        const engine::AudioClip* found =
            clip.empty() ? nullptr : engine::current_host<engine::AudioHost>().audio().find(clip.name);
        engine::SceneObject* alive = held.get();
        if (found == nullptr || alive == nullptr) break;
        if (auto* source = alive->get_component<engine::AudioSource>()) source->play_one_shot(*found);
        co_await engine::delay(LengthInMs(*found));
    }
    if (engine::SceneObject* alive = held.get()) engine::current_host().destroy(*alive);
}

}  // namespace tapland
