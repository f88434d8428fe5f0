/*
 * Converts settings between text and typed values without throwing: text that does not match
 * yields an empty optional, so a caller can tell a bad value from a real false or 0.
 */
#include "core/setting_text.h"

#include <cctype>
#include <charconv>

namespace SettingText {
namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // The length check also keeps the loop from reading past the end of b.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

}  // namespace

std::optional<bool> ParseBool(std::string_view text) {
    if (EqualsIgnoringCase(text, "true")) return true;
    if (EqualsIgnoringCase(text, "false")) return false;
    return std::nullopt;
}

// After trimming, from_chars must consume the text to its last character: " +42 " gives 42, while
// "12x" and "" give nothing.
std::optional<int> ParseInt(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    // from_chars takes a minus but not a plus.
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        // Without this check "+-5" would lose its plus and be read as -5.
        if (text.starts_with('-')) return std::nullopt;
    }
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

std::string_view BoolText(bool value) { return value ? "True" : "False"; }

}  // namespace SettingText
