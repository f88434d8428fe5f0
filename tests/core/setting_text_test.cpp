/*
 * Checks how setting values are read from text and how a bool is written back. Parsing gives an
 * empty optional unless the whole text fits, so a bad value can be told from a real false or zero.
 * What BoolText writes can be read again, since ParseBool ignores case.
 */
#include "core/setting_text.h"

#include <optional>
#include <string_view>

#include <gtest/gtest.h>

namespace {

TEST(SettingTextTest, ParseBoolTakesTrueOrFalseInAnyCase) {
    struct Case {
        std::string_view text;
        std::optional<bool> expected;
    };
    const Case cases[] = {
        {"true", true},          {"True", true},        {"TRUE", true},      {"fAlSe", false},
        {"False", false},        {"", std::nullopt},    {"1", std::nullopt}, {"yes", std::nullopt},
        {"truee", std::nullopt}, {"tru", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(SettingText::ParseBool(c.text), c.expected) << '"' << c.text << '"';
}

TEST(SettingTextTest, ParseIntTakesDecimalWithSignAndSurroundingSpace) {
    struct Case {
        std::string_view text;
        std::optional<int> expected;
    };
    // Space is dropped at the ends only, so " 42 " passes and "4 2" does not. 2147483648 is one
    // above the largest int and must be refused, not wrapped to a negative number.
    const Case cases[] = {
        {"42", 42},
        {" 42 ", 42},
        {"\t-7\n", -7},
        {"+5", 5},
        {"0", 0},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"+", std::nullopt},
        {"+-1", std::nullopt},
        {"4 2", std::nullopt},
        {"12a", std::nullopt},
        {"1.5", std::nullopt},
        {"0x10", std::nullopt},
    };
    // The quotes make blanks visible in a failure message.
    for (const Case& c : cases) EXPECT_EQ(SettingText::ParseInt(c.text), c.expected) << '"' << c.text << '"';
}

TEST(SettingTextTest, BoolTextIsCapitalised) {
    EXPECT_EQ(SettingText::BoolText(true), "True");
    EXPECT_EQ(SettingText::BoolText(false), "False");
}

}  // namespace
