#pragma once
// Settings as text, the way the preference store and the remote configuration carry them.

#include <optional>
#include <string_view>

namespace SettingText {

// "true" or "false" in any letter case; nothing else.
std::optional<bool> ParseBool(std::string_view text);
// Decimal, optional leading sign, surrounding white space allowed; out of int range is no value.
std::optional<int> ParseInt(std::string_view text);
// "True" or "False".
std::string_view BoolText(bool value);

}  // namespace SettingText
