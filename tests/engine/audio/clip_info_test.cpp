/*
 * Checks how the length, sample rate and channel count are read from WAV and Ogg Vorbis files,
 * using files put together in memory by the sound_files helpers. The fixture writes the bytes to a
 * temporary file, reads it back through read_clip_info and passes on either the info or the
 * problem text. WAV length comes from the size of the data chunk, Ogg length from the last usable
 * granule position. Tables of cases cover valid variants and many kinds of damage.
 */
#include "engine/audio/clip_info.h"

#include <gtest/gtest.h>

#include "engine/platform/temp_folder.h"

#include "sound_files.h"

namespace {

using namespace tapland::audio_testing;
using tapland::platform_testing::TempFolder;

class ClipInfoTest : public ::testing::Test {
protected:
    std::optional<engine::ClipInfo> read(const Bytes& bytes, std::string* problem = nullptr) {
        // The name has no extension, so the format must be recognised from the content. Each call
        // overwrites the same file.
        folder_.write("clip", as_string(bytes));
        engine::Result<engine::ClipInfo> info = engine::read_clip_info(folder_ / "clip");
        if (info) return *info;
        if (problem) *problem = info.error();
        return std::nullopt;
    }
    TempFolder folder_;
};

TEST(OggCrc, MatchesTheStandardCheckValue) {
    // CRC-32 with polynomial 04C11DB7, zero start, no reflection, no final inversion.
    const char* text = "123456789";
    // The length of 9 leaves out the string's terminating zero, which would change the checksum.
    EXPECT_EQ(engine::ogg_crc({reinterpret_cast<const std::uint8_t*>(text), 9}), 0x89A1897Fu);
}

// One WAV file to build, with its expected length in seconds. The encoding is the format tag of
// the fmt chunk, and data_first puts the data chunk ahead of it.
struct WavCase {
    const char* what;
    int rate, channels, bits;
    std::uint32_t frames;
    int encoding;
    bool data_first;
    double seconds;
};

TEST_F(ClipInfoTest, WavLengthIsDataFramesOverRate) {
    // The length is frames over rate, so 24000 / 48000 gives 0.5 s. RIFF pads odd-sized chunks
    // with one byte, and the 22051-byte case fails if that byte is counted as sound.
    const WavCase cases[] = {
        {"16-bit stereo", 48000, 2, 16, 24000, 1, false, 0.5},
        {"8-bit mono, odd data size padded", 22050, 1, 8, 22051, 1, false, 22051.0 / 22050},
        {"float", 44100, 1, 32, 11025, 3, false, 0.25},
        {"data before fmt", 8000, 2, 16, 4000, 1, true, 0.5},
        {"extensible", 16000, 1, 16, 16000, 0xFFFE, false, 1.0},
        {"empty data", 44100, 2, 16, 0, 1, false, 0.0},
    };
    for (const WavCase& c : cases) {
        auto info = read(wav(c.rate, c.channels, c.bits, c.frames, c.encoding, c.data_first));
        ASSERT_TRUE(info) << c.what;
        EXPECT_DOUBLE_EQ(info->length_seconds, c.seconds) << c.what;
        EXPECT_EQ(info->sample_rate, c.rate) << c.what;
        EXPECT_EQ(info->channels, c.channels) << c.what;
    }
}

TEST_F(ClipInfoTest, OggLengthIsLastGranuleOverRate) {
    // 66150 samples at 44100 Hz make 1.5 s.
    auto info = read(ogg_vorbis(2, 44100, 66150));
    ASSERT_TRUE(info);
    EXPECT_DOUBLE_EQ(info->length_seconds, 1.5);
    EXPECT_EQ(info->sample_rate, 44100);
    EXPECT_EQ(info->channels, 2);
}

TEST_F(ClipInfoTest, OggIgnoresOtherStreamsUnsetGranulesAndBrokenTails) {
    // The granule that should win is 24000, or 0.5 s. Each page appended below must be passed over
    // for its own reason.
    Bytes file = ogg_vorbis(1, 48000, 24000);
    // Taking this granule would give more than 20 seconds.
    append(file, ogg_page(0x04, 999999, serial + 1, 0, Bytes(40, 1)));  // another stream
    append(file, ogg_page(0, no_granule, serial, 4, Bytes(50, 2)));     // no packet ends here
    // Would give 10 s if the page were accepted without all of its bytes.
    Bytes torn = ogg_page(0, 480000, serial, 5, Bytes(60, 3));
    torn.resize(torn.size() - 10);  // cut mid-page
    append(file, torn);
    auto info = read(file);
    ASSERT_TRUE(info);
    EXPECT_DOUBLE_EQ(info->length_seconds, 0.5);
}

TEST_F(ClipInfoTest, OggFindsALastGranuleFarFromTheEnd) {
    // Three near-maximal pages without a granule push the last set one beyond the first look-back.
    Bytes file = ogg_vorbis(1, 8000, 4000);
    for (std::uint32_t i = 0; i < 3; ++i)
        append(file, ogg_page(0, no_granule, serial, 4 + i, Bytes(65000, 5)));
    auto info = read(file);
    ASSERT_TRUE(info);
    EXPECT_DOUBLE_EQ(info->length_seconds, 0.5);
}

TEST(OggGranule, ChecksumProtectsAgainstLookAlikeBytes) {
    Bytes page = ogg_page(0, 4410, serial, 2, Bytes(20, 1));
    EXPECT_EQ(engine::last_ogg_granule(page, serial), 4410u);
    // A 20-byte body needs a page header of 28 bytes, so byte 30 is in the body. The header still
    // looks right, and only the checksum reveals the change.
    page[30] ^= 0xff;
    EXPECT_EQ(engine::last_ogg_granule(page, serial), std::nullopt);
    // The capture pattern alone, too short to hold a page header, must not be read past its end.
    EXPECT_EQ(engine::last_ogg_granule(Bytes{'O', 'g', 'g', 'S'}, serial), std::nullopt);
}

struct BadCase {
    const char* what;
    Bytes bytes;
    const char* problem;  // part of the expected problem text
};

// Works on its own copy, so the shared good file stays whole for the other cases.
Bytes cut(Bytes b, std::size_t size) {
    b.resize(size);
    return b;
}

// Builds a WAV that is complete apart from the given format values, so a rejection can only come
// from those. The body is built first because the RIFF header stores its size.
Bytes with_fmt(int encoding, int channels, int rate, int bits) {
    Bytes body;
    put_text(body, "WAVE");
    put_chunk(body, "fmt ", fmt_body(encoding, channels, rate, bits));
    put_chunk(body, "data", Bytes(16, 0));
    Bytes file;
    put_chunk(file, "RIFF", body);
    return file;
}

// A RIFF file with a single chunk, for the cases where the other required chunk is absent.
Bytes riff_with(const char* id, const Bytes& chunk) {
    Bytes body;
    put_text(body, "WAVE");
    put_chunk(body, id, chunk);
    Bytes file;
    put_chunk(file, "RIFF", body);
    return file;
}

TEST_F(ClipInfoTest, BrokenFilesReportTheirProblem) {
    const Bytes good_wav = wav(44100, 2, 16, 1000);
    Bytes opus_head{'O', 'p', 'u', 's', 'H', 'e', 'a', 'd', 1, 2, 0, 0, 0x80, 0xbb, 0, 0, 0, 0, 0};
    Bytes bad_version = vorbis_id_header(2, 44100);
    // The packet starts with a type byte and the six letters "vorbis", so byte 7 begins the
    // version, which must be 0. The page is built afterwards, so its checksum is right and the
    // version check is reached.
    bad_version[7] = 1;
    Bytes bad_crc = ogg_vorbis(2, 44100, 1000);
    // Lies within the packet of the first page, which starts at byte 28.
    bad_crc[40] ^= 0x55;
    // The cuts are chosen to hit a certain spot. In "fmt cut", 12 bytes of RIFF header and 8 of
    // chunk header leave just 8 bytes of the fmt body.
    const BadCase cases[] = {
        {"empty", {}, "too short"},
        {"text", {'h', 'e', 'l', 'l', 'o', '!'}, "neither"},
        {"riff header cut", cut(good_wav, 8), "too short"},
        {"riff but not wave", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'V', 'I', ' '}, "WAVE"},
        {"no fmt", riff_with("data", Bytes(8, 0)), "no fmt"},
        {"no data", riff_with("fmt ", fmt_body(1, 2, 44100, 16)), "no data"},
        {"short fmt", riff_with("fmt ", Bytes(10, 1)), "too short"},
        {"fmt cut", cut(riff_with("fmt ", fmt_body(1, 2, 44100, 16)), 28), "truncated"},
        {"data cut", cut(good_wav, good_wav.size() - 100), "truncated"},
        {"zero channels", with_fmt(1, 0, 44100, 16), "zero"},
        {"zero rate", with_fmt(1, 2, 0, 16), "zero"},
        {"adpcm", with_fmt(2, 1, 22050, 4), "unsupported"},
        {"ogg cut in first page", cut(ogg_vorbis(2, 44100, 1000), 40), "first Ogg page"},
        {"ogg bad checksum", bad_crc, "first Ogg page"},
        {"ogg opus", ogg_page(0x02, 0, serial, 0, opus_head), "not Vorbis"},
        {"vorbis header short", ogg_page(0x02, 0, serial, 0, cut(vorbis_id_header(2, 44100), 20)),
         "too short"},
        {"vorbis version", ogg_page(0x02, 0, serial, 0, bad_version), "invalid"},
        {"ogg without audio granule", ogg_page(0x02, no_granule, serial, 0, vorbis_id_header(1, 8000)),
         "sample position"},
    };
    for (const BadCase& c : cases) {
        std::string problem;
        EXPECT_EQ(read(c.bytes, &problem), std::nullopt) << c.what;
        // Looks for a fragment only, so the wording can change around it, yet each file must fail
        // for the intended reason.
        EXPECT_NE(problem.find(c.problem), std::string::npos) << c.what << ": " << problem;
    }
}

TEST_F(ClipInfoTest, MissingFileOrFolderIsAProblemNotACrash) {
    engine::Result<engine::ClipInfo> absent = engine::read_clip_info(folder_ / "absent.wav");
    ASSERT_FALSE(absent.ok());
    EXPECT_FALSE(absent.error().empty());
    // A path that exists but is a folder must also come back as an error result.
    EXPECT_FALSE(engine::read_clip_info(folder_.path()).ok());
}

}  // namespace
