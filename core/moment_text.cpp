/*
 * Turns a time point into fixed-width UTC text and back. Parsing narrows step by step: length and
 * separators, then digits, then ranges, then the calendar, each step relying on the one before.
 */
#include "core/moment_text.h"

#include <cstdio>

namespace tapland {

namespace {

// Does no bounds check: the caller must know that the text reaches from + count. Signs and spaces
// are refused.
std::optional<int> Digits(std::string_view text, std::size_t from, std::size_t count) {
    int value = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

std::string MomentText::Format(TimePoint time) {
    using namespace std::chrono;
    // floor rounds towards the past even before 1970, so the time of day is never negative: half a
    // second before the epoch gives 1969-12-31T23:59:59Z.
    const auto secs = floor<seconds>(time);
    const auto day = floor<days>(secs);
    const year_month_day date{day};
    const hh_mm_ss clock{secs - day};
    char out[32];
    std::snprintf(out, sizeof out, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return out;
}

std::optional<MomentText::TimePoint> MomentText::Parse(std::string_view text) {
    using namespace std::chrono;
    // 2026-01-01T20:30:00Z
    if (text.size() != 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':' || text[19] != 'Z')
        return std::nullopt;
    const auto y = Digits(text, 0, 4), mo = Digits(text, 5, 2), d = Digits(text, 8, 2);
    const auto h = Digits(text, 11, 2), mi = Digits(text, 14, 2), s = Digits(text, 17, 2);
    if (!y || !mo || !d || !h || !mi || !s) return std::nullopt;
    if (*y < 1970 || *y > 2200 || *h > 23 || *mi > 59 || *s > 59) return std::nullopt;
    const year_month_day date{year{*y}, month{static_cast<unsigned>(*mo)}, day{static_cast<unsigned>(*d)}};
    // Month and day are checked only here: 2026-02-30 passes the tests above and is refused now.
    if (!date.ok()) return std::nullopt;
    return TimePoint{sys_days{date} + hours{*h} + minutes{*mi} + seconds{*s}};
}

}  // namespace tapland
