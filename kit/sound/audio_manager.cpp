#include "kit/sound/audio_manager.h"

#include <vector>

#include "engine/async/waits.h"
#include "engine/audio/audio_host.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/scene/scene_object.h"

#include "core/global_settings.h"
#include "core/scene_survivor.h"

namespace tapland {

void AudioManager::on_created() {
    // The music's sources go where the music goes.
    std::vector<engine::AudioSource*> sources;
    object().get_components(sources);
    std::vector<engine::Component*> parts(sources.begin(), sources.end());
    if (AudioManager* live = instance.get(); live != nullptr && live != this) {
        // A later scene's copy: its sources must not start the music again before they go.
        for (engine::AudioSource* source : sources) {
            source->set_play_on_awake(false);
            source->stop();
        }
        SceneSurvivor::StandDown(*this, parts);
        return;
    }
    _eventAggregator->SubscribeEvent(static_cast<Events::ISubscriber<Events::GlobalSettingsChanged>*>(this));
    // The music keeps its level when the sound effects are turned down.
    for (engine::AudioSource* source : sources) source->set_group(engine::VoiceGroup::Music);
    instance = this;
    SceneSurvivor::Keep(*this, parts);
}

void AudioManager::on_destroyed() {
    if (instance.get() == this) instance.reset();
}

engine::AudioSource* AudioManager::Source() {
    if (!audioSource) audioSource = object().get_component<engine::AudioSource>();
    return audioSource.get();
}

float AudioManager::MusicVolume() {
    engine::AudioSource* source = Source();
    return source ? source->volume() : 0.0f;
}

void AudioManager::on_first_frame() {
    if (instance.get() != this) return;  // a copy waiting for its end-of-frame removal
    // A source that started on its own when enabled keeps playing rather than restarting.
    if (engine::AudioSource* source = Source(); source != nullptr && !source->is_playing()) source->play();
}

void AudioManager::on_frame() {
    engine::AudioSource* source = audioSource.get();
    if (source == nullptr || instance.get() != this) return;
    float volume = source->volume();
    if (volume > setpointVolume) volume -= volumeChangeSpeed;
    if (volume < setpointVolume) volume += volumeChangeSpeed;
    if (volume != source->volume()) source->set_volume(volume);
}

void AudioManager::OnEventHandler(const Events::GlobalSettingsChanged& /*e*/) {
    if (engine::AudioSource* source = Source())
        source->set_mute(!GlobalSettings::MusicOn || !GlobalSettings::SoundOn);
    engine::audio_host(*this).audio().set_paused(!GlobalSettings::SoundOn);
}

void AudioManager::OnEventHandler(const Events::GameSceneBeingChanged& e) {
    GameSceneBeingChangedAsync(e.IsGameScene).detach();
}

engine::Task<bool> AudioManager::FadeOut(int change) {
    setpointVolume = 0.05f;
    while (MusicVolume() > 0.06f) {
        co_await engine::delay(FadeCheckIntervalInMs);
        if (change != _sceneChanges) co_return false;
    }
    co_return true;
}

engine::Task<> AudioManager::GameSceneBeingChangedAsync(bool isGameScene) {
    // The lullaby goes on through scene changes until bedtime is over.
    if (!_lullaby.empty()) co_return;
    const int change = ++_sceneChanges;
    setpointVolume = isGameScene ? minVolume : maxVolume;
    currentVolume = MusicVolume();
    if (SecondAudioClip.empty()) co_return;

    if (isGameScene) {
        if (!co_await FadeOut(change)) co_return;
        engine::AudioSource* source = Source();
        if (source == nullptr) co_return;
        // Entering a game scene from another one keeps the menu clip, not the game clip, for the way back.
        if (_mainAudioClip.empty()) _mainAudioClip = source->clip();
        source->set_clip(SecondAudioClip.name);
        source->play();
        setpointVolume = minVolume;
    } else if (!_mainAudioClip.empty()) {
        if (engine::AudioSource* source = Source()) {
            source->set_clip(_mainAudioClip.name);
            source->play();
        }
        _mainAudioClip = {};
    }
}

void AudioManager::PlayLullaby(const engine::ClipRef& lullaby, float volume) {
    if (lullaby.empty() || lullaby == _lullaby) return;
    _lullaby = lullaby;
    _lullabyVolume = volume;
    LullabyAsync().detach();
}

engine::Task<> AudioManager::LullabyAsync() {
    const int change = ++_sceneChanges;
    if (!co_await FadeOut(change)) co_return;
    engine::AudioSource* source = Source();
    if (source == nullptr || _lullaby.empty()) co_return;
    // The menu music is what the way back needs, whichever clip plays now.
    if (_mainAudioClip.empty()) _mainAudioClip = source->clip();
    source->set_clip(_lullaby.name);
    source->play();
    setpointVolume = _lullabyVolume;
}

void AudioManager::StopLullaby(bool isGameScene) {
    if (_lullaby.empty()) return;
    _lullaby = {};
    ++_sceneChanges;
    engine::AudioSource* source = Source();
    if (source == nullptr) return;
    if (isGameScene && !SecondAudioClip.empty()) {
        source->set_clip(SecondAudioClip.name);
    } else if (!_mainAudioClip.empty()) {
        source->set_clip(_mainAudioClip.name);
        _mainAudioClip = {};
    }
    source->play();
    setpointVolume = isGameScene ? minVolume : maxVolume;
}

}  // namespace tapland
