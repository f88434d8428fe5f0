// Recorded voices as WAV bytes: written and read back, and damaged files told apart.

#include "engine/audio/wav_codec.h"

#include <cstdint>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

namespace {

// A tenth of a second of rising samples, 2205 at 22050 Hz. They run from -1102/1103 to 1102/1103
// and pass through exactly 0 at i = 1102, so both signs are covered without touching full scale.
engine::MonoSound Ramp() {
    engine::MonoSound sound{22050, {}};
    for (int i = 0; i < 2205; ++i) sound.samples.push_back(static_cast<float>(i - 1102) / 1103.0f);
    return sound;
}

// WAV numbers are stored low byte first; shifting them out by hand gives that order on any host.
void Put16(std::string& s, std::uint16_t v) {
    s.push_back(static_cast<char>(v & 0xff));
    s.push_back(static_cast<char>(v >> 8));
}
void Put32(std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

// A WAV header and data block as written by other programs.
std::string Wav(std::uint16_t format, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                const std::string& data) {
    std::string s = "RIFF";
    // The RIFF size leaves out its own 8 bytes: 4 for WAVE, 24 for the format block and 8 for the
    // data header make 36, plus the data.
    Put32(s, static_cast<std::uint32_t>(36 + data.size()));
    s += "WAVEfmt ";
    Put32(s, 16);
    Put16(s, format);
    Put16(s, channels);
    Put32(s, rate);
    // Bytes per second, then bytes per frame: 16-bit stereo at 44100 gives 176400 and 4.
    Put32(s, rate * channels * bits / 8);
    Put16(s, static_cast<std::uint16_t>(channels * bits / 8));
    Put16(s, bits);
    s += "data";
    Put32(s, static_cast<std::uint32_t>(data.size()));
    return s + data;
}

TEST(WavCodecTest, ASoundWrittenReadsBackToWithinOneStep) {
    const engine::MonoSound sound = Ramp();
    const std::string bytes = engine::encode_wav(sound);
    // 44 header bytes and two per sample: 44 + 4410 = 4454.
    EXPECT_EQ(bytes.size(), 44 + sound.samples.size() * 2);
    engine::Result<engine::MonoSound> back = engine::decode_wav(bytes);
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(back->sample_rate, 22050);
    ASSERT_EQ(back->samples.size(), sound.samples.size());
    // The tolerance is 0.0000625, about two 16-bit steps of 1/32768, so rounding either way
    // passes.
    for (std::size_t i = 0; i < sound.samples.size(); ++i)
        ASSERT_NEAR(back->samples[i], sound.samples[i], 1.0 / 16000);
}

TEST(WavCodecTest, OtherProgramsFormatsAreMixedToMono) {
    std::string stereo16;
    // 16384 / 32768 is 0.5, and averaging it with the silent right channel gives the 0.25 expected
    // below.
    Put16(stereo16, 16384);  // left 0.5
    Put16(stereo16, 0);      // right 0
    engine::Result<engine::MonoSound> a = engine::decode_wav(Wav(1, 2, 44100, 16, stereo16));
    ASSERT_TRUE(a) << a.error();
    ASSERT_EQ(a->samples.size(), 1u);
    EXPECT_NEAR(a->samples[0], 0.25, 1e-4);

    // 8-bit WAV samples are unsigned with silence at 128, so 0 reads as -1 and 128 as 0.
    std::string eight = {static_cast<char>(0), static_cast<char>(128), static_cast<char>(255)};
    engine::Result<engine::MonoSound> b = engine::decode_wav(Wav(1, 1, 8000, 8, eight));
    ASSERT_TRUE(b) << b.error();
    EXPECT_NEAR(b->samples[0], -1.0, 1e-6);
    EXPECT_NEAR(b->samples[1], 0.0, 1e-6);

    std::string floats(8, '\0');
    const float values[] = {0.5f, -0.25f};
    // Format 3 is 32-bit float. The host's own bytes are copied, which suits the file only on a
    // little-endian machine.
    std::memcpy(floats.data(), values, 8);
    engine::Result<engine::MonoSound> c = engine::decode_wav(Wav(3, 1, 48000, 32, floats));
    ASSERT_TRUE(c) << c.error();
    EXPECT_FLOAT_EQ(c->samples[1], -0.25f);

    // Low byte first this is 0x400000, and 4194304 / 8388608 is 0.5.
    std::string three = {static_cast<char>(0), static_cast<char>(0), static_cast<char>(0x40)};
    engine::Result<engine::MonoSound> d = engine::decode_wav(Wav(1, 1, 48000, 24, three));
    ASSERT_TRUE(d) << d.error();
    EXPECT_NEAR(d->samples[0], 0.5, 1e-6);
}

TEST(WavCodecTest, DamagedFilesAreErrorsThatSayWhy) {
    const std::string good = engine::encode_wav(Ramp());
    struct Case {
        const char* name;
        std::string bytes;
        const char* says;
    };
    // The good file has 4454 bytes. Cut by 100, its data block promises 4410 bytes but holds 4310;
    // at 30 bytes the format block is broken off; at 36 that block is whole and no data block
    // follows. Three bytes of 16-bit mono are one and a half samples.
    const Case cases[] = {
        {"empty", "", "not a WAV"},
        {"text", "hello, this is not a sound file at all", "not a WAV"},
        {"cut in its sound", good.substr(0, good.size() - 100), "cut short"},
        {"cut in its header", good.substr(0, 30), "cut short"},
        {"no sound block", good.substr(0, 36), "no sound"},
        {"half a sample", Wav(1, 1, 16000, 16, "abc"), "middle of a sample"},
        {"compressed", Wav(2, 1, 16000, 4, "ab"), "not supported"},
        {"no channels", Wav(1, 0, 16000, 16, "ab"), "channel"},
        {"silly rate", Wav(1, 1, 12, 16, "ab"), "sample rate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Result<engine::MonoSound> read = engine::decode_wav(c.bytes);
        ASSERT_FALSE(read);
        // Only a telling part of the message is matched, so each damage must give its own reason
        // while the wording around it may change.
        EXPECT_NE(read.error().find(c.says), std::string::npos) << read.error();
    }
}

}  // namespace
