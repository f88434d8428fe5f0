/*
 * Runs the preferences component against stores prepared in advance and checks both directions:
 * what it loads into the static GlobalSettings and what it writes back. Keys and values stand in
 * the store as Base64 text, so the helpers encode and decode around each access. The order is
 * reset, fill the store, then Start, because the first frame does the loading, counts the run and
 * announces the settings with FromSettings true. Publishing the same event with false is what
 * saves later changes. The initialized flag outlives a Simulation, so tests that play several
 * launches reset it before each one.
 */
#include "core/user_preferences.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/platform/preference_store.h"
#include "engine/platform/system_calls.h"
#include "engine/scene/scene_object.h"

#include "core/events/event_aggregator.h"

#include "support/simulation.h"
#include "support/temp_folder.h"

namespace tapland {
namespace {

using testing::Simulation;

// Records the FromSettings flag of every GlobalSettingsChanged.
class SettingsListener : public Events::ISubscriber<Events::GlobalSettingsChanged> {
public:
    std::vector<bool> seen;
    void OnEventHandler(const Events::GlobalSettingsChanged& e) override { seen.push_back(e.FromSettings); }
};

class UserPreferencesTest : public ::testing::Test {
protected:
    UserPreferencesTest() {
        UserPreferences::ResetInitialized();
        UserPreferences::SetLocalization({});
        // The listener joins the new aggregator before any component starts, so it cannot miss the
        // start-up announcement.
        Events::EventAggregator::NewInstance().SubscribeEvent(&listener);
    }
    ~UserPreferencesTest() override {
        // Some tests install callbacks that capture their local variables by reference; these must
        // not stay behind for the next test.
        UserPreferences::SetLocalization({});
        UserPreferences::ResetInitialized();
    }

    // A preferences component in the scene, through its first frame.
    void Start(Simulation& s) {
        s.make_object("Preferences").add_component<UserPreferences>();
        s.advance_frames(1);
    }
    // Looks up by the encoded key and decodes the value, so tests compare readable text. The
    // result is empty when the stored text does not decode.
    static std::optional<std::string> Stored(Simulation& s, std::string_view key) {
        return Cryptography::Decrypt(s.engine().preferences().get(Cryptography::Encrypt(key)));
    }
    // Encodes both key and value. Tests that need malformed stored text write to the store
    // directly instead.
    static void Store(Simulation& s, std::string_view key, std::string_view value) {
        s.engine().preferences().set(Cryptography::Encrypt(key), Cryptography::Encrypt(value));
    }

    Simulation sim;
    SettingsListener listener;
};

TEST_F(UserPreferencesTest, FirstStartOnACleanStoreCountsTheRunAndStoresTheStartUpValues) {
    std::vector<std::string> written;
    // Installed before Start so that it sees each start-up write. The order of the keys is
    // recorded too, and the comparison below depends on it.
    sim.engine().preferences().set_write_observer(
        [&](const std::string& key, const std::string&) { written.push_back(*Cryptography::Decrypt(key)); });
    Start(sim);

    EXPECT_TRUE(GlobalSettings::FirstRun);
    EXPECT_EQ(GlobalSettings::RunCntValue, 1);
    EXPECT_TRUE(GlobalSettings::SoundOn);
    EXPECT_TRUE(GlobalSettings::MusicOn);
    EXPECT_EQ(GlobalSettings::CurrentLanguage, LanguageEnum::English);
    ASSERT_TRUE(GlobalSettings::FirstRunDate.has_value());
    // Compared as formatted text, which carries only year, month and day, so the time of day plays
    // no part.
    EXPECT_EQ(PolishDate::Format(*GlobalSettings::FirstRunDate), PolishDate::Format(sim.engine().wall_now()));
    EXPECT_EQ(Stored(sim, "GlobalSettings.FirstRunDate"), PolishDate::Format(*GlobalSettings::FirstRunDate));
    EXPECT_EQ(Stored(sim, "Application.version"), sim.engine().system().app_version());
    EXPECT_EQ(Stored(sim, "GlobalSettings.RunCntValue"), "1");
    EXPECT_EQ(Stored(sim, "GlobalSettings.CurrentLanguage"), "0");
    // The start-up announcement itself saves nothing more.
    EXPECT_EQ(written,
              (std::vector<std::string>{"GlobalSettings.FirstRunDate", "Application.version",
                                        "GlobalSettings.RunCntValue", "GlobalSettings.CurrentLanguage"}));
    // Exactly one announcement, flagged as coming from loading; a false here would have asked for
    // a save.
    EXPECT_EQ(listener.seen, std::vector<bool>{true});
    EXPECT_TRUE(UserPreferences::IsInitialized());
}

TEST_F(UserPreferencesTest, LanguageComesFromTheLocalizationWhenNoneIsStored) {
    struct Case {
        // Empty when the localization has no language to report.
        std::optional<std::string> reported;
        LanguageEnum expected;
        // Names the component hands back to the localization after it reported a language that is
        // not supported.
        std::vector<std::string> corrected;
    };
    // "pOLISH" matches despite its letter case and needs no correction. "Klingon" matches nothing,
    // so English is used and the localization is told so. With nothing reported, English is used
    // as well, but there is nothing to correct.
    const Case cases[] = {
        {"pOLISH", LanguageEnum::Polish, {}},
        {"Klingon", LanguageEnum::English, {"English"}},
        {std::nullopt, LanguageEnum::English, {}},
    };
    for (const Case& c : cases) {
        Simulation s;
        // Without this only the first case would count as a program start; the later ones would be
        // taken for another scene of the same run.
        UserPreferences::ResetInitialized();
        std::vector<std::string> corrected;
        UserPreferences::SetLocalization(
            {[&] { return c.reported; }, [&](std::string_view name) { corrected.emplace_back(name); }});
        Start(s);
        EXPECT_EQ(GlobalSettings::CurrentLanguage, c.expected);
        EXPECT_EQ(Stored(s, "GlobalSettings.CurrentLanguage"), std::to_string(static_cast<int>(c.expected)));
        EXPECT_EQ(corrected, c.corrected);
    }
}

TEST_F(UserPreferencesTest, StoredValuesAreLoadedAndTheStoredLanguageWins) {
    // The stored form is year, Polish month name, day: this one is 17 December 2024.
    Store(sim, "GlobalSettings.FirstRunDate", "2024.grudnia.17");
    // The three switches are spelled "false", "TRUE" and "True" to show that letter case does not
    // matter when reading.
    Store(sim, "GlobalSettings.SoundOn", "false");
    Store(sim, "GlobalSettings.MusicOn", "TRUE");
    // Languages are stored by their number in the enum; 8 is Italian.
    Store(sim, "GlobalSettings.CurrentLanguage", "8");
    Store(sim, "GlobalSettings.InterstitialShowAdOnSceneSelector", "True");
    Store(sim, "GlobalSettings.ShowInAppReviewOnQuitRunCnt", "7");
    // The localization reports Polish while the store says Italian, so the result shows which
    // source wins.
    UserPreferences::SetLocalization({[] { return std::optional<std::string>("Polish"); }, {}});
    bool languageWritten = false;
    sim.engine().preferences().set_write_observer([&](const std::string& key, const std::string&) {
        // Once set, the flag stays set, so a later write to a different key cannot hide an earlier
        // one to the language.
        languageWritten = languageWritten || key == Cryptography::Encrypt("GlobalSettings.CurrentLanguage");
    });
    Start(sim);
    EXPECT_FALSE(languageWritten);

    // A readable stored date is what marks this as not the first run.
    EXPECT_FALSE(GlobalSettings::FirstRun);
    EXPECT_EQ(GlobalSettings::FirstRunDate, PolishDate::Parse("2024.grudnia.17"));
    EXPECT_FALSE(GlobalSettings::SoundOn);
    EXPECT_TRUE(GlobalSettings::MusicOn);
    EXPECT_EQ(GlobalSettings::CurrentLanguage, LanguageEnum::Italian);
    EXPECT_TRUE(GlobalSettings::InterstitialShowAdOnSceneSelector);
    EXPECT_EQ(GlobalSettings::ShowInAppReviewOnQuitRunCnt, 7);
}

TEST_F(UserPreferencesTest, RunCounterStopsAtFiftyAndIsNotWrittenAgain) {
    struct Case {
        std::string stored;
        int expected;
        bool written;
    };
    // 49 goes up to 50 and is written. 50 is the ceiling, so it stays 50 and no write happens. 12
    // becomes 13 as an ordinary start.
    for (const Case& c : {Case{"49", 50, true}, Case{"50", 50, false}, Case{"12", 13, true}}) {
        Simulation s;
        UserPreferences::ResetInitialized();
        // Stored before the observer is attached, so the test's own write is not mistaken for one
        // by the component.
        Store(s, "GlobalSettings.RunCntValue", c.stored);
        bool written = false;
        s.engine().preferences().set_write_observer([&](const std::string& key, const std::string&) {
            written = written || key == Cryptography::Encrypt("GlobalSettings.RunCntValue");
        });
        Start(s);
        EXPECT_EQ(GlobalSettings::RunCntValue, c.expected) << c.stored;
        EXPECT_EQ(written, c.written) << c.stored;
        EXPECT_EQ(Stored(s, "GlobalSettings.RunCntValue"), std::to_string(c.expected));
    }
}

TEST_F(UserPreferencesTest, ALaterSceneDoesNotCountAnotherRunButStillSavesChanges) {
    Start(sim);
    // Changes the scene within the same run: the initialized flag is deliberately not reset here,
    // unlike in the tests that play a new launch.
    sim.engine().reset_scene("Later");
    Start(sim);
    EXPECT_EQ(GlobalSettings::RunCntValue, 1);
    // Still one entry: the second component neither loads nor announces again.
    EXPECT_EQ(listener.seen, std::vector<bool>{true});

    GlobalSettings::MusicOn = false;
    // The first component went with its scene, so the save has to come from the second one, which
    // must therefore listen even though it skipped loading.
    Events::EventAggregator::Instance().PublishEvent(Events::GlobalSettingsChanged(false));
    EXPECT_EQ(sim.engine().preferences().get("R2xvYmFsU2V0dGluZ3MuTXVzaWNPbg=="), "RmFsc2U=");
}

TEST_F(UserPreferencesTest, AChangeNotFromLoadingSavesTheSettingsByteForByte) {
    Start(sim);
    GlobalSettings::SoundOn = true;
    GlobalSettings::MusicOn = false;
    GlobalSettings::CurrentLanguage = LanguageEnum::German;
    GlobalSettings::InterstitalShowFrequencyInSec = 120;
    Events::EventAggregator::Instance().PublishEvent(Events::GlobalSettingsChanged(false));

    const engine::PreferenceStore& store = sim.engine().preferences();
    // Literal stored text instead of the Stored helper: a change to the encoding would alter both
    // sides of a helper comparison and go unnoticed, while existing stores would become
    // unreadable.
    EXPECT_EQ(store.get("R2xvYmFsU2V0dGluZ3MuU291bmRPbg=="), "VHJ1ZQ==");
    EXPECT_EQ(store.get("R2xvYmFsU2V0dGluZ3MuTXVzaWNPbg=="), "RmFsc2U=");
    EXPECT_EQ(Stored(sim, "GlobalSettings.CurrentLanguage"), "4");
    EXPECT_EQ(Stored(sim, "GlobalSettings.InterstitalShowFrequencyInSec"), "120");
    // The test never touched this setting, so its presence shows that a save writes settings
    // whether or not they changed. Switches are written with a capital letter.
    EXPECT_EQ(Stored(sim, "GlobalSettings.InterstitalShowAdOnUnlock"), "False");
}

TEST_F(UserPreferencesTest, AValueThatDoesNotConvertIsSkippedAndTheRestStillLoads) {
    // Each bad value decodes properly but does not fit its setting: a date in another layout,
    // words for numbers and switches, a language number outside the enum. MusicOn and
    // InterstitialShowAfterRunCnt are valid and sit among them to show that loading carries on
    // past a failure.
    Store(sim, "GlobalSettings.FirstRunDate", "17.12.2024");
    Store(sim, "GlobalSettings.RunCntValue", "many");
    Store(sim, "GlobalSettings.SoundOn", "maybe");
    Store(sim, "GlobalSettings.MusicOn", "False");
    Store(sim, "GlobalSettings.CurrentLanguage", "42");
    Store(sim, "GlobalSettings.InterstitalShowAdOnUnlock", "yes");
    Store(sim, "GlobalSettings.InterstitialShowAfterRunCnt", "3");
    Start(sim);

    EXPECT_TRUE(GlobalSettings::FirstRun);  // the unreadable date counts as absent and is written again
    EXPECT_EQ(Stored(sim, "GlobalSettings.FirstRunDate"), PolishDate::Format(*GlobalSettings::FirstRunDate));
    // The unreadable count is treated as none, and this start is then counted as the first.
    EXPECT_EQ(GlobalSettings::RunCntValue, 1);
    EXPECT_TRUE(GlobalSettings::SoundOn);
    EXPECT_FALSE(GlobalSettings::MusicOn);
    EXPECT_EQ(GlobalSettings::CurrentLanguage, LanguageEnum::English);
    EXPECT_FALSE(GlobalSettings::InterstitalShowAdOnUnlock);
    EXPECT_EQ(GlobalSettings::InterstitialShowAfterRunCnt, 3);
    for (const char* line : {"GlobalSettings.FirstRunDate (\"17.12.2024\") is not a date",
                             "GlobalSettings.RunCntValue (\"many\") is not a whole number",
                             "GlobalSettings.SoundOn (\"maybe\") is not True or False",
                             "GlobalSettings.CurrentLanguage (\"42\") is not a language",
                             "GlobalSettings.InterstitalShowAdOnUnlock (\"yes\") is not True or False"})
        EXPECT_TRUE(sim.log_contains(line)) << line;
    // Skipped values do not hold back the announcement or cause a second one.
    EXPECT_EQ(listener.seen, std::vector<bool>{true});
}

TEST_F(UserPreferencesTest, GarbledEntriesAreLoggedAndKeptAsideWhileTheValidRestLoads) {
    struct Case {
        const char* key;
        const char* stored;  // as it stands in the store, not encoded again
        // An empty text marks an entry that is sound and must not be set aside.
        const char* logged;
    };
    // Mixes entries that are not Base64 at all with ones that decode but are refused:
    // "9999.grudnia.31" has the right layout yet is not accepted as a date, and "-30" is a number
    // below the allowed 0.
    const Case cases[] = {
        {"GlobalSettings.RunCntValue", "MjA", "(\"MjA\") is not valid Base64"},  // 20 with its padding lost
        {"GlobalSettings.SoundOn", "RmFsc2U=", ""},                              // "False", sound
        {"GlobalSettings.MusicOn", "!!!!", "(\"!!!!\") is not valid Base64"},
        {"GlobalSettings.FirstRunDate", "OTk5OS5ncnVkbmlhLjMx", "(\"9999.grudnia.31\") is not a date"},
        {"GlobalSettings.InterstitalShowFrequencyInSec", "LTMw",
         "(\"-30\") is not a whole number, 0 or more"},
        {"GlobalSettings.InterstitialShowAfterRunCnt", "Mw==", ""},  // "3", sound
    };
    // Only the key is encoded; the value goes in exactly as the table gives it.
    for (const Case& c : cases) sim.engine().preferences().set(Cryptography::Encrypt(c.key), c.stored);
    Start(sim);

    // The set-aside entries are read through the in-memory store's own type. The cast to a
    // reference throws if the simulation uses another kind of store.
    auto& store = dynamic_cast<engine::MemoryPreferenceStore&>(sim.engine().preferences());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const std::string key = Cryptography::Encrypt(c.key);
        if (*c.logged) {
            EXPECT_TRUE(sim.log_contains(std::string(c.key) + " " + c.logged));
            // Asserted rather than expected, because at() on the next line would throw for a
            // missing key.
            ASSERT_TRUE(store.set_aside_entries().contains(key));
            EXPECT_EQ(store.set_aside_entries().at(key), c.stored) << "its bytes are kept as they were";
        } else {
            EXPECT_FALSE(store.set_aside_entries().contains(key));
        }
    }
    EXPECT_EQ(GlobalSettings::RunCntValue, 1);
    EXPECT_FALSE(GlobalSettings::SoundOn);
    EXPECT_TRUE(GlobalSettings::MusicOn);
    EXPECT_TRUE(GlobalSettings::FirstRun);
    EXPECT_EQ(GlobalSettings::InterstitalShowFrequencyInSec, 0);
    EXPECT_EQ(GlobalSettings::InterstitialShowAfterRunCnt, 3);
    // MusicOn is the key to check because start-up does not write it. RunCntValue and FirstRunDate
    // are stored afresh on the same start, so finding them would say nothing about removal.
    EXPECT_FALSE(store.has(Cryptography::Encrypt("GlobalSettings.MusicOn")))
        << "out of the store, not left to warn again";
}

TEST_F(UserPreferencesTest, ANegativeRunCountIsInvalidAndCountingStartsAgain) {
    Store(sim, "GlobalSettings.RunCntValue", "-5");
    Start(sim);
    // "-5" is a whole number, so it would convert; without the sign check the count would move on
    // to -4. It is dropped instead, and the fresh count of 1 overwrites it.
    EXPECT_EQ(GlobalSettings::RunCntValue, 1);
    EXPECT_EQ(Stored(sim, "GlobalSettings.RunCntValue"), "1");
    EXPECT_TRUE(sim.log_contains("GlobalSettings.RunCntValue (\"-5\") is negative"));
}

TEST_F(UserPreferencesTest, AGarbledEntryOfAPreferenceFileLandsInItsCorruptCopy) {
    const tapland::testing::TempFolder folder{"user_preferences_garbled"};
    const std::filesystem::path& dir = folder.path();
    const std::string runs = Cryptography::Encrypt("GlobalSettings.RunCntValue");
    const std::string sound = Cryptography::Encrypt("GlobalSettings.SoundOn");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the store opens it.
    std::ofstream(dir / "prefs.json") << "{\"" << runs << "\": \"MjA\", \"" << sound << "\": \"RmFsc2U=\"}";
    // The file store has to be in place before Start, since the component loads from whatever
    // store the engine holds in its first frame.
    sim.engine().set_preferences(
        std::make_unique<engine::FilePreferenceStore>(dir / "prefs.json", sim.engine().log()));
    Start(sim);

    std::ifstream copy(dir / "prefs.json.corrupt");
    // Stops here if the copy is missing, as parsing an unopened stream would throw.
    ASSERT_TRUE(copy) << "the garbled entry has a copy beside the file";
    const nlohmann::json kept = nlohmann::json::parse(copy);
    // Comparing the whole object shows that the copy holds the refused entry alone, with its text
    // unchanged, and not the valid SoundOn.
    EXPECT_EQ(kept, (nlohmann::json{{runs, "MjA"}}));
    EXPECT_TRUE(sim.log_contains("prefs.json.corrupt"));
    EXPECT_FALSE(GlobalSettings::SoundOn) << "the valid rest still loads";
}

TEST_F(UserPreferencesTest, ChoicesSurviveARestartThroughTheFileStore) {
    const tapland::testing::TempFolder folder{"user_preferences_restart"};
    const std::filesystem::path& dir = folder.path();
    // Plays one launch of the program: a new simulation over the same file, with the initialized
    // flag reset. The checks or changes passed in run while that simulation is still alive.
    auto run = [&](auto&& during) {
        Simulation s;
        s.engine().set_preferences(
            std::make_unique<engine::FilePreferenceStore>(dir / "prefs.json", s.engine().log()));
        UserPreferences::ResetInitialized();
        Start(s);
        during();
    };
    // Kept outside both runs so that the second can compare its date with the first one's.
    std::optional<GlobalSettings::TimePoint> firstDate;
    run([&] {
        firstDate = GlobalSettings::FirstRunDate;
        GlobalSettings::MusicOn = false;
        GlobalSettings::CurrentLanguage = LanguageEnum::Spanish;
        GlobalSettings::InterstitialShowAdOnSceneSelector = true;
        // Assigning the settings alone stores nothing; this event makes the component write them
        // to the file.
        Events::EventAggregator::Instance().PublishEvent(Events::GlobalSettingsChanged(false));
    });
    // The harness resets the process state as each run ends, so the second run is checked from inside.
    run([&] {
        EXPECT_FALSE(GlobalSettings::FirstRun);
        EXPECT_EQ(PolishDate::Format(*GlobalSettings::FirstRunDate), PolishDate::Format(*firstDate));
        // The first run stored 1, and the second start adds one to it.
        EXPECT_EQ(GlobalSettings::RunCntValue, 2);
        // Never changed by the test, so it must come back with the value it had at first start.
        EXPECT_TRUE(GlobalSettings::SoundOn);
        EXPECT_FALSE(GlobalSettings::MusicOn);
        EXPECT_EQ(GlobalSettings::CurrentLanguage, LanguageEnum::Spanish);
        EXPECT_TRUE(GlobalSettings::InterstitialShowAdOnSceneSelector);
    });
}

}  // namespace
}  // namespace tapland
