/*
 * Runs the remote configuration service against a scripted client and checks what a fetch does to
 * the global settings, the change events, the saved preferences and the log. A test gives the
 * client values or an outcome, calls Fetch, then compares the results, often the whole list of log
 * lines in order. GlobalSettings is static state shared with the service, so tests set or reset
 * the fields whose starting value matters. Values are taken key by key, and one that does not
 * convert ends the run.
 */
#include "services/remote_config_service.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"

#include "core/events/global_settings_changed.h"
#include "core/global_settings.h"
#include "core/user_preferences.h"
#include "services/service_clients.h"

#include "support/simulation.h"
#include "support/temp_folder.h"

namespace tapland {
namespace {

using Outcome = engine::ScriptedRemoteConfigClient::Outcome;

// Keeps the FromSettings flag of each change event in order of arrival, so a test can check both
// how many events came and which kind. An empty list means that nothing was announced.
class SettingsListener : public Events::ISubscriber<Events::GlobalSettingsChanged> {
public:
    std::vector<bool> seen;
    void OnEventHandler(const Events::GlobalSettingsChanged& e) override { seen.push_back(e.FromSettings); }
};

class RemoteConfigServiceTest : public ::testing::Test {
protected:
    RemoteConfigServiceTest() {
        Services::UseClients(nullptr, client);
        // Fixed times make the log text predictable: the first is printed as the last fetch time,
        // 00:00:05, and the second as the end of throttling, 01:00:00.
        client->set_times(std::chrono::sys_days{std::chrono::year{2026} / 1 / 1} + std::chrono::seconds(5),
                          std::chrono::sys_days{std::chrono::year{2026} / 1 / 1} + std::chrono::hours(1));
        Events::EventAggregator::Instance().SubscribeEvent(&listener);
    }
    ~RemoteConfigServiceTest() override { Services::UseRecordingClients(); }

    // The fetch is detached, not awaited, so one frame is run before the caller looks at the
    // results.
    void Fetch() {
        RemoteConfigService(&Events::EventAggregator::Instance()).FetchDataAsync().detach();
        sim.advance_frames(1);
    }
    // The log's messages that come from the remote configuration.
    std::vector<std::string> RemoteLog() const {
        std::vector<std::string> out;
        for (const engine::LogEntry& entry : sim.log())
            if (entry.message.starts_with("Remote config:")) out.push_back(entry.message);
        return out;
    }

    // Members are built in this order, so the simulation exists before the client and the
    // listener, and the constructor's body can install both.
    testing::Simulation sim;
    std::shared_ptr<engine::ScriptedRemoteConfigClient> client =
        std::make_shared<engine::ScriptedRemoteConfigClient>();
    SettingsListener listener;
};

TEST_F(RemoteConfigServiceTest, AChangedValueIsAppliedAnnouncedAndSaved) {
    // The flag is static and outlives the test's objects, so it is reset here and again at the end
    // to keep this test apart from the others.
    UserPreferences::ResetInitialized();
    sim.make_object("Preferences").add_component<UserPreferences>();
    sim.advance_frames(1);
    client->set_values({{"InterstitialShowAdOnSceneSelector", "true"}, {"Unrelated", "1"}});
    Fetch();

    EXPECT_EQ(client->fetch_count(), 1);
    EXPECT_EQ(client->last_cache_expiration(), std::chrono::seconds(0));
    EXPECT_TRUE(GlobalSettings::InterstitialShowAdOnSceneSelector);
    // The order matters: an event with FromSettings true comes first, then one with false. A third
    // event would fail the test too.
    EXPECT_EQ(listener.seen, (std::vector<bool>{true, false}));
    // The value arrived as "true" and is saved as "True": the saved text is written from the
    // converted setting, not copied from the client.
    EXPECT_EQ(UserPreferences::GetAccessKey("GlobalSettings.InterstitialShowAdOnSceneSelector"), "True");
    EXPECT_EQ(RemoteLog(),
              (std::vector<std::string>{
                  "Remote config: Fetching data...",
                  "Remote config: Fetch completed successfully!",
                  "Remote config: Remote data loaded and ready (last fetch time 2026-01-01 00:00:05) "
                  "Result: True.",
                  "Remote config: \"Unrelated\" is not a setting of this game; it is ignored",
              }));
    UserPreferences::ResetInitialized();
}

TEST_F(RemoteConfigServiceTest, ValuesEqualToTheCurrentSettingsAnnounceNothing) {
    GlobalSettings::InterstitialShowAfterRunCnt = 3;
    // Values are compared after conversion, not as text: " 3" becomes 3, which equals the current
    // value, and "FALSE" equals a setting that is already false.
    client->set_values({{"InterstitialShowAfterRunCnt", " 3"}, {"InterstitalShowAdOnUnlock", "FALSE"}});
    Fetch();
    EXPECT_TRUE(listener.seen.empty());
    // Shows that the fetch got as far as the values; without it an empty listener could just mean
    // that nothing was loaded.
    EXPECT_TRUE(sim.log_contains("Remote data loaded and ready"));
}

TEST_F(RemoteConfigServiceTest, AValueThatDoesNotConvertEndsTheApplyingAndSaysWhichKeyAndWhy) {
    struct Case {
        const char* frequency;
        const char* logged;
    };
    // Text, a fraction or null from the file, or a negative number, which would mean no cap at all.
    for (const Case& c : {Case{"soon", "\"soon\" is not a whole number, 0 or more"},
                          Case{"1.5", "\"1.5\" is not a whole number, 0 or more"},
                          Case{"null", "\"null\" is not a whole number, 0 or more"},
                          Case{"-30", "\"-30\" is not a whole number, 0 or more"}}) {
        SCOPED_TRACE(c.frequency);
        // Needed in each pass: the unlock setting applied by the pass before would still be true
        // and its check would prove nothing.
        GlobalSettings::ResetToDefaults();
        // The bad key stands between two good ones, so the test can tell "applied until the
        // failure" from "nothing applied" and from "bad key skipped".
        client->set_values({{"InterstitalShowAdOnUnlock", "True"},
                            {"InterstitalShowFrequencyInSec", c.frequency},
                            {"InterstitialShowAfterRunCnt", "4"}});
        // The log keeps growing over the passes, so each pass counts its own lines from here:
        // three for the fetch and one for the bad value.
        const std::size_t before = RemoteLog().size();
        Fetch();
        EXPECT_TRUE(GlobalSettings::InterstitalShowAdOnUnlock);  // before the bad key: applied
        EXPECT_EQ(GlobalSettings::InterstitalShowFrequencyInSec, 0);
        EXPECT_EQ(GlobalSettings::InterstitialShowAfterRunCnt, 0);  // after it: not
        // The first setting did change, yet no event is sent: a run cut short by a bad value is
        // not announced.
        EXPECT_TRUE(listener.seen.empty());
        ASSERT_EQ(RemoteLog().size(), before + 4);
        EXPECT_EQ(RemoteLog().back(),
                  std::string("Remote config: the value of InterstitalShowFrequencyInSec: ") + c.logged +
                      "; it and the settings after it are not applied");
    }
}

TEST_F(RemoteConfigServiceTest, EachFailedOrUnfinishedFetchOnlyLogs) {
    struct Case {
        Outcome outcome;
        std::vector<std::string> log;
    };
    // The expected lines for each outcome, without the opening "Fetching data..." line. A failure
    // without a reason gets no closing line, while a pending and a cancelled fetch both end with
    // the "still pending" one.
    const Case cases[] = {
        {Outcome::Throttled,
         {"Remote config: the fetch failed: scripted fetch failure",
          "Remote config: Fetch encountered an error.",
          "Remote config: Fetch throttled until 2026-01-01 01:00:00"}},
        {Outcome::Error,
         {"Remote config: the fetch failed: scripted fetch failure",
          "Remote config: Fetch encountered an error.", "Remote config: Fetch failed for unknown reason"}},
        {Outcome::FailureWithoutReason,
         {"Remote config: the fetch failed: scripted fetch failure",
          "Remote config: Fetch encountered an error."}},
        {Outcome::Pending,
         {"Remote config: Fetch completed successfully!", "Remote config: Latest Fetch call still pending."}},
        {Outcome::Cancelled,
         {"Remote config: Fetch canceled.", "Remote config: Latest Fetch call still pending."}},
    };
    // A valid value waits in the client throughout, so applying it after any of these outcomes
    // would turn the 0 checked below into 9.
    client->set_values({{"InterstitialShowAfterRunCnt", "9"}});
    for (const Case& c : cases) {
        // A new simulation for each case gives a log that holds this case's lines alone. The
        // client is installed again after it is built.
        testing::Simulation s;
        Services::UseClients(nullptr, client);
        client->set_outcome(c.outcome);
        // Called directly instead of through Fetch, which steps the fixture's simulation. No frame
        // is run, so the lines must be logged before this call returns.
        RemoteConfigService(&Events::EventAggregator::Instance()).FetchDataAsync().detach();
        std::vector<std::string> log;
        for (const engine::LogEntry& entry : s.log())
            if (entry.message.starts_with("Remote config:") && !entry.message.ends_with("Fetching data..."))
                log.push_back(entry.message);
        EXPECT_EQ(log, c.log) << static_cast<int>(c.outcome);
        EXPECT_EQ(GlobalSettings::InterstitialShowAfterRunCnt, 0);
    }
}

TEST_F(RemoteConfigServiceTest, AnAbsentFileLeavesTheStoredValuesInForce) {
    const tapland::testing::TempFolder folder{"remote_config_service"};
    const std::filesystem::path missing = folder / "no_such_remote_config.json";
    // Replaces the scripted client from the constructor with one that reads a file; nothing in the
    // test creates that file.
    Services::UseClients(nullptr, std::make_shared<engine::FileRemoteConfigClient>(missing));
    // Stands for a value stored earlier; the failed fetch must neither reset nor announce it.
    GlobalSettings::InterstitialShowAdOnSceneSelector = true;
    Fetch();
    EXPECT_TRUE(GlobalSettings::InterstitialShowAdOnSceneSelector);
    EXPECT_TRUE(listener.seen.empty());
    EXPECT_EQ(RemoteLog(), (std::vector<std::string>{
                               "Remote config: Fetching data...",
                               "Remote config: the fetch failed: " + missing.string() + ": no such file",
                               "Remote config: Fetch encountered an error.",
                               "Remote config: Fetch failed for unknown reason"}));
}

TEST_F(RemoteConfigServiceTest, TheRealReasonOfAFailureIsOneWarningBeforeTheFixedLines) {
    client->set_outcome(Outcome::Error);
    Fetch();
    std::vector<std::string> warnings;
    // Goes through the whole log, not just the remote configuration's lines, so a warning from
    // anywhere else would fail the test as well.
    for (const engine::LogEntry& entry : sim.log())
        if (entry.level == engine::LogLevel::Warning) warnings.push_back(entry.message);
    EXPECT_EQ(warnings, std::vector<std::string>{"Remote config: the fetch failed: scripted fetch failure"});
    EXPECT_EQ(RemoteLog().back(), "Remote config: Fetch failed for unknown reason") << "the fixed line stays";
}

TEST_F(RemoteConfigServiceTest, UnknownKeysAreNamedAndLongValuesCutInTheLog) {
    GlobalSettings::ResetToDefaults();
    // With the "x" added below, the value is 500001 bytes long and not a number. The log must show
    // its first 80 characters and the full size.
    const std::string huge(500'000, '7');
    client->set_values({{"InterstitialShowAfterRunCount", "3"},  // misspelt
                        {"Colour", "blue"},
                        {"InterstitalShowAdOnUnlock", "True"},
                        {"InterstitalShowFrequencyInSec", huge + "x"},
                        {"ShowInAppReviewOnQuitRunCnt", "5"}});
    const int reviewBefore = GlobalSettings::ShowInAppReviewOnQuitRunCnt;
    // If the setting were 5 already, the later check that 5 was not applied could not fail.
    ASSERT_NE(reviewBefore, 5);
    Fetch();
    const std::vector<std::string> log = RemoteLog();
    const auto has = [&](const std::string& line) { return std::ranges::find(log, line) != log.end(); };
    // A near miss is answered with the setting it resembles; "Colour" resembles none and gets the
    // plain line.
    EXPECT_TRUE(
        has("Remote config: \"InterstitialShowAfterRunCount\" is not a setting of this game; it is "
            "ignored (did you mean InterstitialShowAfterRunCnt?)"))
        << ::testing::PrintToString(log);
    EXPECT_TRUE(has("Remote config: \"Colour\" is not a setting of this game; it is ignored"));
    EXPECT_TRUE(GlobalSettings::InterstitalShowAdOnUnlock);
    EXPECT_EQ(GlobalSettings::ShowInAppReviewOnQuitRunCnt, reviewBefore)
        << "after the bad value: not applied";
    // This line must be the last, so both unknown keys have to be named before the bad value ends
    // the run.
    EXPECT_EQ(log.back(),
              "Remote config: the value of InterstitalShowFrequencyInSec: \"" + huge.substr(0, 80) +
                  "... (500001 bytes)\" is not a whole number, 0 or more; it and the settings after it "
                  "are not applied");
    for (const std::string& line : log) EXPECT_LT(line.size(), 400u);
}

// Keys that are not settings can still be read here. Letter case and surrounding spaces do not
// matter, and a negative number is accepted, unlike the frequency setting above. An absent key
// throws the same exception as text that does not convert, so there is no silent default.
TEST_F(RemoteConfigServiceTest, GetValueConvertsTheActivatedTextOrThrows) {
    client->set_values({{"a", "TRUE"}, {"b", " -12 "}, {"c", "yes"}, {"d", "1.5"}});
    Fetch();
    EXPECT_EQ(RemoteConfigService::GetKeys(), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_TRUE(RemoteConfigService::GetValue<bool>("a"));
    EXPECT_EQ(RemoteConfigService::GetValue<int>("b"), -12);
    EXPECT_THROW(RemoteConfigService::GetValue<bool>("c"), std::invalid_argument);
    EXPECT_THROW(RemoteConfigService::GetValue<int>("d"), std::invalid_argument);
    EXPECT_THROW(RemoteConfigService::GetValue<int>("absent"), std::invalid_argument);
}

}  // namespace
}  // namespace tapland
