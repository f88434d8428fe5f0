/*
 * Runs one recording as a state machine moved on by Update: Asking until the capture is live,
 * Recording while samples gather, then Finished or Failed. The capture is locked afresh at each
 * use, and one that has gone counts as unavailable.
 */
#include "menus/voices/voice_take.h"

#include <algorithm>
#include <cmath>

namespace tapland {

namespace {

// The meter shows the last 50 ms, from -60 dB (empty) to full scale.
constexpr double MeterSeconds = 0.05;
constexpr float MeterFloorDb = -60.0f;

}  // namespace

void VoiceTake::Begin(const std::shared_ptr<engine::AudioCapture>& capture) {
    capture_ = capture;
    sound_ = {};
    level_ = 0;
    failure_ = engine::AudioCapture::State::Off;
    capture->start();
    phase_ = Phase::Asking;
    // A capture that is already live or has already failed changes the phase before Begin returns.
    Update();
}

void VoiceTake::Update() {
    if (phase_ != Phase::Asking && phase_ != Phase::Recording) return;
    using State = engine::AudioCapture::State;
    const std::shared_ptr<engine::AudioCapture> capture = capture_.lock();
    const State state = capture ? capture->state() : State::Unavailable;
    if (state == State::Refused || state == State::Unavailable) {
        failure_ = state;
        Stop(Phase::Failed);
        return;
    }
    if (state != State::Live) return;
    if (phase_ == Phase::Asking) {
        phase_ = Phase::Recording;
        sound_.sample_rate = capture->sample_rate();
        // At 48,000 samples a second this gives 48,000 * 3,000,000 / 1,000,000 = 144,000 samples.
        limit_ = static_cast<std::size_t>(sound_.sample_rate) * LongestTake / 1'000'000;
        sound_.samples.reserve(limit_);
    }
    const std::size_t before = sound_.samples.size();
    capture->take(sound_.samples);
    // The last piece may run past the limit, so the surplus is cut off.
    if (sound_.samples.size() > limit_) sound_.samples.resize(limit_);
    // The meter follows the newest stretch of sound; between pieces it keeps its last reading.
    if (sound_.samples.size() > before) {
        const std::size_t span =
            std::max<std::size_t>(1, static_cast<std::size_t>(sound_.sample_rate * MeterSeconds));
        const std::size_t from = sound_.samples.size() > span ? sound_.samples.size() - span : 0;
        double sum = 0;
        for (std::size_t i = from; i < sound_.samples.size(); ++i)
            sum += sound_.samples[i] * sound_.samples[i];
        const double rms = std::sqrt(sum / static_cast<double>(sound_.samples.size() - from));
        // The 1e-6 keeps silence from taking the logarithm of zero. An rms of 0.1 is -20 dB and
        // reads (-20 + 60) / 60, about 0.67.
        const float db = static_cast<float>(20.0 * std::log10(std::max(rms, 1e-6)));
        level_ = std::clamp((db - MeterFloorDb) / -MeterFloorDb, 0.0f, 1.0f);
    }
    if (sound_.samples.size() >= limit_) Stop(Phase::Finished);
}

void VoiceTake::End() {
    if (phase_ == Phase::Recording) {
        // Gathers the sound that came in since the last frame. This may itself finish or fail the
        // take, hence the second check.
        Update();
        if (phase_ == Phase::Recording) Stop(Phase::Finished);
    } else if (phase_ == Phase::Asking) {
        Stop(Phase::Idle);
    }
}

void VoiceTake::Cancel() {
    if (phase_ == Phase::Asking || phase_ == Phase::Recording) Stop(Phase::Idle);
    phase_ = Phase::Idle;
    sound_ = {};
    level_ = 0;
}

float VoiceTake::TimeLeft() const {
    if (phase_ != Phase::Recording || limit_ == 0) return phase_ == Phase::Asking ? 1.0f : 0.0f;
    return 1.0f - static_cast<float>(sound_.samples.size()) / static_cast<float>(limit_);
}

// The sound stays for the caller to read; Cancel clears it.
void VoiceTake::Stop(Phase phase) {
    if (const std::shared_ptr<engine::AudioCapture> capture = capture_.lock()) capture->stop();
    phase_ = phase;
    level_ = 0;
}

}  // namespace tapland
