// The window's microphone through SDL: sound that cannot start is a plain "no microphone", and SDL's
// disk driver, reading a file as its microphone, comes through sample for sample.

#include "engine/backend/sdl/sdl_audio_capture.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/platform/temp_folder.h"

namespace {

using tapland::platform_testing::TempFolder;

// Sets an environment variable for one test and puts the previous value back.
class Env {
public:
    Env(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~Env() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(SdlAudioCaptureTest, WithoutSoundThereIsNoMicrophone) {
    Env driver("SDL_AUDIODRIVER", "no-such-driver");
    engine::Log log;
    log.set_echo(std::nullopt);
    engine::SdlAudioCapture capture(log);
    capture.start();
    EXPECT_EQ(capture.state(), engine::AudioCapture::State::Unavailable);
    EXPECT_FALSE(capture.problem().empty());
    std::vector<float> got;
    capture.take(got);
    EXPECT_TRUE(got.empty());
    capture.stop();
}

TEST(SdlAudioCaptureTest, TheDeviceSoundComesThroughAsItIs) {
    TempFolder folder;
    std::vector<float> ramp(4410);
    for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i % 100) / 100.0f;
    const std::filesystem::path in = folder / "microphone.raw";
    std::ofstream(in, std::ios::binary)
        .write(reinterpret_cast<const char*>(ramp.data()),
               static_cast<std::streamsize>(ramp.size() * sizeof(float)));
    Env driver("SDL_AUDIODRIVER", "disk");
    Env file("SDL_DISKAUDIOFILEIN", in.string());
    Env delay("SDL_DISKAUDIODELAY", "1");
    engine::Log log;
    log.set_echo(std::nullopt);
    engine::SdlAudioCapture capture(log);
    capture.start();
    ASSERT_EQ(capture.state(), engine::AudioCapture::State::Live) << capture.problem();
    EXPECT_EQ(capture.sample_rate(), 44100);
    // SDL's audio thread reads the file in blocks; wait (bounded) until the whole file has come in.
    std::vector<float> got;
    for (int i = 0; i < 500 && got.size() < ramp.size(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        capture.take(got);
    }
    ASSERT_GE(got.size(), ramp.size());
    for (std::size_t i = 0; i < ramp.size(); ++i) ASSERT_EQ(got[i], ramp[i]) << i;
    capture.stop();
    EXPECT_EQ(capture.state(), engine::AudioCapture::State::Off);
    got.clear();
    capture.take(got);
    EXPECT_TRUE(got.empty()) << "nothing after the stop";
}

}  // namespace
