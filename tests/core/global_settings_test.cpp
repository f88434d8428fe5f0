/*
 * Checks the static global settings: their defaults, the rules that decide whether a banner or an
 * interstitial may show, and the taking over of remote values. Because the state is static, the
 * fixture resets it before and after each test. The rules are called like plain functions after
 * the fields they read have been changed. Remote values come from a small table and pass through
 * five named properties that convert text, so results can be compared as one line of text.
 */
#include "core/global_settings.h"

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/runtime/engine.h"

#include "core/events/event_aggregator.h"

namespace {

using namespace std::chrono_literals;

// Resetting on both sides protects a test from what ran before it, and whatever runs next from
// this one.
class GlobalSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { GlobalSettings::ResetToDefaults(); }
    void TearDown() override { GlobalSettings::ResetToDefaults(); }
};

TEST_F(GlobalSettingsTest, ResetRestoresTheClassDefaults) {
    GlobalSettings::RunCntValue = 7;
    GlobalSettings::SoundOn = true;
    GlobalSettings::CurrentLanguage = LanguageEnum::Hindi;
    GlobalSettings::TalkResourcePath = "Elsewhere";
    GlobalSettings::AdsBannerConfig.AllowedScenesNames = {"Menu"};
    // The rules are replaceable functions, so a reset must restore them as well as the plain
    // values. Each replacement answers the opposite of what is expected for it below, so a
    // leftover one would be noticed.
    GlobalSettings::AdsBannerConfig.ShouldShowBanner = [](std::string_view) { return true; };
    GlobalSettings::AdsInterstitalConfig.ShouldShowInterstital = [] { return false; };
    GlobalSettings::InterstitialShowAfterRunCnt = 4;
    GlobalSettings::InterstitialLastShowDate = std::chrono::system_clock::now();

    GlobalSettings::ResetToDefaults();
    EXPECT_EQ(GlobalSettings::RunCntValue, 0);
    EXPECT_FALSE(GlobalSettings::SoundOn);
    EXPECT_FALSE(GlobalSettings::MusicOn);
    EXPECT_FALSE(GlobalSettings::CurrentLanguage);
    EXPECT_FALSE(GlobalSettings::FirstRun);
    EXPECT_FALSE(GlobalSettings::FirstRunDate);
    EXPECT_EQ(GlobalSettings::TalkResourcePath, "Talks");
    EXPECT_FALSE(GlobalSettings::IsLockActive);
    // Addresses and unit ids are compared with BuildSettings and not with fixed text, so the test
    // holds for whatever those settings contain at the moment.
    EXPECT_EQ(GlobalSettings::OurGamesFirstGamePageUrl, BuildSettings::OurGamesFirstGamePageUrl);
    EXPECT_EQ(GlobalSettings::OurGamesSecondGamePageUrl, BuildSettings::OurGamesSecondGamePageUrl);
    EXPECT_EQ(GlobalSettings::AdsBannerConfig.AndroidBannerUnitId, BuildSettings::AndroidBannerUnitId);
    EXPECT_EQ(GlobalSettings::AdsBannerConfig.AllowedScenesNames, std::vector<std::string>{"SceneSelector"});
    EXPECT_TRUE(GlobalSettings::AdsBannerConfig.PositionTop);
    EXPECT_TRUE(GlobalSettings::AdsBannerConfig.ShouldShowBanner("SceneSelector"));
    EXPECT_FALSE(GlobalSettings::AdsBannerConfig.ShouldShowBanner("Menu"));
    EXPECT_TRUE(GlobalSettings::AdsBannerConfig.Enabled);
    EXPECT_EQ(GlobalSettings::AdsInterstitalConfig.AndroidInterstitalUnitId,
              BuildSettings::AndroidInterstitalUnitId);
    EXPECT_TRUE(GlobalSettings::AdsInterstitalConfig.ShouldShowInterstital());
    EXPECT_TRUE(GlobalSettings::AdsInterstitalConfig.Enabled);
    EXPECT_FALSE(GlobalSettings::InterstitalShowAdOnUnlock);
    EXPECT_EQ(GlobalSettings::InterstitalShowFrequencyInSec, 0);
    EXPECT_FALSE(GlobalSettings::InterstitialShowAdOnSceneSelector);
    EXPECT_EQ(GlobalSettings::InterstitialShowAfterRunCnt, 0);
    EXPECT_EQ(GlobalSettings::ShowInAppReviewOnQuitRunCnt, 0);
    // A time point has no truth value of its own, so this asks whether the optional is empty: no
    // interstitial has been shown yet.
    EXPECT_FALSE(GlobalSettings::InterstitialLastShowDate);
}

// The name must match in full and in case: "sceneselector" and the empty name are refused like any
// other scene.
TEST_F(GlobalSettingsTest, BannerShowsOnlyInTheSceneSelector) {
    const char* hidden[] = {"Menu",       "GameScene1",    "GameScene2",
                            "GameScene3", "GameScene4",    "GameScene5",
                            "GameScene6", "sceneselector", ""};
    EXPECT_TRUE(GlobalSettings::AdsBannerConfig.ShouldShowBanner("SceneSelector"));
    for (const char* scene : hidden)
        EXPECT_FALSE(GlobalSettings::AdsBannerConfig.ShouldShowBanner(scene)) << scene;
}

TEST_F(GlobalSettingsTest, TheDefaultBannerRuleFollowsTheAllowedScenes) {
    // The default rule reads the list at each call, so a scene added later counts without setting
    // the rule again.
    GlobalSettings::AdsBannerConfig.AllowedScenesNames.push_back("Menu");
    EXPECT_TRUE(GlobalSettings::AdsBannerConfig.ShouldShowBanner("Menu"));
}

// With a run count and a frequency of 0 both waits are off. The first pass has no last show date,
// and the later ones come just 16 ms after the recorded one; all are allowed.
TEST_F(GlobalSettingsTest, WithClassDefaultsTheInterstitialRuleAlwaysAllows) {
    engine::Engine e;
    for (int call = 0; call < 3; ++call) {
        EXPECT_TRUE(GlobalSettings::DefaultShowInterstitalRule());
        GlobalSettings::InterstitialLastShowDate = e.wall_now();
        e.run_frame(engine::millis(16));
    }
}

TEST_F(GlobalSettingsTest, TheInterstitialWaitsForTheRunCount) {
    struct Case {
        int runCount;
        bool allowed;
    };
    // The limit is inclusive: run 2 is refused and run 3 allowed. The frequency stays 0 and no
    // show is recorded, so the run count alone decides.
    GlobalSettings::InterstitialShowAfterRunCnt = 3;
    for (Case c : {Case{0, false}, Case{2, false}, Case{3, true}, Case{4, true}}) {
        GlobalSettings::RunCntValue = c.runCount;
        EXPECT_EQ(GlobalSettings::DefaultShowInterstitalRule(), c.allowed) << "run count " << c.runCount;
    }
}

TEST_F(GlobalSettingsTest, TheInterstitialWaitsTheFrequencySinceTheLastOne) {
    struct Case {
        std::chrono::microseconds sinceLast;
        bool allowed;
    };
    engine::Engine e;
    GlobalSettings::InterstitalShowFrequencyInSec = 120;
    // The edge is tested to the microsecond: one short of 120 s is still refused, exactly 120 s is
    // allowed.
    const Case cases[] = {{0s, false}, {119s, false}, {120s - 1us, false}, {120s, true}, {3600s, true}};
    for (const Case& c : cases) {
        // The last show is moved into the past while the clock stands still, which gives exact
        // distances.
        GlobalSettings::InterstitialLastShowDate = e.wall_now() - c.sinceLast;
        EXPECT_EQ(GlobalSettings::DefaultShowInterstitalRule(), c.allowed) << c.sinceLast.count() << " us";
    }
}

TEST_F(GlobalSettingsTest, TheInterstitialFrequencyRunsOnEngineTime) {
    engine::Engine e;
    GlobalSettings::InterstitalShowFrequencyInSec = 120;
    GlobalSettings::InterstitialLastShowDate = e.wall_now();
    // Time moves by the length of the frame, not by real waiting. 119 s is too early, and one more
    // second reaches 120 exactly.
    e.run_frame(engine::seconds_to_micros(119));
    EXPECT_FALSE(GlobalSettings::DefaultShowInterstitalRule());
    e.run_frame(engine::seconds_to_micros(1));
    EXPECT_TRUE(GlobalSettings::DefaultShowInterstitalRule());
}

// A remote configuration from a fixed table; keys listed in the given order.
class TableRemote : public RemoteValues {
public:
    // A vector of pairs keeps the order in which the keys were written, which a map would not. The
    // tests use this to list keys in an order other than the settings' own.
    explicit TableRemote(std::vector<std::pair<std::string, std::string>> values)
        : _values(std::move(values)) {}
    std::vector<std::string> GetKeys() const override {
        std::vector<std::string> keys;
        for (const auto& [key, value] : _values) keys.push_back(key);
        return keys;
    }
    std::string GetValue(std::string_view key) const override {
        for (const auto& [k, value] : _values)
            if (k == key) return value;
        // An absent key gives empty text.
        return {};
    }

private:
    std::vector<std::pair<std::string, std::string>> _values;
};

// The five remote settings as text, in their order.
std::string RemoteState() {
    // Ends with a space after each entry, the last included, so the expected strings must end with
    // one too. Booleans appear as True or False.
    std::string state;
    for (const SaveToUserPrefProperty& p : GlobalSettings::SaveToUserPrefProperties())
        state += std::string(p.Name) + "=" + p.GetAsText() + " ";
    return state;
}

TEST_F(GlobalSettingsTest, RemoteValuesApplyWithTheirConversionRules) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> remote;
        // What SetRemoteConfigValues returns. It is false after a refusal even if an earlier
        // setting was changed, so the state is compared separately.
        bool changed;
        std::string state;
        // What the refusal says, when a value stops the rest.
        std::string problem = "";
    };
    const std::string defaults =
        "InterstitalShowAdOnUnlock=False InterstitalShowFrequencyInSec=0 "
        "InterstitialShowAdOnSceneSelector=False "
        "InterstitialShowAfterRunCnt=0 ShowInAppReviewOnQuitRunCnt=0 ";
    // Keys must match in case, but boolean values need not: "TRUE" is accepted. Numbers may have
    // spaces around them or a leading plus. Values are applied in the settings' order and not the
    // remote one: with "5", "ninety" and "true" listed in that order, the unlock flag is set
    // first, "ninety" then stops the run, and the "5" is not reached, so that count stays 0.
    const Case cases[] = {
        {"the value already in force", {{"InterstitialShowAfterRunCnt", "0"}}, false, defaults},
        {"none of the five keys",
         {{"SomethingElse", "true"}, {"interstitalshowadonunlock", "true"}},
         false,
         defaults},
        {"nothing at all", {}, false, defaults},
        {"all five, unusual spellings",
         {{"ShowInAppReviewOnQuitRunCnt", "+3"},
          {"InterstitalShowAdOnUnlock", "TRUE"},
          {"InterstitalShowFrequencyInSec", " 90 "},
          {"InterstitialShowAdOnSceneSelector", "True"},
          {"InterstitialShowAfterRunCnt", "2 "}},
         true,
         "InterstitalShowAdOnUnlock=True InterstitalShowFrequencyInSec=90 "
         "InterstitialShowAdOnSceneSelector=True "
         "InterstitialShowAfterRunCnt=2 ShowInAppReviewOnQuitRunCnt=3 "},
        {"a bad value stops at its key, in the settings' order",
         {{"InterstitialShowAfterRunCnt", "5"},
          {"InterstitalShowFrequencyInSec", "ninety"},
          {"InterstitalShowAdOnUnlock", "true"}},
         false,
         "InterstitalShowAdOnUnlock=True InterstitalShowFrequencyInSec=0 "
         "InterstitialShowAdOnSceneSelector=False "
         "InterstitialShowAfterRunCnt=0 ShowInAppReviewOnQuitRunCnt=0 ",
         "InterstitalShowFrequencyInSec: \"ninety\" is not a whole number, 0 or more"},
        {"a bool is not a number",
         {{"InterstitalShowAdOnUnlock", "1"}},
         false,
         defaults,
         "InterstitalShowAdOnUnlock: \"1\" is not True or False"},
        // A negative frequency would mean no cap at all, a negative count the same as none.
        {"a negative number is out of range and stops at its key",
         {{"InterstitalShowAdOnUnlock", "true"},
          {"InterstitalShowFrequencyInSec", "-30"},
          {"ShowInAppReviewOnQuitRunCnt", "4"}},
         false,
         "InterstitalShowAdOnUnlock=True InterstitalShowFrequencyInSec=0 "
         "InterstitialShowAdOnSceneSelector=False "
         "InterstitialShowAfterRunCnt=0 ShowInAppReviewOnQuitRunCnt=0 ",
         "InterstitalShowFrequencyInSec: \"-30\" is not a whole number, 0 or more"},
        {"a fraction is not a whole number",
         {{"InterstitialShowAfterRunCnt", "1.5"}},
         false,
         defaults,
         "InterstitialShowAfterRunCnt: \"1.5\" is not a whole number, 0 or more"},
    };
    int published = 0;
    // Counts publications of any type through the static observer. It refers to a local counter,
    // so it is removed before the test ends.
    Events::EventAggregator::SetPublicationObserver(
        [&](std::string_view, const nlohmann::ordered_json&) { ++published; });
    for (const Case& c : cases) {
        // Each case starts from the defaults, otherwise values applied by one case would hide or
        // cause a change in the next.
        GlobalSettings::ResetToDefaults();
        // New for each case, so an expected empty problem also proves that a successful call, or
        // one that finds nothing to do, reports nothing.
        std::string problem;
        EXPECT_EQ(GlobalSettings::SetRemoteConfigValues(TableRemote(c.remote), &problem), c.changed)
            << c.what;
        EXPECT_EQ(RemoteState(), c.state) << c.what;
        EXPECT_EQ(problem, c.problem) << c.what;
    }
    Events::EventAggregator::SetPublicationObserver(nullptr);
    EXPECT_EQ(published, 0) << "applying remote values announces nothing itself";
}

TEST_F(GlobalSettingsTest, SavedPropertiesAreTheFiveRemoteOnesAndConvertFromText) {
    std::vector<std::string_view> names;
    for (const SaveToUserPrefProperty& p : GlobalSettings::SaveToUserPrefProperties())
        names.push_back(p.Name);
    EXPECT_EQ(names,
              (std::vector<std::string_view>{"InterstitalShowAdOnUnlock", "InterstitalShowFrequencyInSec",
                                             "InterstitialShowAdOnSceneSelector",
                                             "InterstitialShowAfterRunCnt", "ShowInAppReviewOnQuitRunCnt"}));

    using Result = SaveToUserPrefProperty::SetResult;
    // The positions rely on the order just checked: the unlock flag first, the frequency second.
    const SaveToUserPrefProperty& unlock = GlobalSettings::SaveToUserPrefProperties()[0];
    const SaveToUserPrefProperty& frequency = GlobalSettings::SaveToUserPrefProperties()[1];
    // Values are compared after conversion, so "false" equals the default that prints as False and
    // counts as unchanged.
    EXPECT_EQ(unlock.SetFromText("false"), Result::Unchanged);
    EXPECT_EQ(unlock.SetFromText("True"), Result::Changed);
    EXPECT_TRUE(GlobalSettings::InterstitalShowAdOnUnlock);
    // Text that cannot be converted leaves the earlier value in force, as the next check shows.
    EXPECT_EQ(unlock.SetFromText("maybe"), Result::NotConverted);
    EXPECT_TRUE(GlobalSettings::InterstitalShowAdOnUnlock);
    EXPECT_EQ(frequency.SetFromText("15"), Result::Changed);
    EXPECT_EQ(frequency.GetAsText(), "15");
    EXPECT_EQ(frequency.SetFromText(""), Result::NotConverted);
    // "-15" is a readable number but below 0, hence a different result from empty text. Neither
    // refusal disturbs the 15 set before.
    EXPECT_EQ(frequency.SetFromText("-15"), Result::OutOfRange);
    EXPECT_EQ(GlobalSettings::InterstitalShowFrequencyInSec, 15);
}

}  // namespace
