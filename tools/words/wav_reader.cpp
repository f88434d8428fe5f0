/*
 * Reads the whole file into memory and walks its chunks from byte 12, skipping unknown ones. The
 * format chunk must come before the data chunk, and the first data chunk ends the reading. Every
 * fault goes through fail, which throws with the file's name in front.
 */
#include "tools/words/wav_reader.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace tapland::words {

namespace {

std::uint32_t u32(const std::uint8_t* p) {
    // The top byte is widened first, as shifting it as an int could reach the sign bit.
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t u16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

}  // namespace

Pcm16 read_pcm16_wav(const std::filesystem::path& file) {
    auto fail = [&](const std::string& what) { throw std::runtime_error(file.string() + ": " + what); };
    std::ifstream in(file, std::ios::binary);
    if (!in) fail("cannot read the file");
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        fail("not a WAV file");
    Pcm16 out;
    bool have_format = false;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint8_t* chunk = bytes.data() + at;
        const std::size_t size = u32(chunk + 4);
        const std::size_t body = at + 8;
        // Comparing with the bytes left avoids a sum that a huge size could overflow; the loop
        // condition keeps the subtraction from going below zero.
        if (size > bytes.size() - body) fail("a chunk runs past the end of the file");
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16) fail("the format chunk is too short");
            // Offsets count from the chunk's tag, so the format fields begin at 8.
            if (u16(chunk + 8) != 1 || u16(chunk + 22) != 16) fail("not 16-bit PCM");
            out.channels = u16(chunk + 10);
            out.sample_rate = static_cast<int>(u32(chunk + 12));
            // A rate too large for int turns negative in the cast and is refused here.
            if (out.channels <= 0 || out.sample_rate <= 0) fail("no channels or no sample rate");
            have_format = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!have_format) fail("the data comes before the format");
            // An odd last byte is dropped: 5 bytes give 2 samples.
            out.samples.resize(size / 2);
            for (std::size_t i = 0; i < out.samples.size(); ++i)
                out.samples[i] = static_cast<std::int16_t>(u16(bytes.data() + body + 2 * i));
            return out;
        }
        at = body + size + (size & 1);  // chunks are padded to even sizes
    }
    fail("no data chunk");
    return out;
}

}  // namespace tapland::words
