/*
 * Checks the WAV encoder, the float-to-PCM conversion and the file writer. The header tests encode
 * clips in memory and read fields back at fixed offsets through small little-endian helpers; these
 * do no bounds checks, so the total size is asserted first. The writer test compares the file on
 * disk with the encoder's own output, so it leans on the header tests for the format itself.
 */
#include "tools/synth/wav_file.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace tapland::synth {
namespace {

std::uint32_t u32_at(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    // The top byte is widened to unsigned before its shift, because 0x80 or more shifted by 24 as
    // a promoted int would reach the sign bit.
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
           static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

std::uint16_t u16_at(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

std::string tag_at(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                       bytes.begin() + static_cast<std::ptrdiff_t>(at + 4));
}

TEST(WavFileTest, HeaderDescribesSixteenBitMonoAtTheGivenRate) {
    const std::vector<std::int16_t> samples{0, 1, -1, 32767, -32768};
    const std::vector<std::uint8_t> bytes = encode_wav(samples, 48000);

    ASSERT_EQ(bytes.size(), 44u + 2 * samples.size());
    EXPECT_EQ(tag_at(bytes, 0), "RIFF");
    // The RIFF size leaves out the tag and the size field itself: five samples make 54 bytes, so
    // 46 is stored.
    EXPECT_EQ(u32_at(bytes, 4), bytes.size() - 8);
    EXPECT_EQ(tag_at(bytes, 8), "WAVE");
    EXPECT_EQ(tag_at(bytes, 12), "fmt ");
    EXPECT_EQ(u32_at(bytes, 16), 16u);
    EXPECT_EQ(u16_at(bytes, 20), 1u);  // PCM
    EXPECT_EQ(u16_at(bytes, 22), 1u);  // mono
    EXPECT_EQ(u32_at(bytes, 24), 48000u);
    EXPECT_EQ(u32_at(bytes, 28), 96000u);  // bytes per second
    EXPECT_EQ(u16_at(bytes, 32), 2u);
    EXPECT_EQ(u16_at(bytes, 34), 16u);
    EXPECT_EQ(tag_at(bytes, 36), "data");
    EXPECT_EQ(u32_at(bytes, 40), 2 * samples.size());
    // Little-endian two's complement samples.
    EXPECT_EQ(u16_at(bytes, 46), 0x0001u);
    // Sample i starts at byte 44 + 2 * i, so the -1 at index 2 is found at 48.
    EXPECT_EQ(u16_at(bytes, 48), 0xFFFFu);
    EXPECT_EQ(u16_at(bytes, 50), 0x7FFFu);
    EXPECT_EQ(u16_at(bytes, 52), 0x8000u);
}

TEST(WavFileTest, EmptyClipIsAValidFileWithNoData) {
    const std::vector<std::uint8_t> bytes = encode_wav({}, 48000);
    ASSERT_EQ(bytes.size(), 44u);
    EXPECT_EQ(u32_at(bytes, 4), 36u);
    EXPECT_EQ(u32_at(bytes, 40), 0u);
}

TEST(WavFileTest, RejectsANonPositiveRate) { EXPECT_THROW(encode_wav({}, 0), std::invalid_argument); }

TEST(WavFileTest, PcmConversionClampsAndSilencesNan) {
    const std::vector<float> samples{
        0.0f, 1.0f, -1.0f, 2.5f, -7.0f, 0.5f, std::numeric_limits<float>::quiet_NaN()};
    // Full scale is 32767 both ways, so -1.0 gives -32767, not -32768; 0.5 gives 16383.5, which
    // rounds to 16384.
    const std::vector<std::int16_t> expected{0, 32767, -32767, 32767, -32767, 16384, 0};
    EXPECT_EQ(to_pcm16(samples), expected);
}

TEST(WavFileTest, WritesTheFileAndLeavesNoPartialBehind) {
    const tapland::testing::TempFolder folder{"wav_file"};
    // The temporary folder starts out empty, so write_wav has to create "nested" itself.
    const std::filesystem::path file = folder / "nested" / "clip.wav";
    const std::vector<std::int16_t> samples(480, 100);

    write_wav(file, samples, 48000);

    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(bytes, encode_wav(samples, 48000));
    // A leftover temporary sibling would make this count 2.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 1);
}

}  // namespace
}  // namespace tapland::synth
