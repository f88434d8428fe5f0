// Stored entries that fall back to defaults say so: a damaged key name, an empty value.

#include <string>

#include <gtest/gtest.h>

#include "engine/platform/preference_store.h"

#include "core/events/event_aggregator.h"
#include "core/user_preferences.h"

#include "support/simulation.h"

namespace tapland {
namespace {

using testing::Simulation;

// Seeds the store with damaged entries, then starts the component and checks both the settings and
// the log. Entries have to be stored before Start, since loading happens in the component's first
// frame.
class UserPreferencesDamageTest : public ::testing::Test {
protected:
    UserPreferencesDamageTest() {
        UserPreferences::ResetInitialized();
        UserPreferences::SetLocalization({});
        // A new aggregator leaves behind subscribers from earlier tests.
        Events::EventAggregator::NewInstance();
    }
    ~UserPreferencesDamageTest() override { UserPreferences::ResetInitialized(); }

    void Start() {
        sim.make_object("Preferences").add_component<UserPreferences>();
        sim.advance_frames(1);
    }
    // Encodes only the value. The key is taken as it will stand in the store, so a test can hand
    // in a damaged one.
    void Store(const std::string& stored_key, std::string_view value) {
        sim.engine().preferences().set(stored_key, Cryptography::Encrypt(value));
    }

    Simulation sim;
};

TEST_F(UserPreferencesDamageTest, AKeyNameWithAFlippedByteIsLoggedByNameAndLeftAlone) {
    std::string damaged = Cryptography::Encrypt("GlobalSettings.MusicOn");
    // Flips one bit of the encoded key: the sixth character goes from m (0x6D) to i (0x69), still
    // a Base64 letter.
    damaged[5] ^= 0x04;
    Store(damaged, "False");
    // A key of some other build, nowhere near a known one, is carried along without a word.
    Store(Cryptography::Encrypt("GlobalSettings.PlayTimeMinutes"), "20");
    Start();
    // "False" was stored under the damaged key, so true shows that the near match was reported but
    // not applied.
    EXPECT_TRUE(GlobalSettings::MusicOn) << "the default";
    EXPECT_TRUE(
        sim.log_contains("the stored key (\"" + damaged +
                         "\") looks like GlobalSettings.MusicOn with a damaged byte; it is left as it is "
                         "and GlobalSettings.MusicOn takes its default"));
    EXPECT_FALSE(sim.log_contains("PlayTimeMinutes"));
    // Neither the readable nor the encoded form of the unrelated key may turn up in the log.
    EXPECT_FALSE(sim.log_contains(Cryptography::Encrypt("GlobalSettings.PlayTimeMinutes")));
    EXPECT_TRUE(sim.engine().preferences().has(damaged));
}

TEST_F(UserPreferencesDamageTest, EmptyValuesAreLoggedWithTheirKey) {
    for (const char* key : {"GlobalSettings.SoundOn", "GlobalSettings.RunCntValue",
                            "GlobalSettings.InterstitialShowAfterRunCnt"})
        Store(Cryptography::Encrypt(key), "");
    Start();
    EXPECT_TRUE(GlobalSettings::SoundOn);
    // An empty counter counts as no earlier runs, so this start becomes run 1.
    EXPECT_EQ(GlobalSettings::RunCntValue, 1);
    for (const char* key : {"GlobalSettings.SoundOn", "GlobalSettings.RunCntValue",
                            "GlobalSettings.InterstitialShowAfterRunCnt"})
        EXPECT_TRUE(sim.log_contains(std::string(key) + " is empty; the default stands in for it")) << key;
}

}  // namespace
}  // namespace tapland
