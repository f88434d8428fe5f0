/*
 * Plays audio clips through SDL_mixer and gives each started sound an integer voice id. play()
 * gets the clip's chunk from a cache by file, picks a free channel and records the id with that
 * channel's finish count. When a sound ends, the audio thread raises the count; a count that no
 * longer matches the recorded one tells the main thread that the voice is over. The counts and the
 * one-mixer flag are shared by the whole process.
 */
#include "engine/backend/sdl/sdl_mixer.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <limits>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/base/log.h"

namespace engine {

namespace {

constexpr int initial_channels = 32;
constexpr int max_channels = 256;
constexpr int sample_rate = 48000;
constexpr int buffer_frames = 512;

// SDL_mixer's finished callback carries no user data, so its record is file-wide. It runs on the
// audio thread under the mixer's lock: it only counts, and the main thread compares counts.
std::array<std::atomic<std::uint32_t>, max_channels> finish_counts{};
std::atomic<bool> instance_alive{false};

void SDLCALL channel_finished(int channel) {
    if (channel >= 0 && channel < max_channels)
        finish_counts[channel].fetch_add(1, std::memory_order_release);
}

// Maps 0 to 1 onto SDL_mixer's 0 to 128, clamping first: 0.5 gives 64, and 1.7 gives 128.
int mix_volume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

void SdlMixer::ChunkDeleter::operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }

SdlMixer::SdlMixer(Log& log) : log_(&log) {
    // exchange() claims the device in one step. A refused mixer leaves the flag alone, since it
    // belongs to the one that is open.
    if (instance_alive.exchange(true)) {
        log.error("A second audio mixer was made; SDL_mixer has one device, so this one plays nothing");
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.error(std::string("Audio could not start: ") + SDL_GetError());
        instance_alive = false;
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudioDevice(sample_rate, MIX_DEFAULT_FORMAT, 2, buffer_frames, nullptr, 0) != 0) {
        // Undoes the steps so far and gives the flag back, so a later mixer can try again.
        log.error(std::string("Audio device could not be opened: ") + Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        instance_alive = false;
        return;
    }
    channels_.resize(static_cast<std::size_t>(Mix_AllocateChannels(initial_channels)));
    for (std::size_t i = 0; i < channels_.size(); ++i) {
        // The counts outlive a mixer, so a new channel starts from the present count rather than
        // from zero.
        channels_[i].finishes_seen = finish_counts[i].load(std::memory_order_acquire);
    }
    Mix_ChannelFinished(channel_finished);
    open_ = true;
}

SdlMixer::~SdlMixer() {
    if (!open_) return;
    // Unhooked first, so the halt below no longer reports finishes.
    Mix_ChannelFinished(nullptr);
    Mix_HaltChannel(-1);
    chunks_.clear();  // no channel plays them any more
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    instance_alive = false;
}

int SdlMixer::play(const AudioClip& clip, float volume, bool loop) {
    if (!open_) return -1;
    Mix_Chunk* chunk = chunk_for(clip);
    if (chunk == nullptr) return -1;
    int channel = free_channel();
    if (channel < 0) {
        log_->warning("All " + std::to_string(max_channels) + " audio channels are busy; skipped " +
                      clip.name);
        return -1;
    }
    // The previous sound on this channel has finished, so any later finish belongs to the new one.
    std::uint32_t seen = finish_counts[channel].load(std::memory_order_acquire);
    // Started silent when paused, so the moment before its pause is not heard.
    Mix_Volume(channel, paused_ ? 0 : mix_volume(volume));
    // The count was read before this call: a very short sound could finish before the voice is
    // recorded, and that finish must still show as a difference.
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        log_->warning("Sound could not play: " + clip.name + ": " + Mix_GetError());
        return -1;
    }
    if (paused_) {
        Mix_Pause(channel);
        Mix_Volume(channel, mix_volume(volume));
    }
    // Serial and channel in one id: a finished voice's id never matches its channel's next sound.
    constexpr int serials = std::numeric_limits<int>::max() / max_channels;
    // Serial 3 on channel 5 gives 3 * 256 + 5 = 773, and 773 % 256 gives back channel 5. Wrapping
    // the serial keeps the id within int and not negative, so -1 stays free to mean no voice.
    int voice = next_serial_ * max_channels + channel;
    next_serial_ = (next_serial_ + 1) % serials;
    channels_[static_cast<std::size_t>(channel)] = {voice, seen};
    return voice;
}

void SdlMixer::stop(int voice) {
    int channel = channel_of(voice);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    // Frees the channel at once, without waiting for update().
    channels_[static_cast<std::size_t>(channel)].voice = -1;
}

void SdlMixer::set_volume(int voice, float volume) {
    int channel = channel_of(voice);
    if (channel >= 0) Mix_Volume(channel, mix_volume(volume));
}

bool SdlMixer::is_playing(int voice) const { return channel_of(voice) >= 0; }

void SdlMixer::set_paused(bool paused) {
    // Remembered because Mix_Pause(-1) reaches only sounds already playing; play() pauses the ones
    // started later.
    paused_ = paused;
    if (!open_) return;
    if (paused) {
        Mix_Pause(-1);
    } else {
        Mix_Resume(-1);
    }
}

void SdlMixer::update() {
    for (std::size_t i = 0; i < channels_.size(); ++i) {
        Channel& c = channels_[i];
        // Tested for difference, not order, so a count that wraps past its 32 bits does no harm.
        if (c.voice >= 0 && finish_counts[i].load(std::memory_order_acquire) != c.finishes_seen) c.voice = -1;
    }
}

// Drops the cached chunk, or a remembered failure, so the next play() of this file loads it from
// disk again.
void SdlMixer::forget_file(const std::string& file) {
    auto it = chunks_.find(file);
    if (it == chunks_.end()) return;
    if (Mix_Chunk* chunk = it->second.get()) {
        // A chunk is freed only once no channel plays it.
        for (std::size_t i = 0; i < channels_.size(); ++i) {
            const int channel = static_cast<int>(i);
            if (Mix_Playing(channel) && Mix_GetChunk(channel) == chunk) Mix_HaltChannel(channel);
        }
    }
    chunks_.erase(it);
}

// Loads each file once and keeps it. A failed load is kept as null, so it is warned about once and
// not retried until forget_file().
Mix_Chunk* SdlMixer::chunk_for(const AudioClip& clip) {
    auto it = chunks_.find(clip.file);
    if (it == chunks_.end()) {
        ChunkPtr chunk(Mix_LoadWAV(clip.file.c_str()));
        if (!chunk) log_->warning("Sound could not be loaded: " + clip.file + ": " + Mix_GetError());
        it = chunks_.emplace(clip.file, std::move(chunk)).first;
    }
    return it->second.get();
}

// Returns the lowest free channel, or -1 when all are busy and no more can be had. update() runs
// first so that channels with finished sounds count as free.
int SdlMixer::free_channel() {
    update();
    for (std::size_t i = 0; i < channels_.size(); ++i) {
        if (channels_[i].voice < 0) return static_cast<int>(i);
    }
    // Every channel busy: grow rather than drop the sound.
    int old_count = static_cast<int>(channels_.size());
    if (old_count >= max_channels) return -1;
    // Doubles the channels, 32 to 64 to 128 to 256, and hands out the first new one.
    int count = Mix_AllocateChannels(std::min(old_count * 2, max_channels));
    if (count <= old_count) return -1;
    channels_.resize(static_cast<std::size_t>(count));
    for (int i = old_count; i < count; ++i) {
        channels_[static_cast<std::size_t>(i)].finishes_seen =
            finish_counts[i].load(std::memory_order_acquire);
    }
    return old_count;
}

// Gives the channel a voice is still playing on, or -1 if it has ended, was stopped or its channel
// has a newer sound.
int SdlMixer::channel_of(int voice) const {
    if (voice < 0) return -1;
    int channel = voice % max_channels;
    if (channel >= static_cast<int>(channels_.size())) return -1;
    const Channel& c = channels_[static_cast<std::size_t>(channel)];
    if (c.voice != voice) return -1;
    // Catches a sound that has finished since the last update(), so its stale id cannot touch the
    // channel.
    if (finish_counts[channel].load(std::memory_order_acquire) != c.finishes_seen) return -1;
    return channel;
}

}  // namespace engine
