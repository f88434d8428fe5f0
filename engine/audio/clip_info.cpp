/*
 * Works out a clip's length from container headers alone, with no audio decoded. read_clip_info
 * calls read_any, which picks a reader by the first four bytes. read_wav walks the chunks from the
 * front until it has both the format and the data size. read_ogg takes the format from the first
 * page and the length from the last page with a usable granule. Both go through FileBytes, and a
 * failure travels up as nullopt with its text in `problem` until read_clip_info turns the pair
 * into a Result.
 */
#include "engine/audio/clip_info.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

namespace engine {

namespace {

// A file read by ranges; every read is checked against the size first.
class FileBytes {
public:
    explicit FileBytes(const std::filesystem::path& file) : in_(file, std::ios::binary) {
        std::error_code ec;
        size_ = std::filesystem::file_size(file, ec);
        // Without a size no range can be checked, so such a file counts as not open.
        if (ec) in_.close();
    }
    bool open() const { return in_.is_open(); }
    std::uint64_t size() const { return size_; }
    bool read(std::uint64_t offset, void* out, std::uint64_t n) {
        // The offset is tested first so that the subtraction cannot wrap, and offset + n is never
        // formed because it could overflow. In a 100-byte file, 8 bytes at offset 96 are refused
        // because only 4 remain.
        if (offset > size_ || n > size_ - offset) return false;
        // An earlier short read leaves the stream's fail bits set, and seekg would then do
        // nothing.
        in_.clear();
        in_.seekg(static_cast<std::streamoff>(offset));
        in_.read(static_cast<char*>(out), static_cast<std::streamsize>(n));
        return static_cast<std::uint64_t>(in_.gcount()) == n;
    }
    bool read(std::uint64_t offset, std::uint64_t n, std::vector<std::uint8_t>& out) {
        out.resize(n);
        return read(offset, out.data(), n);
    }

private:
    std::ifstream in_;
    std::uint64_t size_ = 0;
};

std::uint32_t u16(const std::uint8_t* p) { return p[0] | (p[1] << 8); }
std::uint32_t u32(const std::uint8_t* p) {
    // The top byte is widened before the shift, since as an int a value of 0x80 or more would move
    // into the sign bit.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint64_t u64(const std::uint8_t* p) { return u32(p) | (static_cast<std::uint64_t>(u32(p + 4)) << 32); }

std::optional<ClipInfo> fail(std::string* problem, std::string text) {
    if (problem) *problem = std::move(text);
    return std::nullopt;
}

std::optional<ClipInfo> read_wav(FileBytes& file, std::string* problem) {
    std::uint8_t riff[12];
    if (!file.read(0, riff, sizeof riff)) return fail(problem, "too short for a WAV header");
    if (std::memcmp(riff + 8, "WAVE", 4) != 0) return fail(problem, "RIFF file that is not WAVE");

    bool have_format = false;
    bool have_data = false;
    std::uint32_t encoding = 0, channels = 0, rate = 0, block_align = 0;
    std::uint64_t data_bytes = 0;
    std::uint64_t pos = 12;
    std::uint8_t header[8];
    // Running out of file just ends the walk; the checks after the loop decide whether enough was
    // found. The two chunks may come in either order, with others between them.
    while (!(have_format && have_data) && file.read(pos, header, sizeof header)) {
        std::uint64_t chunk_size = u32(header + 4);
        std::uint64_t body = pos + 8;
        if (std::memcmp(header, "fmt ", 4) == 0) {
            std::uint8_t fmt[16];
            // A longer fmt chunk is fine: only its first 16 bytes are used, and the step at the
            // end of the loop goes by the declared size.
            if (chunk_size < sizeof fmt) return fail(problem, "fmt chunk too short");
            if (!file.read(body, fmt, sizeof fmt)) return fail(problem, "fmt chunk is truncated");
            encoding = u16(fmt);
            channels = u16(fmt + 2);
            rate = u32(fmt + 4);
            block_align = u16(fmt + 12);
            have_format = true;
        } else if (std::memcmp(header, "data", 4) == 0) {
            // The header was read in full, so body is at most the file size and the subtraction
            // cannot wrap.
            if (chunk_size > file.size() - body) {
                return fail(problem, "data chunk is truncated: it declares " + std::to_string(chunk_size) +
                                         " bytes, the file holds " + std::to_string(file.size() - body));
            }
            data_bytes = chunk_size;
            have_data = true;
        }
        // A chunk of 5 bytes at position 12 has its body at 20, and the next header is at 20 + 5 +
        // 1 = 26. Without the pad byte, every later header would be read one byte off.
        pos = body + chunk_size + (chunk_size & 1);  // chunks are padded to even sizes
    }
    if (!have_format) return fail(problem, "no fmt chunk");
    if (!have_data) return fail(problem, "no data chunk");
    // PCM, IEEE float and the extensible form of either: one block per frame, so the length is exact.
    if (encoding != 1 && encoding != 3 && encoding != 0xFFFE) {
        return fail(problem, "unsupported WAV encoding " + std::to_string(encoding));
    }
    if (channels == 0 || rate == 0 || block_align == 0) {
        return fail(problem, "fmt chunk has zero channels, rate or block size");
    }
    // Whole division drops an incomplete last block. 176400 bytes in blocks of 4 are 44100 frames,
    // which is 1 second at 44100 Hz.
    std::uint64_t frames = data_bytes / block_align;
    return ClipInfo{static_cast<double>(frames) / rate, static_cast<int>(rate), static_cast<int>(channels)};
}

constexpr std::size_t ogg_header_size = 27;
// Header, a full table of 255 segments, and 255 bytes in each of them: 65307 bytes.
constexpr std::size_t ogg_max_page = ogg_header_size + 255 + 255 * 255;

constexpr std::array<std::uint32_t, 256> make_crc_table() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t r = i << 24;
        // Entry i is what byte i becomes after passing through the top of the register bit by bit.
        // For i = 1 the set bit reaches the top after seven shifts, and the eighth drops it and
        // leaves 0x04c11db7.
        for (int bit = 0; bit < 8; ++bit) r = (r & 0x80000000u) ? (r << 1) ^ 0x04c11db7u : (r << 1);
        table[i] = r;
    }
    return table;
}
constexpr std::array<std::uint32_t, 256> crc_table = make_crc_table();

// Takes the running value, so a page can be summed in pieces.
std::uint32_t crc_update(std::uint32_t crc, std::span<const std::uint8_t> bytes) {
    for (std::uint8_t b : bytes) crc = (crc << 8) ^ crc_table[((crc >> 24) ^ b) & 0xff];
    return crc;
}

// A complete page at the start of `bytes` with a matching checksum.
struct OggPage {
    std::uint8_t flags;
    std::uint64_t granule;
    std::uint32_t serial;
    // Both spans point into the caller's buffer and are valid only while it stays unchanged.
    std::span<const std::uint8_t> segments;
    std::span<const std::uint8_t> body;
};

std::optional<OggPage> parse_page(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < ogg_header_size || std::memcmp(bytes.data(), "OggS", 4) != 0 || bytes[4] != 0) {
        return std::nullopt;
    }
    // The segment table has one length byte per segment, and their sum is the body size. Segments
    // of 255 and 10 give a body of 265 and a page of 27 + 2 + 265 = 294 bytes.
    std::size_t count = bytes[26];
    if (bytes.size() < ogg_header_size + count) return std::nullopt;
    std::span<const std::uint8_t> segments = bytes.subspan(ogg_header_size, count);
    std::size_t body_size = 0;
    for (std::uint8_t s : segments) body_size += s;
    if (bytes.size() - ogg_header_size - count < body_size) return std::nullopt;
    std::size_t page_size = ogg_header_size + count + body_size;

    static constexpr std::uint8_t zero_crc[4] = {};
    std::uint32_t crc = crc_update(0, bytes.first(22));
    // The sum is defined with the checksum field as zeros, so four zero bytes stand in for bytes
    // 22 to 25.
    crc = crc_update(crc, zero_crc);
    crc = crc_update(crc, bytes.subspan(26, page_size - 26));
    if (crc != u32(bytes.data() + 22)) return std::nullopt;
    return OggPage{bytes[5], u64(bytes.data() + 6), u32(bytes.data() + 14), segments,
                   bytes.subspan(ogg_header_size + count, body_size)};
}

std::optional<ClipInfo> read_ogg(FileBytes& file, std::string* problem) {
    std::vector<std::uint8_t> bytes;
    // No page is larger than ogg_max_page, so this read holds the whole first page whatever its
    // size.
    std::uint64_t head = std::min<std::uint64_t>(file.size(), ogg_max_page);
    if (!file.read(0, head, bytes)) return fail(problem, "could not read the first Ogg page");
    std::optional<OggPage> first = parse_page(bytes);
    // Flag 0x02 marks the page that begins a stream.
    if (!first || !(first->flags & 0x02)) return fail(problem, "first Ogg page is truncated or corrupt");

    // The identification header is the first packet; it must fit in the first page.
    std::size_t packet = 0;
    // A packet runs through segments of 255 and ends with the first shorter one: lengths 255, 45
    // make a packet of 300 bytes.
    for (std::uint8_t s : first->segments) {
        packet += s;
        if (s < 255) break;
    }
    const std::span<const std::uint8_t> id = first->body.first(std::min(packet, first->body.size()));
    if (id.size() < 7 || id[0] != 0x01 || std::memcmp(id.data() + 1, "vorbis", 6) != 0) {
        return fail(problem, "Ogg stream is not Vorbis");
    }
    if (id.size() < 30) return fail(problem, "Vorbis identification header too short");
    std::uint32_t version = u32(id.data() + 7);
    std::uint32_t channels = id[11];
    std::uint32_t rate = u32(id.data() + 12);
    // The upper limit keeps the rate within the int of ClipInfo.
    if (version != 0 || channels == 0 || rate == 0 || rate > 0x7fffffff) {
        return fail(problem, "Vorbis identification header is invalid");
    }

    // The length is the granule of the stream's last page; look back from the end, widening the window.
    std::uint64_t window = std::min<std::uint64_t>(file.size(), 2 * ogg_max_page);
    for (;;) {
        // This refills the buffer that `first` points into, so from here on only its copied serial
        // may be used.
        if (!file.read(file.size() - window, window, bytes))
            return fail(problem, "could not read the Ogg file");
        // The granule counts samples per channel from the start of the stream, so 88200 at 44100
        // Hz is 2 seconds.
        if (std::optional<std::uint64_t> granule = last_ogg_granule(bytes, first->serial)) {
            return ClipInfo{static_cast<double>(*granule) / rate, static_cast<int>(rate),
                            static_cast<int>(channels)};
        }
        // Tested before widening: once the window is the whole file it cannot grow, and the loop
        // would never end.
        if (window == file.size()) return fail(problem, "no complete Ogg page with a sample position");
        window = std::min<std::uint64_t>(file.size(), window * 4);
    }
}

}  // namespace

std::uint32_t ogg_crc(std::span<const std::uint8_t> bytes) { return crc_update(0, bytes); }

std::optional<std::uint64_t> last_ogg_granule(std::span<const std::uint8_t> bytes, std::uint32_t serial) {
    if (bytes.size() < ogg_header_size) return std::nullopt;
    // The first index tried is the last one with room for a page header, and the last is 0. The
    // size check above keeps the subtraction from wrapping. Going backwards makes the first match
    // the last page, and the checksum rejects an "OggS" that merely occurs inside a body.
    for (std::size_t i = bytes.size() - ogg_header_size + 1; i-- > 0;) {
        if (bytes[i] != 'O') continue;
        std::optional<OggPage> page = parse_page(bytes.subspan(i));
        // A granule of all ones marks a page on which no packet ends.
        if (page && page->serial == serial && page->granule != ~std::uint64_t{0}) return page->granule;
    }
    return std::nullopt;
}

namespace {

std::optional<ClipInfo> read_any(const std::filesystem::path& file, std::string* problem) {
    FileBytes bytes(file);
    if (!bytes.open()) return fail(problem, "cannot open the file");
    char magic[4];
    if (!bytes.read(0, magic, sizeof magic)) return fail(problem, "too short for a sound file");
    if (std::memcmp(magic, "RIFF", 4) == 0) return read_wav(bytes, problem);
    if (std::memcmp(magic, "OggS", 4) == 0) return read_ogg(bytes, problem);
    return fail(problem, "neither a WAV nor an Ogg file");
}

}  // namespace

Result<ClipInfo> read_clip_info(const std::filesystem::path& file) {
    std::string problem;
    std::optional<ClipInfo> info = read_any(file, &problem);
    // The qualified name selects the fail that makes a Result error, not the two-argument helper
    // above.
    if (!info) return engine::fail(std::move(problem));
    return *info;
}

}  // namespace engine
