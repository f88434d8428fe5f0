#pragma once
// Languages of the spoken words; the values are stored, so their order is fixed.

#include <array>
#include <optional>
#include <string>
#include <string_view>

enum class LanguageEnum : int {
    English = 0,
    Polish = 1,
    Russian = 2,
    Spanish = 3,
    German = 4,
    Hindi = 5,
    Arabic = 6,
    Brazilian = 7,
    Italian = 8,
};

inline constexpr std::array<LanguageEnum, 9> AllLanguages = {
    LanguageEnum::English, LanguageEnum::Polish,    LanguageEnum::Russian,
    LanguageEnum::Spanish, LanguageEnum::German,    LanguageEnum::Hindi,
    LanguageEnum::Arabic,  LanguageEnum::Brazilian, LanguageEnum::Italian,
};

// "English", "Polish", ...
std::string_view LanguageName(LanguageEnum language);
// The lower-cased name: the suffix of the spoken-word resources ("cat_polish").
std::string LanguageSuffix(LanguageEnum language);
// The language of that name, ignoring letter case.
std::optional<LanguageEnum> LanguageFromName(std::string_view name);
// The language of that stored number.
std::optional<LanguageEnum> LanguageFromValue(int value);
