/*
 * Converts languages to and from names and stored numbers, with the enum value used as the index
 * into one name table. The suffix and the name lookup both build on that table.
 */
#include "core/language_enum.h"

#include <cctype>

namespace {

// Must follow the enum's values: Polish is 1 and so the second entry.
constexpr std::array<std::string_view, 9> Names = {
    "English", "Polish", "Russian", "Spanish", "German", "Hindi", "Arabic", "Brazilian", "Italian",
};

// The unsigned char step matters because std::tolower is undefined for most negative values.
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

}  // namespace

std::string_view LanguageName(LanguageEnum language) { return Names.at(static_cast<std::size_t>(language)); }

std::string LanguageSuffix(LanguageEnum language) {
    std::string suffix(LanguageName(language));
    for (char& c : suffix) c = Lower(c);
    return suffix;
}

std::optional<LanguageEnum> LanguageFromName(std::string_view name) {
    for (LanguageEnum language : AllLanguages) {
        std::string_view candidate = LanguageName(language);
        if (candidate.size() != name.size()) continue;
        bool same = true;
        for (std::size_t i = 0; same && i < name.size(); ++i) same = Lower(candidate[i]) == Lower(name[i]);
        if (same) return language;
    }
    return std::nullopt;
}

// Checked before the cast: 8 gives Italian, 9 and -1 give nothing.
std::optional<LanguageEnum> LanguageFromValue(int value) {
    if (value < 0 || value >= static_cast<int>(AllLanguages.size())) return std::nullopt;
    return static_cast<LanguageEnum>(value);
}
