#include "engine/platform/remote_config_client.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/simulation.h"

namespace engine {
namespace {

// Runs an (eagerly finishing) fetch and tells whether it threw.
Task<> Fetch(RemoteConfigClient& client, std::exception_ptr& error) {
    try {
        co_await client.fetch_async(std::chrono::seconds(0));
    } catch (...) {
        error = std::current_exception();
    }
}

Task<> Activate(RemoteConfigClient& client, std::optional<bool>& result) {
    result = co_await client.activate_async();
}

class FileRemoteConfigClientTest : public ::testing::Test {
protected:
    FileRemoteConfigClientTest() {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    ~FileRemoteConfigClientTest() override { std::filesystem::remove_all(dir); }

    void Write(const std::string& text) { std::ofstream(file) << text; }
    // Whether the fetch failed.
    bool FetchFails() {
        std::exception_ptr error;
        Fetch(client, error).detach();
        return error != nullptr;
    }
    std::optional<bool> ActivateNow() {
        std::optional<bool> result;
        Activate(client, result).detach();
        return result;
    }

    tapland::testing::Simulation sim;  // the scheduler the tasks run on
    std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "tapland_remote_config_client";
    std::filesystem::path file = dir / "remote-config.json";
    std::chrono::system_clock::time_point now = std::chrono::sys_days{std::chrono::year{2026} / 3 / 4};
    FileRemoteConfigClient client{file, [this] { return now; }};
};

TEST_F(FileRemoteConfigClientTest, AValidFileGivesTextValuesOnceActivated) {
    Write(R"({"InterstitialShowAfterRunCnt": "3", "InterstitalShowFrequencyInSec": 120,
              "InterstitalShowAdOnUnlock": true, "Other": "x"})");
    EXPECT_FALSE(FetchFails());
    EXPECT_EQ(client.info().last_fetch_status, LastFetchStatus::Success);
    EXPECT_EQ(client.info().fetch_time, now);
    EXPECT_TRUE(client.keys("").empty());  // nothing is active before activation

    EXPECT_EQ(ActivateNow(), true);
    EXPECT_EQ(client.keys(""),
              (std::vector<std::string>{"InterstitalShowAdOnUnlock", "InterstitalShowFrequencyInSec",
                                        "InterstitialShowAfterRunCnt", "Other"}));
    EXPECT_EQ(client.keys("Interstitial"), std::vector<std::string>{"InterstitialShowAfterRunCnt"});
    EXPECT_EQ(client.value("InterstitialShowAfterRunCnt"), "3");
    EXPECT_EQ(client.value("InterstitalShowFrequencyInSec"), "120");
    EXPECT_EQ(client.value("InterstitalShowAdOnUnlock"), "true");
    EXPECT_EQ(client.value("Missing"), "");
    EXPECT_EQ(ActivateNow(), false);  // nothing new fetched
}

TEST_F(FileRemoteConfigClientTest, AnAbsentUnreadableOrMalformedFileIsAFailedFetchForAnError) {
    const char* broken[] = {"{\"InterstitialShowAfterRunCnt\": ", "[1, 2]", "{\"a\": {\"b\": 1}}",
                            "{\"a\": 1.5}", "{\"a\": null}"};
    EXPECT_TRUE(FetchFails()) << "absent";
    std::filesystem::create_directories(file);  // a folder where the file should be
    EXPECT_TRUE(FetchFails()) << "a folder";
    std::filesystem::remove(file);
    for (const char* text : broken) {
        Write(text);
        EXPECT_TRUE(FetchFails()) << text;
        EXPECT_EQ(client.info().last_fetch_status, LastFetchStatus::Failure);
        EXPECT_EQ(client.info().last_fetch_failure_reason, FetchFailureReason::Error);
        EXPECT_EQ(ActivateNow(), false);
        EXPECT_TRUE(client.keys("").empty());
    }
}

TEST_F(FileRemoteConfigClientTest, AFailedFetchKeepsTheActiveValuesOfAnEarlierOne) {
    Write(R"({"ShowInAppReviewOnQuitRunCnt": 5})");
    ASSERT_FALSE(FetchFails());
    ActivateNow();
    std::filesystem::remove(file);
    EXPECT_TRUE(FetchFails());
    EXPECT_EQ(client.value("ShowInAppReviewOnQuitRunCnt"), "5");
}

}  // namespace
}  // namespace engine
