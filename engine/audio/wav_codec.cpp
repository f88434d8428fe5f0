/*
 * Converts between WAV bytes in memory and mono float samples. Decoding walks the chunks after the
 * 12-byte RIFF header, keeps the latest format block it has met, and returns at the first data
 * chunk, so what follows that chunk is not looked at. Each frame is read through sample_at once
 * per channel and averaged. Encoding writes one fixed layout, 16-bit mono PCM behind a 44-byte
 * header, which the decoder takes back when the sample rate is within its limits.
 */
#include "engine/audio/wav_codec.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

// Low byte first, at any alignment. Each byte is widened before the shift, because a byte of 128
// or more shifted left by 24 would not fit an int.
std::uint32_t u32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t u16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

void put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void put16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
}

constexpr std::uint16_t format_pcm = 1;
constexpr std::uint16_t format_float = 3;
constexpr std::uint16_t format_extensible = 0xfffe;

// One sample at `p` as -1..1.
float sample_at(const std::uint8_t* p, std::uint16_t format, int bits) {
    if (format == format_float) {
        float f;
        std::memcpy(&f, p, 4);
        // One NaN would turn the whole frame's average into NaN, so values that are not finite
        // become silence.
        return std::isfinite(f) ? std::clamp(f, -1.0f, 1.0f) : 0.0f;
    }
    switch (bits) {
        case 8:
            // 8-bit samples are unsigned with silence at 128: 0 gives -1 and 255 gives about
            // 0.992.
            return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
        case 16:
            return static_cast<float>(static_cast<std::int16_t>(u16(p))) / 32768.0f;
        case 24: {
            // The bytes fill the top of the word so that shifting back down copies the sign: ff ff
            // ff becomes ffffff00, which is -256, and then -1.
            std::int32_t s = static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) << 8 |
                                                       static_cast<std::uint32_t>(p[1]) << 16 |
                                                       static_cast<std::uint32_t>(p[2]) << 24) >>
                             8;
            return static_cast<float>(s) / 8388608.0f;
        }
        default:
            // Only 32-bit PCM gets here, as decode_wav refuses other depths before it reads a
            // sample.
            return static_cast<float>(static_cast<std::int32_t>(u32(p))) / 2147483648.0f;
    }
}

}  // namespace

Result<MonoSound> decode_wav(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return fail("not a WAV file");
    std::uint16_t format = 0, channels = 0, bits = 0;
    std::uint32_t rate = 0;
    bool have_format = false;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint8_t* chunk = bytes.data() + at;
        const std::uint32_t size = u32(chunk + 4);
        const std::size_t body = at + 8;
        // The loop condition keeps body within the file, so this subtraction cannot wrap, whatever
        // size the chunk claims.
        if (size > bytes.size() - body) return fail("the file is cut short");
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16) return fail("its format block is too short");
            format = u16(chunk + 8);
            channels = u16(chunk + 10);
            rate = u32(chunk + 12);
            bits = u16(chunk + 22);
            // An extensible block holds the real format code at byte 24 of its body. A shorter one
            // keeps the extensible code and is refused at the data chunk.
            if (format == format_extensible && size >= 26) format = u16(chunk + 8 + 24);
            have_format = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!have_format) return fail("its sound comes before its format");
            const bool pcm = format == format_pcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
            const bool flt = format == format_float && bits == 32;
            if (!pcm && !flt) return fail("its sample format is not supported");
            if (channels == 0 || channels > 8) return fail("it has an unusable channel count");
            if (rate < 4000 || rate > 192000) return fail("its sample rate is unusable");
            // The checks above make this at least 1, so the divisions are defined. 24-bit stereo
            // gives 6 bytes, and 600 bytes of data are 100 frames.
            const std::size_t frame_bytes = static_cast<std::size_t>(bits / 8) * channels;
            if (size % frame_bytes != 0) return fail("its sound ends in the middle of a sample");
            MonoSound sound;
            sound.sample_rate = static_cast<int>(rate);
            const std::size_t frames = size / frame_bytes;
            sound.samples.resize(frames);
            const std::uint8_t* p = bytes.data() + body;
            for (std::size_t i = 0; i < frames; ++i) {
                float sum = 0;
                for (int c = 0; c < channels; ++c, p += bits / 8) sum += sample_at(p, format, bits);
                sound.samples[i] = sum / static_cast<float>(channels);
            }
            return sound;
        }
        // Chunks are padded to an even size.
        at = body + size + (size & 1);
    }
    return fail(have_format ? "it holds no sound" : "it has no format block");
}

Result<MonoSound> decode_wav(std::string_view bytes) {
    return decode_wav(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::string encode_wav(const MonoSound& sound) {
    const auto data_bytes = static_cast<std::uint32_t>(sound.samples.size() * 2);
    std::string out;
    out.reserve(44 + data_bytes);
    out += "RIFF";
    // The RIFF size leaves out its own 8-byte header: 100 samples make 200 data bytes, 236 here
    // and a file of 244.
    put32(out, 36 + data_bytes);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, format_pcm);
    put16(out, 1);
    put32(out, static_cast<std::uint32_t>(sound.sample_rate));
    put32(out, static_cast<std::uint32_t>(sound.sample_rate) * 2);
    put16(out, 2);
    put16(out, 16);
    out += "data";
    put32(out, data_bytes);
    for (float s : sound.samples) {
        const float clipped = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
        // Scaling by 32767 keeps 1.0 inside 16 bits; -1.0 becomes -32767.
        put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(clipped * 32767.0f))));
    }
    return out;
}

}  // namespace engine
