/*
 * Checks how spoken clips are measured and judged, and how they are read from WAV files. The first
 * two tests synthesize a tone followed by silence, measure it, and match the verdict against part
 * of the expected message. The reader test builds small WAV files byte by byte in a temporary
 * folder, so that each refused file carries a chosen fault.
 */
#include "tools/words/speech_check.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace tapland::words {
namespace {

constexpr int rate = 22050;

// `seconds` of a 200 Hz vowel-like tone at `dbfs`, then `silence` seconds of nothing.
Pcm16 tone(double seconds, double dbfs, double silence = 0.3) {
    Pcm16 clip{rate, 1, {}};
    // Decibels below full scale become a peak sample value: -3 gives about 0.708 * 32767, or
    // 23197.
    const double amplitude = 32767 * std::pow(10.0, dbfs / 20);
    const auto voiced = static_cast<std::size_t>(seconds * rate);
    for (std::size_t i = 0; i < voiced; ++i)
        clip.samples.push_back(static_cast<std::int16_t>(
            std::lround(amplitude * std::sin(2 * std::numbers::pi * 200 * static_cast<double>(i) / rate))));
    // The resize keeps the voiced samples and appends zeros; with no voiced time the whole clip is
    // silence.
    clip.samples.resize(voiced + static_cast<std::size_t>(silence * rate), 0);
    return clip;
}

TEST(SpeechCheckTest, MeasuresLengthSpeechTimeAndPeak) {
    const SpeechMeasure m = measure_speech(tone(0.4, -3));
    EXPECT_NEAR(m.length_seconds, 0.7, 1e-3);
    EXPECT_NEAR(m.speech_seconds, 0.4, 0.011);
    EXPECT_NEAR(m.peak_dbfs, -3, 0.1);
    // A sine's level is 3 dB under its peak: at -26 dBFS peak it is still speech, at -28 it is not.
    EXPECT_NEAR(measure_speech(tone(0.4, -26)).speech_seconds, 0.4, 0.011);
    // With the case above, this pins the speech threshold between levels of about -29 and -31
    // dBFS.
    EXPECT_EQ(measure_speech(tone(0.4, -28)).speech_seconds, 0);
    EXPECT_EQ(measure_speech(Pcm16{rate, 1, {}}).length_seconds, 0);
}

TEST(SpeechCheckTest, JudgesPlausibleSpeech) {
    struct Case {
        const char* what;
        Pcm16 clip;
        const char* problem;  // a part of the message, or null for speech
    };
    // The cases also fix which fault is reported first: the quiet noise is as short as the loud
    // one, 0.05 s, yet must be called too quiet. The last two long clips differ in kind: one holds
    // 2.4 s of speech, the other only 0.5 s of speech in a clip of 3.5 s.
    const Case cases[] = {
        {"a word", tone(0.35, -2), nullptr},
        {"a short word", tone(0.12, -4), nullptr},
        {"consonant noise: quiet", tone(0.05, -21), "too quiet"},
        {"consonant noise: loud but short", tone(0.05, -3), "only 0.05 s of it is speech"},
        {"a run-on reading", tone(2.4, -3, 0.2), "too long for one word"},
        {"a clip that never ends", tone(0.5, -3, 3), "the clip lasts"},
        {"silence", tone(0, -3, 0.8), "too quiet"},
    };
    for (const Case& c : cases) {
        const auto problem = speech_problem(measure_speech(c.clip));
        if (!c.problem) {
            EXPECT_FALSE(problem) << c.what << ": " << problem.value_or("");
        } else {
            // Stops the test here, since the next line dereferences the optional.
            ASSERT_TRUE(problem) << c.what;
            EXPECT_NE(problem->find(c.problem), std::string::npos) << c.what << ": " << *problem;
        }
    }
}

TEST(WavReaderTest, ReadsSixteenBitPcmAndRefusesTheRest) {
    tapland::testing::TempFolder temp{"wav-reader"};
    const auto& dir = temp.path();
    // The stream is a temporary, so the file is flushed and closed before the path is returned for
    // reading.
    auto write = [&](const std::string& name, const std::vector<std::uint8_t>& bytes) {
        std::ofstream(dir / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return dir / name;
    };
    auto le32 = [](std::uint32_t v) {
        return std::vector<std::uint8_t>{static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                                         static_cast<std::uint8_t>(v >> 16),
                                         static_cast<std::uint8_t>(v >> 24)};
    };
    // The declared data size is separate from the data, so a header can promise more bytes than
    // follow. The RIFF size stays zero even in the good file, so the reader has to accept that.
    // Format and bits are written as one byte plus a zero, which limits both to 255.
    auto wav = [&](std::uint16_t format, std::uint16_t bits, std::uint32_t data_size,
                   const std::vector<std::uint8_t>& data) {
        std::vector<std::uint8_t> b{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' '};
        for (auto x : le32(16)) b.push_back(x);
        for (std::uint8_t x :
             {static_cast<std::uint8_t>(format), std::uint8_t{0}, std::uint8_t{1}, std::uint8_t{0}})
            b.push_back(x);
        for (auto x : le32(rate)) b.push_back(x);
        // The byte rate and the block size of 2 below stay those of 16-bit mono whatever bits
        // says.
        for (auto x : le32(rate * 2)) b.push_back(x);
        for (std::uint8_t x :
             {std::uint8_t{2}, std::uint8_t{0}, static_cast<std::uint8_t>(bits), std::uint8_t{0}})
            b.push_back(x);
        for (char c : std::string("data")) b.push_back(static_cast<std::uint8_t>(c));
        for (auto x : le32(data_size)) b.push_back(x);
        b.insert(b.end(), data.begin(), data.end());
        return b;
    };

    // Two little-endian samples: 01 00 is 1 and ff ff is -1, which also shows that the sign
    // survives.
    const Pcm16 good = read_pcm16_wav(write("good.wav", wav(1, 16, 4, {0x01, 0x00, 0xff, 0xff})));
    EXPECT_EQ(good.sample_rate, rate);
    EXPECT_EQ(good.channels, 1);
    EXPECT_EQ(good.samples, (std::vector<std::int16_t>{1, -1}));

    struct Bad {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* fault;
    };
    // The faults are a file with no RIFF header, format 3 (IEEE float) with 32 bits, and a data
    // chunk that claims 400 bytes but holds 2.
    const Bad bad[] = {
        {"text.wav", {'h', 'e', 'l', 'l', 'o'}, "not a WAV file"},
        {"float.wav", wav(3, 32, 4, {0, 0, 0, 0}), "not 16-bit PCM"},
        {"cut.wav", wav(1, 16, 400, {0, 0}), "past the end"},
    };
    for (const Bad& b : bad) {
        try {
            read_pcm16_wav(write(b.name, b.bytes));
            // Without this, a file that was read without an exception would pass unnoticed.
            ADD_FAILURE() << b.name << " was read";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(b.fault), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace tapland::words
