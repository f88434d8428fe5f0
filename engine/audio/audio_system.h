#pragma once
// The engine's sound layer: the clip catalogue, the mixer in use, the global pause and master volume.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"

namespace engine {

class ContentLibrary;
class SceneHost;
class Log;

// Music keeps its own level while the sound effects are turned down (the bedtime's quieter answers).
enum class VoiceGroup { Effects, Music };

class AudioSystem {
public:
    // Starts with a RecordingMixer on the engine's clock; the window backend installs its own.
    AudioSystem(SceneHost& host, ContentLibrary& content);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Every .wav/.ogg below each root becomes a clip named by its path relative to that root without
    // extension, '/' separated ("Sounds/pop"). Unreadable files and missing roots are logged warnings;
    // a name seen again (a later root, or x.wav beside x.ogg) keeps the first clip. Content that
    // names a clip is checked against the catalogue from then on.
    void load(const std::vector<std::filesystem::path>& roots, Log& log);
    // Null when unknown. The pointer stays valid for the system's life.
    const AudioClip* find(std::string_view name) const;
    // Adds or replaces the clip of that name.
    void add(AudioClip clip);
    // Sorted.
    std::vector<std::string> names() const;
    // A clip's file was rewritten: the mixer reads it anew at its next play.
    void forget_file(const std::string& file) { mixer_->forget_file(file); }

    // Voices of the old mixer are forgotten; the new one takes the current pause state.
    void set_mixer(std::unique_ptr<Mixer> mixer);
    Mixer& mixer() { return *mixer_; }

    // The game's global pause.
    void set_paused(bool paused);
    bool paused() const { return paused_; }
    // The window's pause (focus lost), kept apart so regaining focus never lifts the game's pause.
    void set_suspended(bool suspended);
    bool suspended() const { return suspended_; }
    // Scales every voice played through this system, the ones already playing included.
    void set_master_volume(float volume);
    float master_volume() const { return master_volume_; }

    // Scales the voices of one group, the ones already playing included; 1 by default.
    void set_group_volume(VoiceGroup group, float volume);
    float group_volume(VoiceGroup group) const { return group_volume_[static_cast<int>(group)]; }

    // The mixer's calls with the group's and the master volume applied; sources play through these.
    int play(const AudioClip& clip, float volume, bool loop, VoiceGroup group = VoiceGroup::Effects);
    void set_volume(int voice, float volume);
    void stop(int voice);
    bool is_playing(int voice) const;

    // Once per frame on the main thread: lets the mixer collect finished voices.
    void update();

private:
    struct Voice {
        int id;
        float volume;  // before the group's and the master volume
        VoiceGroup group;
    };
    void forget_finished();
    float applied(float volume, VoiceGroup group) const {
        return volume * group_volume_[static_cast<int>(group)] * master_volume_;
    }

    SceneHost* host_;
    ContentLibrary* content_;
    std::unique_ptr<Mixer> mixer_;
    std::map<std::string, AudioClip, std::less<>> clips_;
    std::vector<Voice> voices_;
    bool paused_ = false;
    bool suspended_ = false;
    bool checks_content_ = false;
    float master_volume_ = 1;
    float group_volume_[2] = {1, 1};
};

}  // namespace engine
