// The build step that moves a spoken word into place: a word that is not speech fails it by name.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/temp_folder.h"

#include "tools/synth/wav_file.h"

namespace {

namespace fs = std::filesystem;

// Whole samples per second; rate / 2 is 11025 zeros of silence.
constexpr int rate = 22050;

// `voiced` seconds of a tone at `amplitude` (of full scale), then half a second of silence.
std::vector<std::int16_t> Word(double voiced, double amplitude) {
    std::vector<std::int16_t> samples;
    for (int i = 0; i < static_cast<int>(voiced * rate); ++i)
        samples.push_back(static_cast<std::int16_t>(
            std::lround(32767 * amplitude * std::sin(2 * std::numbers::pi * 180 * i / rate))));
    samples.resize(samples.size() + rate / 2, 0);
    return samples;
}

class WordCheck : public ::testing::Test {
protected:
    int Check(const std::string& word, const fs::path& spoken, const fs::path& out) {
        const std::string cmd = std::string(TAPLAND_WORDCHECK) + " " + word + " Arabic " + spoken.string() +
                                " " + out.string() + " 2>" + (dir_ / "err").string();
        const int status = std::system(cmd.c_str());
        std::ifstream in(dir_ / "err");
        std::stringstream text;
        text << in.rdbuf();
        err_ = text.str();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    tapland::testing::TempFolder temp_{"wordcheck"};
    const fs::path& dir_ = temp_.path();
    std::string err_;
};

TEST_F(WordCheck, MovesSpeechIntoPlaceAndFailsOnNoiseNamingTheWord) {
    const fs::path spoken = dir_ / "spoken.wav";
    const fs::path out = dir_ / "horse_arabic.wav";
    tapland::synth::write_wav(spoken, Word(0.4, 0.8), rate);
    EXPECT_EQ(Check("horse", spoken, out), 0) << err_;
    EXPECT_TRUE(fs::exists(out));
    // The clip is moved, not copied, so the spoken file must be gone.
    EXPECT_FALSE(fs::exists(spoken));

    // What the speech engine makes of an unvowelled spelling: a quiet burst of consonants.
    const fs::path noise = dir_ / "noise.wav";
    const fs::path cow = dir_ / "cow_arabic.wav";
    // An amplitude of 0.08 is about -22 dBFS, for only 0.06 s.
    tapland::synth::write_wav(noise, Word(0.06, 0.08), rate);
    EXPECT_EQ(Check("cow", noise, cow), 1);
    EXPECT_NE(err_.find("the Arabic word \"cow\" does not come out as speech"), std::string::npos) << err_;
    EXPECT_NE(err_.find("content/words.json"), std::string::npos) << err_;
    EXPECT_FALSE(fs::exists(cow)) << "a failed word is not left for the next build to take";
    // The rejected input is removed too, so a failure leaves neither file.
    EXPECT_FALSE(fs::exists(noise));

    // An input that does not exist must also end with exit code 1 and an error that names the
    // word.
    EXPECT_EQ(Check("owl", dir_ / "never_spoken.wav", dir_ / "owl_arabic.wav"), 1);
    EXPECT_NE(err_.find("\"owl\""), std::string::npos) << err_;
}

}  // namespace
