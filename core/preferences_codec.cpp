/*
 * Converts values to and from text: bytes as Base64, and dates as year, Polish month name and day
 * joined by dots. Each reader returns nothing for text it cannot accept. Dates keep only the local
 * calendar day, so formatting a time and parsing it again loses the time of day.
 */
#include "core/preferences_codec.h"

#include <array>
#include <ctime>

namespace tapland {

namespace {

constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Indexed by tm_mon, which counts from 0, so the order is fixed and each spelling is part of the
// text format.
constexpr std::array<std::string_view, 12> GenitiveMonths = {
    "stycznia", "lutego",   "marca",    "kwietnia",     "maja",      "czerwca",
    "lipca",    "sierpnia", "września", "października", "listopada", "grudnia",
};

int SextetOf(char c) {
    std::size_t at = Alphabet.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysIn(int year, int month) {
    constexpr std::array<int, 12> days = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : days[month - 1];
}

// Exactly `digits` decimal digits.
std::optional<int> FixedNumber(std::string_view text, std::size_t digits) {
    if (text.size() != digits) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

std::string Cryptography::Encrypt(std::string_view input) {
    std::string out;
    out.reserve((input.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= input.size(); i += 3) {
        // Three bytes become 24 bits, read as four 6-bit indexes from the top; the casts stop
        // bytes above 127 from being sign-extended into the others. "Man" gives "TWFu".
        unsigned n = static_cast<unsigned char>(input[i]) << 16 |
                     static_cast<unsigned char>(input[i + 1]) << 8 | static_cast<unsigned char>(input[i + 2]);
        out += Alphabet[n >> 18 & 63];
        out += Alphabet[n >> 12 & 63];
        out += Alphabet[n >> 6 & 63];
        out += Alphabet[n & 63];
    }
    std::size_t rest = input.size() - i;
    if (rest > 0) {
        // One or two bytes are left, filled up with zero bits: "M" gives "TQ==", "Ma" gives
        // "TWE=".
        unsigned n = static_cast<unsigned char>(input[i]) << 16;
        if (rest == 2) n |= static_cast<unsigned char>(input[i + 1]) << 8;
        out += Alphabet[n >> 18 & 63];
        out += Alphabet[n >> 12 & 63];
        out += rest == 2 ? Alphabet[n >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::string> Cryptography::Decrypt(std::optional<std::string_view> input) {
    // Empty text passes this test and decodes to an empty string, which differs from the no-value
    // result for absent or malformed input.
    if (!input || input->size() % 4 != 0) return std::nullopt;
    std::string_view text = *input;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        bool last = i + 4 == text.size();
        int pad = 0;
        std::array<int, 4> s{};
        for (int k = 0; k < 4; ++k) {
            char c = text[i + k];
            // Padding may stand only in the last two places of the last group; elsewhere '=' is
            // not in the alphabet and is refused.
            if (c == '=' && last && k >= 2) {
                ++pad;
                s[k] = 0;
                continue;
            }
            if (pad > 0) return std::nullopt;  // data after padding
            s[k] = SextetOf(c);
            if (s[k] < 0) return std::nullopt;
        }
        unsigned n = static_cast<unsigned>(s[0]) << 18 | static_cast<unsigned>(s[1]) << 12 |
                     static_cast<unsigned>(s[2]) << 6 | static_cast<unsigned>(s[3]);
        out += static_cast<char>(n >> 16 & 255);
        // Each padding sign drops one byte: "TQ==" yields one, "TWE=" two.
        if (pad < 2) out += static_cast<char>(n >> 8 & 255);
        if (pad < 1) out += static_cast<char>(n & 255);
    }
    return out;
}

std::string PolishDate::Format(TimePoint time) {
    std::time_t t = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    localtime_r(&t, &local);
    std::string year = std::to_string(local.tm_year + 1900);
    while (year.size() < 4) year.insert(year.begin(), '0');
    std::string day = (local.tm_mday < 10 ? "0" : "") + std::to_string(local.tm_mday);
    std::string out = year;
    out += '.';
    out += GenitiveMonths[static_cast<std::size_t>(local.tm_mon)];
    out += '.';
    out += day;
    return out;
}

std::optional<PolishDate::TimePoint> PolishDate::Parse(std::string_view text) {
    std::size_t first = text.find('.');
    std::size_t second = text.rfind('.');
    // The first and last dots delimit the month name, so an extra dot ends up inside the name and
    // matches no month.
    if (first == std::string_view::npos || second == first) return std::nullopt;
    std::optional<int> year = FixedNumber(text.substr(0, first), 4);
    std::optional<int> day = FixedNumber(text.substr(second + 1), 2);
    std::string_view name = text.substr(first + 1, second - first - 1);
    int month = 0;
    for (std::size_t m = 0; m < GenitiveMonths.size(); ++m)
        if (GenitiveMonths[m] == name) month = static_cast<int>(m) + 1;
    // The month test must come before DaysIn, which would index outside its array for 0. Checking
    // the day here also matters because mktime would turn 31 lutego into a date in March instead
    // of failing.
    if (!year || !day || month == 0 || *year < 1 || *day < 1 || *day > DaysIn(*year, month))
        return std::nullopt;
    std::tm local{};
    local.tm_year = *year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = *day;
    // Lets mktime work out whether summer time applies on that day.
    local.tm_isdst = -1;
    std::time_t t = std::mktime(&local);
    if (t == static_cast<std::time_t>(-1)) return std::nullopt;
    // The clock counts nanoseconds and so spans about 1678 to 2262; a date outside would overflow it.
    using std::chrono::seconds;
    constexpr auto earliest = std::chrono::duration_cast<seconds>(TimePoint::duration::min()).count() + 1;
    constexpr auto latest = std::chrono::duration_cast<seconds>(TimePoint::duration::max()).count() - 1;
    if (t < earliest || t > latest) return std::nullopt;
    return std::chrono::system_clock::from_time_t(t);
}

}  // namespace tapland
