// Every spoken word is written so the speech engine says it, not spells it: in its language's own
// script, and Arabic with its vowels or as phonemes (bare consonants come out as letter names).

#include <fstream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

// The code points of a UTF-8 text.
std::vector<char32_t> CodePoints(std::string_view text) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the sequence length: 0xD0 makes two bytes, 0xE0 three, 0xF0 four.
        const int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        // The shift drops the length bits from the lead byte. For D0 B6, 0xD0 & 0x1F leaves 0x10,
        // and adding six bits from 0xB6 gives 0x436, a Cyrillic letter.
        char32_t cp = length == 1 ? c : c & (0xFF >> (length + 1));
        // The size check keeps a sequence cut off at the end of the text from reading past it.
        for (int k = 1; k < length && i + static_cast<std::size_t>(k) < text.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3F);
        out.push_back(cp);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

// Takes in ASCII, digits and punctuation included, as well as accented letters such as 0x142.
bool Latin(char32_t c) { return c < 0x250; }
bool Cyrillic(char32_t c) { return c >= 0x400 && c < 0x530; }
bool Devanagari(char32_t c) { return c >= 0x900 && c < 0x980; }
bool Arabic(char32_t c) { return c >= 0x600 && c < 0x700; }
// These marks lie inside the Arabic range, so the script test accepts them as well.
bool ArabicVowelMark(char32_t c) { return c >= 0x64B && c <= 0x652; }
bool Phonemes(std::string_view text) { return text.starts_with("[[") && text.ends_with("]]"); }

nlohmann::json Words() {
    // If the file can't be opened, parse throws on the empty input and the test fails.
    std::ifstream in(std::string(TAPLAND_CONTENT_DIR) + "/words.json");
    return nlohmann::json::parse(in);
}

TEST(SpokenWords, EveryLanguageWritesEveryWordInItsOwnScript) {
    const std::set<std::string> languages = {"English", "Polish", "Russian",   "Spanish", "German",
                                             "Hindi",   "Arabic", "Brazilian", "Italian"};
    const nlohmann::json words = Words()["words"];
    // A missing "words" key reads as null, which is empty too, so the loop can't pass by checking
    // nothing.
    ASSERT_FALSE(words.empty());
    for (const auto& [word, spoken] : words.items()) {
        for (const std::string& language : languages) {
            // Must come before the lookup below: operator[] on const JSON needs the key to exist.
            ASSERT_TRUE(spoken.contains(language)) << word << " has no " << language;
            const std::string text = spoken[language].get<std::string>();
            ASSERT_FALSE(text.empty()) << word << " " << language;
            // The brackets alone would count as foreign in Russian, Hindi and Arabic.
            if (Phonemes(text)) continue;
            int letters = 0;
            bool foreign = false;
            for (char32_t c : CodePoints(text)) {
                // Separators are neither foreign nor letters, so a text made only of them fails
                // the letter count.
                if (c == ' ' || c == '-' || c == '\'') continue;
                const bool own = language == "Russian"  ? Cyrillic(c)
                                 : language == "Hindi"  ? Devanagari(c)
                                 : language == "Arabic" ? Arabic(c)
                                                        : Latin(c);
                if (own) ++letters;
                foreign = foreign || !own;
            }
            EXPECT_FALSE(foreign) << word << " in " << language << ": \"" << text << "\"";
            EXPECT_GT(letters, 0) << word << " in " << language;
        }
    }
}

TEST(SpokenWords, ArabicIsVowelledOrWrittenAsPhonemes) {
    const nlohmann::json words = Words()["words"];
    for (const auto& [word, spoken] : words.items()) {
        const std::string text = spoken["Arabic"].get<std::string>();
        if (Phonemes(text)) continue;
        bool vowelled = false;
        // One mark anywhere in the text is enough, even if it has several words.
        for (char32_t c : CodePoints(text)) vowelled = vowelled || ArabicVowelMark(c);
        EXPECT_TRUE(vowelled) << word << ": \"" << text << "\" is bare consonants";
    }
}

}  // namespace
