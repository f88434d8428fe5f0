/*
 * Checks the mapping between languages, their fixed numbers, their names and their lower-case
 * suffixes, in both directions. One table covers the valid entries and further cases cover refused
 * input. Lookups by name or number give an optional, so unknown input yields an empty result and
 * not some default language.
 */
#include "core/language_enum.h"

#include <optional>
#include <string_view>

#include <gtest/gtest.h>

namespace {

TEST(LanguageEnumTest, ValuesNamesAndSuffixesAreFixed) {
    struct Case {
        LanguageEnum language;
        int value;
        std::string_view name;
        std::string_view suffix;
    };
    const Case cases[] = {
        {LanguageEnum::English, 0, "English", "english"},
        {LanguageEnum::Polish, 1, "Polish", "polish"},
        {LanguageEnum::Russian, 2, "Russian", "russian"},
        {LanguageEnum::Spanish, 3, "Spanish", "spanish"},
        {LanguageEnum::German, 4, "German", "german"},
        {LanguageEnum::Hindi, 5, "Hindi", "hindi"},
        {LanguageEnum::Arabic, 6, "Arabic", "arabic"},
        {LanguageEnum::Brazilian, 7, "Brazilian", "brazilian"},
        {LanguageEnum::Italian, 8, "Italian", "italian"},
    };
    // A language added to AllLanguages without a row here fails at this line, before the loop
    // could pass on an incomplete table.
    ASSERT_EQ(std::size(cases), AllLanguages.size());
    for (const Case& c : cases) {
        EXPECT_EQ(static_cast<int>(c.language), c.value);
        EXPECT_EQ(LanguageName(c.language), c.name);
        EXPECT_EQ(LanguageSuffix(c.language), c.suffix);
        EXPECT_EQ(LanguageFromName(c.name), c.language);
        EXPECT_EQ(LanguageFromValue(c.value), c.language);
    }
}

TEST(LanguageEnumTest, NamesMatchIgnoringCaseAndNothingElse) {
    struct Case {
        std::string_view name;
        std::optional<LanguageEnum> expected;
    };
    // "Englis" is one letter short and "Englishh" one too long, so a prefix match in either
    // direction would be caught.
    const Case cases[] = {
        {"polish", LanguageEnum::Polish},
        {"POLISH", LanguageEnum::Polish},
        {"bRaZiLiAn", LanguageEnum::Brazilian},
        {"Englis", std::nullopt},
        {"Englishh", std::nullopt},
        {"", std::nullopt},
        {"Portuguese", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(LanguageFromName(c.name), c.expected) << c.name;
}

TEST(LanguageEnumTest, StoredNumbersOutsideTheEnumAreNoLanguage) {
    EXPECT_EQ(LanguageFromValue(-1), std::nullopt);
    // Italian is 8, so 9 is the first number past the end and catches a bound that is off by one.
    EXPECT_EQ(LanguageFromValue(9), std::nullopt);
}

}  // namespace
