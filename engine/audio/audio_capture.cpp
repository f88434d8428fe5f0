/*
 * Stands in for a live microphone by replaying a decoded sound file against the clock: start()
 * loads it and notes the time, and take() works out from that time how many samples are due and
 * appends those not yet handed out.
 */
#include "engine/audio/audio_capture.h"

#include <algorithm>

#include "engine/base/file_io.h"

namespace engine {

namespace {

// A microphone file longer than this is not a spoken word; reading it whole would only waste memory.
constexpr std::size_t max_microphone_file_bytes = std::size_t{64} << 20;

}  // namespace

AudioCapture::~AudioCapture() = default;

FileCapture::FileCapture(std::string file, const Clock& clock) : file_(std::move(file)), clock_(&clock) {}

void FileCapture::start() {
    // A failed read or decode leaves loaded_ false, so the next start() tries the file again.
    if (!loaded_) {
        FileReadResult read = read_file(file_, max_microphone_file_bytes);
        if (read.status != FileReadResult::Status::Ok) {
            problem_ = "the microphone file " + file_ + " cannot be read" +
                       (read.error.empty() ? std::string() : " (" + read.error + ")");
            state_ = State::Unavailable;
            return;
        }
        Result<MonoSound> sound = decode_wav(read.contents);
        if (!sound) {
            problem_ = "the microphone file " + file_ + " is not usable: " + sound.error();
            state_ = State::Unavailable;
            return;
        }
        sound_ = std::move(sound.value());
        loaded_ = true;
    }
    problem_.clear();
    state_ = State::Live;
    // Each successful start, even one while Live, rewinds to the first sample.
    started_ = clock_->now();
    handed_ = 0;
}

void FileCapture::stop() { state_ = State::Off; }

void FileCapture::take(std::vector<float>& out) {
    if (state_ != State::Live) return;
    const Micros elapsed = std::max<Micros>(0, clock_->now() - started_);
    // Counted from the start, not the last call, so rounding does not add up. At 16000 samples a
    // second, 0.25 s gives 4000; with 3000 handed out and a file of 3600, this call appends 600
    // samples and 400 zeros.
    const auto due = static_cast<std::size_t>(elapsed * sound_.sample_rate / 1'000'000);
    if (due <= handed_) return;
    const std::size_t from_file =
        handed_ < sound_.samples.size() ? std::min(due, sound_.samples.size()) - handed_ : 0;
    out.insert(out.end(), sound_.samples.begin() + static_cast<std::ptrdiff_t>(handed_),
               sound_.samples.begin() + static_cast<std::ptrdiff_t>(handed_ + from_file));
    // After its end the file is a quiet room.
    out.insert(out.end(), due - handed_ - from_file, 0.0f);
    handed_ = due;
}

}  // namespace engine
