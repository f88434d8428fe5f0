// The play time and the last good night in the preference store: saved with the other settings, in the
// store's encoding, and files from before them still load.

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/preference_store.h"

#include "core/events/event_aggregator.h"
#include "core/events/global_settings_changed.h"
#include "core/global_settings.h"
#include "core/moment_text.h"
#include "core/preferences_codec.h"
#include "core/user_preferences.h"

#include "support/simulation.h"

namespace tapland {
namespace {

using testing::Simulation;

class BedtimePreferences : public ::testing::Test {
protected:
    // Key and value are both encoded, as the lookup goes by the encoded key. Call this before
    // Start, so that the entries are there when UserPreferences loads.
    void Store(std::string_view key, std::string_view value) {
        sim.engine().preferences().set(Cryptography::Encrypt(key), Cryptography::Encrypt(value));
    }
    std::optional<std::string> Stored(std::string_view key) {
        return Cryptography::Decrypt(sim.engine().preferences().get(Cryptography::Encrypt(key)));
    }
    // The one frame lets the new component load the store; the tests read GlobalSettings straight
    // afterwards.
    void Start() {
        sim.make_object("Preferences").add_component<UserPreferences>();
        sim.advance_frames(1);
    }
    Simulation sim;
};

TEST_F(BedtimePreferences, AChoiceIsSavedUnderItsOwnKeyInTheStoresEncoding) {
    Start();
    GlobalSettings::PlayTimeMinutes = 30;
    GlobalSettings::GoodNightAt = MomentText::Parse("2026-01-01T20:30:00Z");
    // Assigning the settings does not write them; the save hangs on this event. It has to finish
    // within the call, because no frame runs before the store is read.
    Events::EventAggregator::Instance().PublishEvent(Events::GlobalSettingsChanged(false));
    // The raw literals pin the stored form itself. The next check encodes and decodes with the
    // codec's own functions, so it would not notice a change made to both.
    EXPECT_EQ(sim.engine().preferences().get("R2xvYmFsU2V0dGluZ3MuUGxheVRpbWVNaW51dGVz"), "MzA=");
    EXPECT_EQ(Stored("GlobalSettings.GoodNightAt"), "2026-01-01T20:30:00Z");
}

TEST_F(BedtimePreferences, StoredValuesComeBackAtTheNextStart) {
    Store("GlobalSettings.PlayTimeMinutes", "20");
    Store("GlobalSettings.GoodNightAt", "2026-01-01T20:30:00Z");
    Start();
    EXPECT_EQ(GlobalSettings::PlayTimeMinutes, 20);
    EXPECT_EQ(GlobalSettings::GoodNightAt, MomentText::Parse("2026-01-01T20:30:00Z"));
}

TEST_F(BedtimePreferences, AnOlderFileWithoutThemLoadsAsItDidWithNoLimit) {
    Store("GlobalSettings.SoundOn", "False");
    Store("GlobalSettings.RunCntValue", "7");
    Store("GlobalSettings.CurrentLanguage", "1");
    Store("GlobalSettings.InterstitialShowAfterRunCnt", "3");
    Start();
    EXPECT_FALSE(GlobalSettings::SoundOn);
    // Starting counts as a run, so the stored 7 becomes 8.
    EXPECT_EQ(GlobalSettings::RunCntValue, 8);
    EXPECT_EQ(GlobalSettings::CurrentLanguage, LanguageEnum::Polish);
    EXPECT_EQ(GlobalSettings::InterstitialShowAfterRunCnt, 3);
    // GlobalSettings is static and outlives a test, so these two checks also need a value left by
    // an earlier test, such as 30, not to survive the start.
    EXPECT_EQ(GlobalSettings::PlayTimeMinutes, 0);
    EXPECT_FALSE(GlobalSettings::GoodNightAt.has_value());
    // Absent keys are normal for an older file and must load without a warning.
    for (const auto& entry : sim.log()) EXPECT_NE(entry.level, engine::LogLevel::Warning) << entry.message;
}

// The two values fail differently: 15 is a proper number but not an accepted play time, as 20 is,
// while "tonight" is no moment at all. Each complaint must name its key.
TEST_F(BedtimePreferences, ValuesTheGameCannotUseAreSetAsideAndMeanNoLimit) {
    Store("GlobalSettings.PlayTimeMinutes", "15");
    Store("GlobalSettings.GoodNightAt", "tonight");
    Start();
    EXPECT_EQ(GlobalSettings::PlayTimeMinutes, 0);
    EXPECT_FALSE(GlobalSettings::GoodNightAt.has_value());
    EXPECT_TRUE(sim.log_contains("GlobalSettings.PlayTimeMinutes"));
    EXPECT_TRUE(sim.log_contains("GlobalSettings.GoodNightAt"));
    EXPECT_FALSE(Stored("GlobalSettings.PlayTimeMinutes").has_value());
}

TEST(MomentText, WritesUtcToTheSecondAndReadsOnlyThatForm) {
    const auto moment = MomentText::Parse("2026-03-29T01:59:58Z");
    ASSERT_TRUE(moment.has_value());
    // The sum is 01:59:59.5, so the expected :59 shows that fractions are cut off, not rounded up.
    EXPECT_EQ(MomentText::Format(*moment + std::chrono::milliseconds(1500)), "2026-03-29T01:59:59Z");
    // Besides broken layouts, the list holds well-formed text with impossible values (30 February,
    // hour 24), the last second before 1970, and a signed year that keeps the right length.
    for (const char* bad :
         {"", "2026-02-30T10:00:00Z", "2026-01-01T24:00:00Z", "2026-01-01 10:00:00Z", "2026-01-01T10:00:00",
          "1969-12-31T23:59:59Z", "2026-1-01T10:00:00Z", "+026-01-01T10:00:00Z"})
        EXPECT_FALSE(MomentText::Parse(bad).has_value()) << bad;
}

}  // namespace
}  // namespace tapland
