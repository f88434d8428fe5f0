/*
 * Records mono float samples from the default microphone. start() opens the device, SDL's audio
 * thread calls on_samples() to append to pending_, and take() hands those samples to the caller;
 * the mutex guards that buffer. A failed start() leaves the state Unavailable with the reason in
 * problem_, and can be tried again.
 */
#include "engine/backend/sdl/sdl_audio_capture.h"

#include <cstring>

#include <SDL.h>

#include "engine/base/log.h"

namespace engine {

namespace {

constexpr int wanted_rate = 44100;
// What the audio thread keeps while the game does not take it: a few seconds, never more.
constexpr std::size_t max_pending_samples = 10 * 48000;

}  // namespace

SdlAudioCapture::SdlAudioCapture(Log& log) : log_(&log) {}

SdlAudioCapture::~SdlAudioCapture() {
    close();
    if (started_audio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioCapture::start() {
    close();
    // started_audio_ records that this object started SDL's audio, so the destructor does not shut
    // down a subsystem that was already running.
    if (!started_audio_ && SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            state_ = State::Unavailable;
            problem_ = std::string("sound could not start: ") + SDL_GetError();
            log_->warning("Microphone: " + problem_);
            return;
        }
        started_audio_ = true;
    }
    if (SDL_GetNumAudioDevices(1) <= 0) {
        state_ = State::Unavailable;
        problem_ = "no microphone was found";
        log_->warning("Microphone: " + problem_);
        return;
    }
    SDL_AudioSpec want;
    SDL_zero(want);
    want.freq = wanted_rate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = &SdlAudioCapture::on_samples;
    want.userdata = this;
    SDL_AudioSpec have;
    // Only the frequency may differ from the request, so on_samples() can count on mono floats.
    // The device opens paused, so no samples arrive until the unpause below.
    device_ = SDL_OpenAudioDevice(nullptr, 1, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        state_ = State::Unavailable;
        problem_ = std::string("the microphone could not be opened: ") + SDL_GetError();
        log_->warning("Microphone: " + problem_);
        return;
    }
    rate_ = have.freq;
    {
        std::lock_guard lock(mutex_);
        pending_.clear();
    }
    problem_.clear();
    state_ = State::Live;
    SDL_PauseAudioDevice(device_, 0);
}

void SdlAudioCapture::stop() {
    close();
    // After a failed start() the state stays Unavailable.
    if (state_ == State::Live) state_ = State::Off;
}

void SdlAudioCapture::close() {
    if (device_ == 0) return;
    // Must come before the lock: a callback waiting for mutex_ could not end while this thread
    // held it.
    SDL_CloseAudioDevice(device_);  // waits for the audio thread's callback to end
    device_ = 0;
    std::lock_guard lock(mutex_);
    pending_.clear();
}

void SdlAudioCapture::take(std::vector<float>& out) {
    if (state_ != State::Live) return;
    std::lock_guard lock(mutex_);
    out.insert(out.end(), pending_.begin(), pending_.end());
    pending_.clear();
}

void SdlAudioCapture::on_samples(void* self, std::uint8_t* stream, int bytes) {
    auto* capture = static_cast<SdlAudioCapture*>(self);
    const std::size_t count = static_cast<std::size_t>(bytes) / sizeof(float);
    std::lock_guard lock(capture->mutex_);
    // A block that does not fit is dropped whole: with 479,500 samples pending, 1,024 more would
    // pass 480,000, so the older ones stay.
    if (capture->pending_.size() + count > max_pending_samples) return;
    const std::size_t at = capture->pending_.size();
    capture->pending_.resize(at + count);
    std::memcpy(capture->pending_.data() + at, stream, count * sizeof(float));
}

}  // namespace engine
