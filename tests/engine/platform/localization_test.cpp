/*
 * Loads small JSON catalogues into Localization and checks language choice, text lookup, change
 * notices and load errors. The fixture tests share one valid catalogue and a recorder that shows
 * what was logged. The lifetime and load tests build their own objects, because they need a
 * catalogue that dies early or a log that starts empty. A failed load is expected to clear the old
 * catalogue, whereas a bad entry inside a valid file costs only that entry.
 */
#include "engine/platform/localization.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/log.h"

#include "log_recorder.h"
#include "temp_folder.h"

namespace {

using engine::Localization;
using tapland::platform_testing::LogRecorder;
using tapland::platform_testing::TempFolder;

// Three languages, German disabled; "greeting" lacks Polish, "farewell" lacks English.
const char* const Catalogue = R"json({
  "languages": [
    {"name": "English", "code": "en", "displayName": "English"},
    {"name": "Polish", "code": "pl", "displayName": "Polski", "enabled": true},
    {"name": "German", "code": "de", "displayName": "Deutsch", "enabled": false},
    {"name": "Brazilian", "code": "pt-BR", "displayName": "Português (Brasil)"}
  ],
  "texts": {
    "menu.play": {"en": "Play", "pl": "Graj", "de": "Spielen", "pt-BR": "Jogar"},
    "greeting": {"en": "Hello", "pt-BR": "Olá"},
    "farewell": {"pl": "Pa"}
  }
})json";

class LocalizationTest : public ::testing::Test {
protected:
    LocalizationTest() {
        // The members are built before this body runs, so the recorder is already listening and a
        // warning from this load would show up in the tests that count entries.
        EXPECT_TRUE(localization.load_json(nlohmann::json::parse(Catalogue), "texts.json", log));
    }

    // Order matters here: the recorder registers with the log on construction and unregisters on
    // destruction, so the log must be declared first to be built before it and destroyed after it.
    engine::Log log;
    LogRecorder recorded{log};
    Localization localization;
};

TEST_F(LocalizationTest, StartsInTheFirstEnabledLanguageAndReadsTheTextsOfTheCurrentOne) {
    EXPECT_EQ(localization.current_language(), "English");
    struct Case {
        const char* language;
        const char* key;
        const char* expected;
    };
    // Lookup goes from the current language to English and then to the key itself. "farewell" has
    // a Polish text, yet in English it shows the key, so the fallback doesn't search the other
    // languages.
    const Case cases[] = {
        {"English", "menu.play", "Play"},
        {"Polish", "menu.play", "Graj"},
        {"Polish", "greeting", "Hello"},      // no Polish text: English
        {"English", "farewell", "farewell"},  // neither: the key
        {"Polish", "farewell", "Pa"},
        {"Brazilian", "greeting", "Olá"},
        {"Polish", "no.such.key", "no.such.key"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(localization.set_current_language(c.language)) << c.language;
        EXPECT_EQ(localization.text(c.key), c.expected) << c.language << " " << c.key;
    }
    // Zero entries covers both the load in the fixture and the lookups above: falling back to
    // English or to the key is not logged.
    EXPECT_EQ(recorded.entries().size(), 0u);
}

TEST_F(LocalizationTest, FindsEnabledLanguagesByNameOrCodeIgnoringCaseAndARegionSuffix) {
    struct Case {
        const char* asked;
        std::optional<std::string> found;
    };
    // The suffix may be missing on either side: "en-US" finds the code "en", and "pt" finds
    // "pt-BR". It may follow a name as well as a code, after "-" or "_". "de-AT" leads to German,
    // which is disabled and so not found, and "-GB" leaves nothing before the suffix and must not
    // match.
    const Case cases[] = {
        {"english", "English"},    {"POLISH", "Polish"},    {"pl", "Polish"},
        {"english-GB", "English"}, {"en-US", "English"},    {"en_GB", "English"},
        {"pt-BR", "Brazilian"},    {"pt", "Brazilian"},     {"brazilian", "Brazilian"},
        {"German", std::nullopt},  {"de-AT", std::nullopt}, {"Klingon", std::nullopt},
        {"", std::nullopt},        {"-GB", std::nullopt},
    };
    for (const Case& c : cases) {
        const engine::TextLanguage* language = localization.find_language(c.asked);
        // find_language returns null when nothing matches, so the pointer is turned into an
        // optional name before comparing. has_language must agree with it for the same input.
        EXPECT_EQ(language ? std::optional<std::string>(language->name) : std::nullopt, c.found) << c.asked;
        EXPECT_EQ(localization.has_language(c.asked), c.found.has_value()) << c.asked;
    }
}

TEST_F(LocalizationTest, ListenersHearEachRealChangeOnlyWhileSubscribed) {
    std::vector<std::string> heard;
    // The listener takes no argument and asks for the current language itself, so the names it
    // collects also prove that the new language is in place before listeners are told.
    engine::Subscription subscription =
        localization.add_change_listener([&] { heard.push_back(localization.current_language()); });

    EXPECT_TRUE(localization.set_current_language("pl"));
    EXPECT_TRUE(localization.set_current_language("Polish"));   // already current: no news
    EXPECT_FALSE(localization.set_current_language("German"));  // disabled: unchanged
    EXPECT_FALSE(localization.set_current_language("Klingon"));
    EXPECT_EQ(localization.current_language(), "Polish");
    EXPECT_TRUE(localization.set_current_language("en-GB"));
    // Five calls give two notices: "pl" and "en-GB" changed the language, "Polish" named the one
    // already current, and the other two were refused. The return value tells whether the language
    // is available, not whether it changed.
    EXPECT_EQ(heard, (std::vector<std::string>{"Polish", "English"}));

    subscription.reset();
    EXPECT_FALSE(subscription.active());
    // This is a real change from English to Polish, so a listener still attached would raise the
    // count to 3.
    localization.set_current_language("pl");
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(LocalizationTest, AListenerMayEndAnotherSubscriptionWhileBeingTold) {
    // Both variables are declared before the first listener is added because the lambdas hold
    // references to them.
    int second_heard = 0;
    engine::Subscription second;
    engine::Subscription first = localization.add_change_listener([&] { second.reset(); });
    // Added after the first listener, so it is still waiting its turn when that one resets it. The
    // notifying loop must notice a subscription that ended midway; working from a plain copy of
    // the listener list would still call it and count 1.
    second = localization.add_change_listener([&] { ++second_heard; });
    localization.set_current_language("pl");
    EXPECT_EQ(second_heard, 0);
    EXPECT_TRUE(first.active());
}

TEST(LocalizationLifetime, ASubscriptionThatOutlivesItsCatalogueEndsQuietly) {
    engine::Subscription subscription;
    {
        // The inner scope destroys the catalogue while the subscription lives on. The subscription
        // must then report itself inactive, and resetting it must not touch the destroyed object.
        Localization localization;
        subscription = localization.add_change_listener([] {});
        EXPECT_TRUE(subscription.active());
    }
    EXPECT_FALSE(subscription.active());
    subscription.reset();
}

TEST(LocalizationLoad, ABrokenOrMissingFileIsLoggedAndLeavesKeysShown) {
    TempFolder folder;
    folder.write("broken.json", "{ \"languages\": [ ");
    folder.write("wrong.json", R"({"languages": {}, "texts": {}})");
    folder.write("no_texts.json", R"({"languages": []})");
    struct Case {
        const char* file;
        const char* problem;
    };
    const Case cases[] = {
        {"broken.json", "not valid JSON"},
        {"wrong.json", "/languages: expected an array"},
        {"no_texts.json", "/texts: missing"},
        {"absent.json", "no such file"},
    };
    for (const Case& c : cases) {
        engine::Log log;
        LogRecorder recorded(log);
        Localization localization;
        // A good catalogue goes in first, so the checks below prove that the failed load removed
        // its texts and languages rather than that there were none. The listener is added after it
        // and therefore counts only the failing load.
        ASSERT_TRUE(localization.load_json(nlohmann::json::parse(Catalogue), "good", log));
        int changes = 0;
        auto subscription = localization.add_change_listener([&] { ++changes; });

        EXPECT_FALSE(localization.load(folder / c.file, log)) << c.file;
        // Exactly one entry means that the good load logged nothing and that a failure is reported
        // once, with the file name, the cause and the consequence in the same message.
        ASSERT_EQ(recorded.entries().size(), 1u) << c.file;
        const engine::LogEntry& entry = recorded.entries()[0];
        EXPECT_EQ(entry.level, engine::LogLevel::Error);
        EXPECT_NE(entry.message.find(c.file), std::string::npos) << entry.message;
        EXPECT_NE(entry.message.find(c.problem), std::string::npos) << entry.message;
        EXPECT_NE(entry.message.find("texts show their keys"), std::string::npos) << entry.message;
        EXPECT_EQ(localization.text("menu.play"), "menu.play");
        // With no language left, the current one is the empty string. Going from "English" to ""
        // is the single change counted below.
        EXPECT_EQ(localization.current_language(), "");
        EXPECT_FALSE(localization.has_language("English"));
        EXPECT_EQ(changes, 1) << "losing the current language is a change";
    }
}

TEST(LocalizationLoad, BadEntriesAreSkippedWithAWarningAndTheRestLoads) {
    engine::Log log;
    LogRecorder recorded(log);
    Localization localization;
    const auto json = nlohmann::json::parse(R"({
      "languages": [
        {"name": "English", "code": "en", "displayName": "English"},
        {"name": "Polish", "displayName": "Polski"},
        {"name": "english", "code": "en-GB", "displayName": "British"},
        {"name": "Russian", "code": "ru", "displayName": "Русский", "enabled": "yes"},
        {"name": "Italian", "code": "it", "displayName": "Italiano", "colour": "green"},
        {"name": "Spanish", "code": "es", "displayName": "Español"}
      ],
      "texts": {
        "a": {"en": "A", "es": "Á", "pl": "skipped"},
        "b": "not an object",
        "c": {"en": 3, "es": "C"}
      }
    })");
    EXPECT_TRUE(localization.load_json(json, "texts.json", log));

    std::vector<std::string> names;
    for (const engine::TextLanguage& l : localization.languages()) names.push_back(l.name);
    // Entries 1 to 4 are dropped whole, even where only an optional or unknown key is at fault.
    // Entry 2 differs from the first name only in case, which is enough to make it a duplicate.
    EXPECT_EQ(names, (std::vector<std::string>{"English", "Spanish"}));
    // "a" and "c" count, since each keeps at least one usable text; "b" is not an object and is
    // left out.
    EXPECT_EQ(localization.text_count(), 2u);
    // The numeric English text was dropped, so English shows the key although a Spanish text
    // exists.
    EXPECT_EQ(localization.text("c"), "c");
    localization.set_current_language("es");
    EXPECT_EQ(localization.text("a"), "Á");
    EXPECT_EQ(localization.text("b"), "b");
    EXPECT_EQ(localization.text("c"), "C");

    // Warnings are expected in document order, with languages before texts. The number in a path
    // is the position in the source array, so skipped entries don't shift the later ones.
    const char* const expected[] = {
        "/languages/1: missing \"code\"",
        "/languages/2: a second language",
        "/languages/3: \"enabled\": expected a boolean",
        "/languages/4: unknown key \"colour\"",
        "/texts/a/pl: no language has this code",
        "/texts/b: expected an object",
        "/texts/c/en: expected a string",
    };
    ASSERT_EQ(recorded.entries().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(recorded.entries()[i].level, engine::LogLevel::Warning);
        EXPECT_NE(recorded.entries()[i].message.find(expected[i]), std::string::npos)
            << recorded.entries()[i].message;
    }
}

}  // namespace
