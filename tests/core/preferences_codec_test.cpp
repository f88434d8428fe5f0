/*
 * Checks two text formats: Base64 for arbitrary text, and dates written as year, Polish month name
 * and day. Both are tried in each direction and then with malformed input, for which decoding and
 * parsing return an empty optional.
 */
#include "core/preferences_codec.h"

#include <ctime>
#include <string>

#include <gtest/gtest.h>

namespace tapland {
namespace {

struct EncodedCase {
    std::string text;
    std::string encoded;
};

TEST(CryptographyTest, EncodesUtf8TextAsStandardPaddedBase64) {
    // The lengths cover each kind of padding: three bytes fill four characters, two bytes leave
    // one "=" and one byte leaves two.
    const EncodedCase cases[] = {
        {"", ""},
        {"a", "YQ=="},
        {"ab", "YWI="},
        {"abc", "YWJj"},
        {"GlobalSettings.SoundOn", "R2xvYmFsU2V0dGluZ3MuU291bmRPbg=="},
        {"True", "VHJ1ZQ=="},
        {"False", "RmFsc2U="},
        {"\xff\xfe?>", "//4/Pg=="},  // the two last letters of the alphabet
        {"2024.września.01", "MjAyNC53cnplxZtuaWEuMDE="},
    };
    for (const EncodedCase& c : cases) {
        EXPECT_EQ(Cryptography::Encrypt(c.text), c.encoded) << c.text;
        EXPECT_EQ(Cryptography::Decrypt(c.encoded), c.text) << c.encoded;
    }
}

TEST(CryptographyTest, DecryptGivesNothingForNoInputOrMalformedText) {
    EXPECT_EQ(Cryptography::Decrypt(std::nullopt), std::nullopt);
    // In turn: a length that is no multiple of four, too much padding, padding before the end
    // (twice), a character outside the alphabet, and a trailing newline.
    for (const char* bad : {"YQ=", "Y===", "YQ==YWJj", "YW=j", "YW*j", "YWJj\n"})
        EXPECT_EQ(Cryptography::Decrypt(std::string_view(bad)), std::nullopt) << bad;
}

// Gives the time point of a local wall-clock hour. The tm fields count years from 1900 and months
// from zero, so February 2024 is stored as 124 and 1.
PolishDate::TimePoint LocalTime(int year, int month, int day, int hour = 0) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    // Lets mktime work out whether daylight saving applies on that date; a fixed 0 would shift
    // summer dates by an hour in zones that have it.
    local.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

TEST(PolishDateTest, WritesYearGenitiveMonthAndTwoDigitDay) {
    const char* expected[] = {
        "2024.stycznia.05", "2024.lutego.05",       "2024.marca.05",     "2024.kwietnia.05",
        "2024.maja.05",     "2024.czerwca.05",      "2024.lipca.05",     "2024.sierpnia.05",
        "2024.września.05", "2024.października.05", "2024.listopada.05", "2024.grudnia.05",
    };
    for (int month = 1; month <= 12; ++month) {
        // At 23:00 the day must still be the local one. The hour is not written, so parsing the
        // text gives midnight, hence the default hour of 0 in the next check.
        EXPECT_EQ(PolishDate::Format(LocalTime(2024, month, 5, 23)), expected[month - 1]);
        EXPECT_EQ(PolishDate::Parse(expected[month - 1]), LocalTime(2024, month, 5));
    }
    EXPECT_EQ(PolishDate::Format(LocalTime(2024, 12, 17, 14)), "2024.grudnia.17");
}

TEST(PolishDateTest, ReadsOnlyTheExactFormatOfARealDate) {
    // 2024 is a leap year. The same day in 2023, listed below, must be refused and not roll over
    // to 1 March.
    EXPECT_EQ(PolishDate::Parse("2024.lutego.29"), LocalTime(2024, 2, 29));
    for (const char* bad : {"", "2024.Grudnia.17", "2024.grudzień.17", "2024.grudnia.7", "24.grudnia.17",
                            "2024-12-17", "2024.grudnia.17 ", "2023.lutego.29", "2024.kwietnia.31",
                            "2024.grudnia.00", "2024.12.17", "2024.grudnia.1a"})
        EXPECT_EQ(PolishDate::Parse(bad), std::nullopt) << bad;
}

TEST(PolishDateTest, ADateOutsideTheClocksRangeIsNoDate) {
    // Well-formed, but the system clock cannot hold it: converting it would overflow.
    for (const char* far : {"9999.grudnia.31", "2263.stycznia.01", "0001.stycznia.01", "1677.stycznia.01"})
        EXPECT_EQ(PolishDate::Parse(far), std::nullopt) << far;
    // A 64-bit count of nanoseconds around 1970 reaches from September 1677 to April 2262, so
    // these two dates lie just inside and must still parse.
    EXPECT_NE(PolishDate::Parse("2261.grudnia.31"), std::nullopt);
    EXPECT_NE(PolishDate::Parse("1679.stycznia.01"), std::nullopt);
}

}  // namespace
}  // namespace tapland
