// A WAV file as the microphone: handed out as the virtual clock runs, then silence.

#include "engine/audio/audio_capture.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// The process id in the name keeps test processes running side by side from sharing a file.
// Nothing exists at that path until a test calls Write.
class FileCaptureTest : public ::testing::Test {
protected:
    FileCaptureTest()
        : file_(std::filesystem::temp_directory_path() /
                ("tapland-capture-" + std::to_string(::getpid()) + ".wav")) {}
    ~FileCaptureTest() override { std::filesystem::remove(file_); }

    // The temporary stream closes at the end of the statement, so the bytes are on disk before a
    // capture opens the file.
    void Write(const std::string& bytes) { std::ofstream(file_, std::ios::binary) << bytes; }

    std::filesystem::path file_;
    engine::Clock clock_;
};

TEST_F(FileCaptureTest, TheFileComesInAsTheClockRunsThenSilence) {
    // 4000 samples at 8000 a second are half a second of sound.
    engine::MonoSound sound{8000, std::vector<float>(4000, 0.5f)};
    Write(engine::encode_wav(sound));
    engine::FileCapture capture(file_.string(), clock_);
    EXPECT_EQ(capture.state(), engine::AudioCapture::State::Off);
    // The clock is already at one second when the capture starts, so the empty first take shows
    // that time counts from start().
    clock_.begin_frame(1'000'000);
    capture.start();
    EXPECT_EQ(capture.state(), engine::AudioCapture::State::Live) << capture.problem();
    EXPECT_EQ(capture.sample_rate(), 8000);
    std::vector<float> got;
    capture.take(got);
    EXPECT_TRUE(got.empty()) << "no time has passed";
    clock_.begin_frame(250'000);
    capture.take(got);
    EXPECT_EQ(got.size(), 2000u);
    // 0.75 s since the start make 6000 samples in all, as take() appends: 4000 from the file, then
    // 2000 of silence.
    clock_.begin_frame(500'000);
    capture.take(got);
    ASSERT_EQ(got.size(), 6000u);
    EXPECT_NEAR(got[3999], 0.5f, 1e-4);
    EXPECT_EQ(got[4000], 0.0f) << "after the file the room is quiet";

    // A new start plays the file from its beginning.
    capture.stop();
    capture.take(got);
    EXPECT_EQ(got.size(), 6000u);
    capture.start();
    clock_.begin_frame(100'000);
    // Emptied because take() appends; otherwise got[0] would still be the first run's sample.
    got.clear();
    capture.take(got);
    ASSERT_EQ(got.size(), 800u);
    EXPECT_NEAR(got[0], 0.5f, 1e-4);
}

TEST_F(FileCaptureTest, AMissingOrBrokenFileIsNoMicrophone) {
    engine::FileCapture missing((file_.string() + ".absent"), clock_);
    missing.start();
    EXPECT_EQ(missing.state(), engine::AudioCapture::State::Unavailable);
    EXPECT_NE(missing.problem().find("cannot be read"), std::string::npos) << missing.problem();

    // The file can be read but holds no sound behind its RIFF and WAVE marks, so the problem text
    // differs from the absent file's.
    Write("RIFF....WAVEjunk");
    engine::FileCapture broken(file_.string(), clock_);
    broken.start();
    EXPECT_EQ(broken.state(), engine::AudioCapture::State::Unavailable);
    EXPECT_NE(broken.problem().find("not usable"), std::string::npos) << broken.problem();
    std::vector<float> got;
    broken.take(got);
    EXPECT_TRUE(got.empty());
}

}  // namespace
