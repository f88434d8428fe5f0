/*
 * Builds whole sound files in memory from the inside out: the put helpers append little-endian
 * numbers to a byte vector, and put_chunk() and ogg_page() wrap a finished body with its size.
 * wav() nests its chunks in one RIFF chunk, and ogg_vorbis() joins four pages that share a serial
 * and count up from sequence 0. The sound itself is zeros or filler bytes, so the files suit tests
 * of headers and lengths, not of decoding.
 */
#pragma once
// Byte builders for small WAV and Ogg Vorbis files, so header parsing is tested on files we control.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/audio/clip_info.h"

namespace tapland::audio_testing {

using Bytes = std::vector<std::uint8_t>;

inline void put16(Bytes& b, std::uint32_t v) {
    b.push_back(v & 0xff);
    b.push_back((v >> 8) & 0xff);
}
// The low half goes first: 0x12345678 is stored as 78 56 34 12.
inline void put32(Bytes& b, std::uint32_t v) {
    put16(b, v & 0xffff);
    put16(b, v >> 16);
}
inline void put64(Bytes& b, std::uint64_t v) {
    put32(b, static_cast<std::uint32_t>(v));
    put32(b, static_cast<std::uint32_t>(v >> 32));
}
inline void put_text(Bytes& b, const char* text) { b.insert(b.end(), text, text + std::strlen(text)); }

inline void put_chunk(Bytes& b, const char* id, const Bytes& body) {
    put_text(b, id);
    put32(b, static_cast<std::uint32_t>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    // RIFF chunks start at even offsets. The pad byte is not counted in the size: a 5-byte body is
    // recorded as 5 and takes up 6.
    if (body.size() % 2) b.push_back(0);
}

inline Bytes fmt_body(int encoding, int channels, int rate, int bits) {
    Bytes f;
    // Bytes in one frame over all channels: 2 channels of 16 bits give 4, and at 48000 Hz a byte
    // rate of 192000.
    int block = channels * bits / 8;
    put16(f, encoding);
    put16(f, channels);
    put32(f, rate);
    put32(f, rate * block);
    put16(f, block);
    put16(f, bits);
    return f;
}

// A WAV file of silent frames; `extra` chunks go in front of "fmt " (as some writers put LIST there).
inline Bytes wav(int rate, int channels, int bits, std::uint32_t frames, int encoding = 1,
                 bool data_first = false) {
    Bytes fmt = fmt_body(encoding, channels, rate, bits);
    // Widened before multiplying, and divided by 8 last: 4800 mono 16-bit frames give 9600 bytes.
    Bytes data(static_cast<std::size_t>(frames) * channels * bits / 8, 0);
    Bytes body;
    put_text(body, "WAVE");
    put_chunk(body, "LIST", Bytes{'I', 'N', 'F', 'O', 'x'});
    if (data_first) put_chunk(body, "data", data);
    put_chunk(body, "fmt ", fmt);
    if (!data_first) put_chunk(body, "data", data);
    Bytes file;
    // The body already begins with "WAVE", so the RIFF size counts that tag and the chunks but not
    // its own 8-byte header.
    put_chunk(file, "RIFF", body);
    return file;
}

// One Ogg page holding `body` as whole 255-byte lacing segments plus a final short one.
inline Bytes ogg_page(std::uint8_t flags, std::uint64_t granule, std::uint32_t serial, std::uint32_t sequence,
                      const Bytes& body) {
    Bytes lacing;
    std::size_t left = body.size();
    // A segment shorter than 255 ends the packet, so 300 bytes give 255 and 45, while exactly 255
    // bytes give 255 and 0.
    while (left >= 255) {
        lacing.push_back(255);
        left -= 255;
    }
    lacing.push_back(static_cast<std::uint8_t>(left));
    Bytes page;
    put_text(page, "OggS");
    page.push_back(0);
    page.push_back(flags);
    put64(page, granule);
    put32(page, serial);
    put32(page, sequence);
    // The checksum is computed with its own field zeroed, then written over these four bytes at
    // offset 22 (4 + 1 + 1 + 8 + 4 + 4).
    put32(page, 0);
    // The segment count is a single byte, so a body can be at most 65024 bytes long, which takes
    // 255 segments.
    page.push_back(static_cast<std::uint8_t>(lacing.size()));
    page.insert(page.end(), lacing.begin(), lacing.end());
    page.insert(page.end(), body.begin(), body.end());
    std::uint32_t crc = engine::ogg_crc(page);
    for (int i = 0; i < 4; ++i) page[22 + i] = static_cast<std::uint8_t>(crc >> (8 * i));
    return page;
}

inline Bytes vorbis_id_header(int channels, int rate) {
    Bytes h{0x01};
    put_text(h, "vorbis");
    put32(h, 0);
    h.push_back(static_cast<std::uint8_t>(channels));
    put32(h, rate);
    put32(h, 0);
    put32(h, 128000);
    put32(h, 0);
    h.push_back(0xb8);
    h.push_back(0x01);
    return h;
}

inline void append(Bytes& to, const Bytes& more) { to.insert(to.end(), more.begin(), more.end()); }

constexpr std::uint32_t serial = 0x1234;
constexpr std::uint64_t no_granule = ~std::uint64_t{0};

// Identification page, a comment page, then audio pages ending at `final_granule`.
inline Bytes ogg_vorbis(int channels, int rate, std::uint64_t final_granule) {
    // Flag 0x02 marks the first page of the stream, and 0x04 below marks the last.
    Bytes file = ogg_page(0x02, 0, serial, 0, vorbis_id_header(channels, rate));
    Bytes comments{0x03};
    put_text(comments, "vorbis");
    append(file, ogg_page(0, 0, serial, 1, comments));
    append(file, ogg_page(0, final_granule / 2, serial, 2, Bytes(300, 7)));
    append(file, ogg_page(0x04, final_granule, serial, 3, Bytes(100, 9)));
    return file;
}

inline std::string as_string(const Bytes& b) { return std::string(b.begin(), b.end()); }

}  // namespace tapland::audio_testing
