#pragma once
// Plays clips for its object: a main voice (play/stop, loop) plus overlapping one-shots, all at the
// source's volume; muted voices keep playing silently. Disabling or destroying it stops every voice.

#include <string_view>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/content/asset_ref.h"
#include "engine/scene/component.h"

namespace engine {

struct AudioClip;
class AudioSystem;

class AudioSource : public Component {
public:
    const ClipRef& clip() const { return clip_; }
    // A name the catalogue lacks is kept; playing it is skipped.
    void set_clip(std::string_view name);

    float volume() const { return volume_; }
    // Clamped to 0..1; reaches the voices already playing.
    void set_volume(float volume);
    bool mute() const { return mute_; }
    void set_mute(bool mute);
    // Takes effect at the next play().
    bool loop() const { return loop_; }
    void set_loop(bool loop) { loop_ = loop; }
    // Which group's volume scales its voices (Effects by default); takes effect at the next play.
    VoiceGroup group() const { return group_; }
    void set_group(VoiceGroup group) { group_ = group; }
    // Plays the clip when the source becomes enabled.
    bool play_on_awake() const { return play_on_awake_; }
    void set_play_on_awake(bool play) { play_on_awake_ = play; }

    // Restarts the main voice with the clip from its beginning. Skipped for a missing clip and while
    // the source is disabled or its object inactive.
    void play();
    // Plays over whatever sounds, at volume * volume_scale; never loops. Skipped while disabled.
    void play_one_shot(const AudioClip& clip, float volume_scale = 1);
    void play_one_shot(std::string_view clip_name, float volume_scale = 1);
    // Stops the main voice and every one-shot.
    void stop();
    // The main voice sounds (paused audio counts as playing).
    bool is_playing() const;
    // 0 when the clip is empty or unknown.
    double clip_length_seconds() const;

protected:
    void on_enabled() override;
    void on_disabled() override;
    void on_destroyed() override;

private:
    struct OneShot {
        int voice;
        float scale;
    };
    AudioSystem& audio() const;
    float effective_volume(float scale) const { return mute_ ? 0.0f : volume_ * scale; }
    int start(const AudioClip& clip, float scale, bool loop);
    void apply_volume();

    ClipRef clip_;
    float volume_ = 1;
    bool mute_ = false;
    bool loop_ = false;
    bool play_on_awake_ = true;
    VoiceGroup group_ = VoiceGroup::Effects;
    int voice_ = -1;
    // Pooled: a one-shot sound's source is made and dropped for every click.
    std::vector<OneShot, detail::RecyclingAllocator<OneShot>> one_shots_;
};

}  // namespace engine
