#pragma once
// Where sounds are mixed: the window backend's real mixer, or the headless recorder.

#include <string>

#include "engine/audio/audio_clip.h"

namespace engine {

class Mixer {
public:
    virtual ~Mixer();
    // A voice id, or -1 when the clip could not play.
    virtual int play(const AudioClip& clip, float volume, bool loop) = 0;
    // Unknown or finished voices are ignored.
    virtual void stop(int voice) = 0;
    virtual void set_volume(int voice, float volume) = 0;
    virtual bool is_playing(int voice) const = 0;
    // The global pause: every voice, including ones started while paused, stays silent until resumed.
    virtual void set_paused(bool paused) = 0;
    // Once per frame on the main thread.
    virtual void update() {}
    // The file's contents changed: drop what was read of it (and stop its voices), so the next play
    // reads it anew.
    virtual void forget_file(const std::string& /*file*/) {}
};

}  // namespace engine
