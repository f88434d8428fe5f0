#pragma once
// How the preference store holds the game's values: Base64 of the UTF-8 text, and the first-run date
// written as "yyyy.MMMM.dd" with the Polish genitive month names (2024.grudnia.17).

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace tapland {

// Standard Base64 (A-Z a-z 0-9 + /, "=" padding, no line breaks) of the text's bytes.
class Cryptography {
public:
    Cryptography() = delete;

    static std::string Encrypt(std::string_view input);
    // The reverse; nothing for no input and for text that is not well-formed Base64.
    static std::optional<std::string> Decrypt(std::optional<std::string_view> input);
};

// The first-run date format of the "pl-PL" culture: four-digit year, month name in the genitive, two-digit
// day.
class PolishDate {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    PolishDate() = delete;

    // The local calendar date of the time point.
    static std::string Format(TimePoint time);
    // Exactly that format and a real calendar date within the system clock's range; local midnight of
    // that day.
    static std::optional<TimePoint> Parse(std::string_view text);
};

}  // namespace tapland
