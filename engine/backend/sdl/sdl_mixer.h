#pragma once
// The window backend's mixer over SDL2_mixer: 48 kHz stereo, 512-frame buffers, channels that grow
// when all are busy, decoded clips cached per file.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/mixer.h"

struct Mix_Chunk;

namespace engine {

class Log;

class SdlMixer final : public Mixer {
public:
    // A device that cannot be opened is a logged error; the mixer then plays nothing.
    explicit SdlMixer(Log& log);
    ~SdlMixer() override;
    SdlMixer(const SdlMixer&) = delete;
    SdlMixer& operator=(const SdlMixer&) = delete;

    bool open() const { return open_; }

    int play(const AudioClip& clip, float volume, bool loop) override;
    void stop(int voice) override;
    void set_volume(int voice, float volume) override;
    bool is_playing(int voice) const override;
    void set_paused(bool paused) override;
    // Frees the channels whose sounds the audio thread reported finished.
    void update() override;
    void forget_file(const std::string& file) override;

private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };
    using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;
    struct Channel {
        int voice = -1;
        std::uint32_t finishes_seen = 0;  // the channel's finish count when this voice began
    };

    Mix_Chunk* chunk_for(const AudioClip& clip);
    int free_channel();
    // The channel the voice plays on, or -1 when it has finished or was replaced.
    int channel_of(int voice) const;

    Log* log_;
    bool open_ = false;
    bool paused_ = false;
    std::unordered_map<std::string, ChunkPtr> chunks_;  // null for files that failed to load
    std::vector<Channel> channels_;
    int next_serial_ = 0;
};

}  // namespace engine
