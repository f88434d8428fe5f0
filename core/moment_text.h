#pragma once
// A moment to the second as the preference store keeps it: UTC in ISO 8601, "2026-01-01T20:30:00Z",
// so a change of time zone or summer time does not move it.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace tapland {

class MomentText {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    MomentText() = delete;

    // Whole seconds, fractions dropped.
    static std::string Format(TimePoint time);
    // Exactly that form, a real calendar date and time, years 1970 to 2200; nothing otherwise.
    static std::optional<TimePoint> Parse(std::string_view text);
};

}  // namespace tapland
