#pragma once
// The background music: one component for the whole run, fading down in game scenes and up elsewhere.

#include "engine/async/task.h"
#include "engine/base/ref.h"
#include "engine/content/asset_ref.h"
#include "engine/scene/component.h"

#include "core/events/event_aggregator.h"
#include "core/events/game_scene_being_changed.h"
#include "core/events/global_settings_changed.h"
#include "core/events/subscriber.h"

namespace engine {
class AudioSource;
}

namespace tapland {

// Made in the first scene that holds it and kept across loads; copies in later scenes remove
// themselves. The music plays on the object's AudioSource (clip and looping set in the scene); list
// AudioManager before that source, so a copy silences it before it could start playing.
class AudioManager : public engine::Component,
                     public Events::ISubscriber<Events::GlobalSettingsChanged>,
                     public Events::ISubscriber<Events::GameSceneBeingChanged> {
public:
    AudioManager() : _eventAggregator(&Events::EventAggregator::Instance()) {}

    // Music volume in game scenes and elsewhere; volume change per frame while fading.
    float minVolume = 0.02f;
    float maxVolume = 0.4f;
    float volumeChangeSpeed = 0.005f;
    // Where the fade is heading.
    float setpointVolume = 0.4f;
    // The music's volume when the last scene change began.
    float currentVolume = 0.4f;
    engine::Ref<engine::AudioSource> audioSource;
    // Music for game scenes; empty: the menu music only fades.
    engine::ClipRef SecondAudioClip;

    // The live music component, or null.
    static AudioManager* Instance() { return instance.get(); }

    // Mute and the global pause follow SoundOn and MusicOn.
    void OnEventHandler(const Events::GlobalSettingsChanged& e) override;
    // Fades for the new scene and swaps to the second clip in game scenes.
    void OnEventHandler(const Events::GameSceneBeingChanged& e) override;

    // The menu music kept while the second clip plays.
    const engine::ClipRef& MainAudioClip() const { return _mainAudioClip; }

    // Bedtime: the music fades down, then the lullaby plays at `volume` and stays through scene changes
    // until StopLullaby, which brings back the music of the scene on show.
    void PlayLullaby(const engine::ClipRef& lullaby, float volume);
    void StopLullaby(bool isGameScene);
    bool IsLullabyPlaying() const { return !_lullaby.empty(); }

    // Steps of the wait for the fade-down before the clip swap.
    static constexpr int FadeCheckIntervalInMs = 100;

protected:
    void on_created() override;
    void on_first_frame() override;
    void on_frame() override;
    void on_destroyed() override;

private:
    engine::Task<> GameSceneBeingChangedAsync(bool isGameScene);
    engine::Task<> LullabyAsync();
    // Steps the setpoint down and waits, every FadeCheckIntervalInMs, until the music is nearly silent;
    // false when a newer change took over meanwhile.
    engine::Task<bool> FadeOut(int change);
    // The music source, taken on demand: settings may arrive before the first frame.
    engine::AudioSource* Source();
    float MusicVolume();

    Events::IEventAggregator* _eventAggregator;
    inline static engine::Ref<AudioManager> instance;
    engine::ClipRef _mainAudioClip;
    // Counts scene changes, so a handler still waiting for the fade gives way to a newer change.
    int _sceneChanges = 0;
    engine::ClipRef _lullaby;
    float _lullabyVolume = 0;
};

}  // namespace tapland
