/*
 * Takes float samples to a finished WAV file in three steps: to_pcm16 makes integers, encode_wav
 * lays out the header and data in memory, and write_wav puts those bytes on disk. Encoding comes
 * before any file is touched, so bad arguments throw without leaving a trace.
 */
#include "tools/synth/wav_file.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <string>
#include <system_error>

namespace tapland::synth {
namespace {

// The array type admits only four-character literals; their closing null is not written.
void put_tag(std::vector<std::uint8_t>& out, const char (&tag)[5]) { out.insert(out.end(), tag, tag + 4); }

// WAV is little-endian whatever the host is.
void put_u32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    // Lowest byte first: 0x12345678 goes out as 78 56 34 12.
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void put_u16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

}  // namespace

std::vector<std::int16_t> to_pcm16(std::span<const float> samples) {
    std::vector<std::int16_t> pcm;
    pcm.reserve(samples.size());
    for (float sample : samples) {
        // NaN would be undefined to convert; treat it as silence.
        const double clamped = std::isnan(sample) ? 0.0 : std::clamp(static_cast<double>(sample), -1.0, 1.0);
        // Scaling by 32767 keeps both ends in range, as +32768 would not fit. A sample of 0.5
        // becomes 16384 and -1 becomes -32767.
        pcm.push_back(static_cast<std::int16_t>(std::lround(clamped * 32767.0)));
    }
    return pcm;
}

std::vector<std::uint8_t> encode_wav(std::span<const std::int16_t> samples, int sample_rate) {
    constexpr std::uint16_t channels = 1;
    constexpr std::uint16_t bits = 16;
    constexpr std::uint16_t block_align = channels * bits / 8;
    if (sample_rate <= 0) throw std::invalid_argument("sample rate must be positive");
    // The RIFF sizes are 32-bit; refuse rather than write a file that lies about its length.
    constexpr std::uint64_t max_data = std::numeric_limits<std::uint32_t>::max() - 36u;
    const std::uint64_t data_bytes = static_cast<std::uint64_t>(samples.size()) * block_align;
    if (data_bytes > max_data) throw std::length_error("too many samples for one WAV file");

    std::vector<std::uint8_t> out;
    out.reserve(44 + data_bytes);
    put_tag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field, so it is 44 - 8 = 36 plus the data: 100
    // samples give 236.
    put_u32(out, static_cast<std::uint32_t>(36 + data_bytes));
    put_tag(out, "WAVE");
    put_tag(out, "fmt ");
    put_u32(out, 16);
    put_u16(out, 1);  // integer PCM
    put_u16(out, channels);
    put_u32(out, static_cast<std::uint32_t>(sample_rate));
    // Bytes per second: 48000 samples of 2 bytes make 96000.
    put_u32(out, static_cast<std::uint32_t>(sample_rate) * block_align);
    put_u16(out, block_align);
    put_u16(out, bits);
    put_tag(out, "data");
    put_u32(out, static_cast<std::uint32_t>(data_bytes));
    for (std::int16_t sample : samples) put_u16(out, static_cast<std::uint16_t>(sample));
    return out;
}

void write_wav(const std::filesystem::path& path, std::span<const std::int16_t> samples, int sample_rate) {
    const std::vector<std::uint8_t> bytes = encode_wav(samples, sample_rate);
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    std::filesystem::path temporary = path;
    // Appending to the name keeps the temporary in the target's directory, so the final rename
    // need not cross file systems.
    temporary += ".partial";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes what is still buffered, so the check below also sees late write errors.
        // A failed open leaves the stream failed too, so one check covers it all.
        file.close();
        if (!file) {
            std::error_code ignored;
            // This overload reports through the error code instead of throwing, so the write error
            // is the one the caller gets.
            std::filesystem::remove(temporary, ignored);
            throw std::runtime_error("cannot write " + temporary.string());
        }
    }
    std::filesystem::rename(temporary, path);
}

}  // namespace tapland::synth
