/*
 * Drives the file-backed remote config client through its two steps: a fetch reads and checks the
 * JSON file, and an activation makes the fetched values the ones that keys() and value() answer
 * from. Both steps are coroutines, so Fetch and Activate wrap them and store the outcome in a
 * local of the caller. The callers detach the task and read that local at once, which works
 * because the task has finished by the time detach() returns. A failed fetch is expected to leave
 * the active values as they were.
 */
#include "engine/platform/remote_config_client.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/simulation.h"
#include "support/temp_folder.h"

namespace engine {
namespace {

// Runs an (eagerly finishing) fetch and tells whether it threw.
Task<> Fetch(RemoteConfigClient& client, std::exception_ptr& error) {
    try {
        co_await client.fetch_async(std::chrono::seconds(0));
    } catch (...) {
        // Nobody awaits the detached task, so the exception is handed over through the caller's
        // variable instead.
        error = std::current_exception();
    }
}

Task<> Activate(RemoteConfigClient& client, std::optional<bool>& result) {
    result = co_await client.activate_async();
}

class FileRemoteConfigClientTest : public ::testing::Test {
protected:
    // Replaces the whole contents. The unnamed stream is closed at the end of the statement, so
    // the text is on disk before the next fetch.
    void Write(const std::string& text) { std::ofstream(file) << text; }
    // Whether the fetch failed.
    bool FetchFails() {
        std::exception_ptr error;
        Fetch(client, error).detach();
        return error != nullptr;
    }
    // The result stays empty if the activation has not finished, so comparing it with true or
    // false also proves that it ran to its end.
    std::optional<bool> ActivateNow() {
        std::optional<bool> result;
        Activate(client, result).detach();
        return result;
    }

    tapland::testing::Simulation sim;  // the scheduler the tasks run on
    tapland::testing::TempFolder folder{"remote_config_client"};
    std::filesystem::path dir = folder.path();
    std::filesystem::path file = dir / "remote-config.json";
    std::chrono::system_clock::time_point now = std::chrono::sys_days{std::chrono::year{2026} / 3 / 4};
    // The clock reads now when it is called, so the fetch time can be compared with that field.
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
    // The keys come sorted: "Interstital..." precedes "Interstitial..." because 'a' comes before
    // 'i' at the first letter that differs.
    EXPECT_EQ(client.keys(""),
              (std::vector<std::string>{"InterstitalShowAdOnUnlock", "InterstitalShowFrequencyInSec",
                                        "InterstitialShowAfterRunCnt", "Other"}));
    // The prefix is matched letter for letter, so the two keys spelled "Interstital" are left out.
    EXPECT_EQ(client.keys("Interstitial"), std::vector<std::string>{"InterstitialShowAfterRunCnt"});
    EXPECT_EQ(client.value("InterstitialShowAfterRunCnt"), "3");
    // The number 120 and the boolean true were not quoted in the file; they are handed out as
    // their JSON text.
    EXPECT_EQ(client.value("InterstitalShowFrequencyInSec"), "120");
    EXPECT_EQ(client.value("InterstitalShowAdOnUnlock"), "true");
    EXPECT_EQ(client.value("Missing"), "");
    EXPECT_EQ(ActivateNow(), false);  // nothing new fetched
}

TEST_F(FileRemoteConfigClientTest, AnAbsentUnreadableOrMalformedFileIsAFailedFetchForAnError) {
    // The first is cut off and does not parse. The other two are valid JSON but not an object, so
    // they have no keys to offer.
    const char* broken[] = {"{\"InterstitialShowAfterRunCnt\": ", "[1, 2]", "\"text\""};
    EXPECT_TRUE(FetchFails()) << "absent";
    std::filesystem::create_directories(file);  // a folder where the file should be
    EXPECT_TRUE(FetchFails()) << "a folder";
    // The folder has to go before Write() can create a file under the same name.
    std::filesystem::remove(file);
    for (const char* text : broken) {
        Write(text);
        EXPECT_TRUE(FetchFails()) << text;
        EXPECT_EQ(client.info().last_fetch_status, LastFetchStatus::Failure);
        EXPECT_EQ(client.info().last_fetch_failure_reason, FetchFailureReason::Error);
        // false, not empty: the activation ran but had nothing new to take over.
        EXPECT_EQ(ActivateNow(), false);
        EXPECT_TRUE(client.keys("").empty());
    }
}

TEST_F(FileRemoteConfigClientTest, ValuesOfOtherKindsComeAsTheirTextForTheReaderToJudge) {
    // One odd value used to fail the whole fetch; now whoever reads that key says what is wrong with it.
    Write(R"({"a": 1.5, "b": null, "c": {"d": [1]}, "e": [1, 2], "f": "kept"})");
    EXPECT_FALSE(FetchFails());
    ActivateNow();
    EXPECT_EQ(client.value("a"), "1.5");
    EXPECT_EQ(client.value("b"), "null");
    // Objects and arrays are not spelled out; a short mark shows the reader which kind it was.
    EXPECT_EQ(client.value("c"), "{...}");
    EXPECT_EQ(client.value("e"), "[...]");
    EXPECT_EQ(client.value("f"), "kept");
}

// The fetch's error, or empty when it did not fail.
std::string FetchError(RemoteConfigClient& client) {
    std::exception_ptr error;
    Fetch(client, error).detach();
    if (!error) return {};
    try {
        // Thrown again because an exception_ptr gives no direct access to the message.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    }
}

TEST_F(FileRemoteConfigClientTest, OnlyARegularFileOfSaneSizeIsRead) {
    // A FIFO would block the start and /dev/zero would eat the memory: both fail at once.
    const std::filesystem::path fifo = dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // 2 << 20 is 2097152 bytes, over the limit of 1048576. With a brace at either end the blanks
    // form a valid empty object, so size is the one reason to refuse it.
    std::string big(2 << 20, ' ');
    big.front() = '{';
    big.back() = '}';
    Write(big);
    struct Case {
        std::filesystem::path file;
        const char* problem;
    };
    for (const Case& c : {Case{fifo, "not a regular file"}, Case{"/dev/zero", "not a regular file"},
                          Case{file, "larger than 1048576 bytes"}}) {
        // The path is fixed when a client is made, so each case needs its own.
        FileRemoteConfigClient other(c.file, [this] { return now; });
        const std::string error = FetchError(other);
        EXPECT_NE(error.find(c.problem), std::string::npos) << c.file << ": " << error;
        EXPECT_NE(error.find(c.file.string()), std::string::npos) << error;
    }
    // 50,000 bytes are well under the limit, so here it is the leading '[' that has to be refused.
    Write(std::string(50'000, '['));
    EXPECT_NE(FetchError(client).find("instead of an object"), std::string::npos);
}

TEST_F(FileRemoteConfigClientTest, AFailedFetchKeepsTheActiveValuesOfAnEarlierOne) {
    Write(R"({"ShowInAppReviewOnQuitRunCnt": 5})");
    ASSERT_FALSE(FetchFails());
    // The value has to be active before the file goes, since a later failed fetch brings nothing
    // to activate.
    ActivateNow();
    std::filesystem::remove(file);
    EXPECT_TRUE(FetchFails());
    // Served from what was activated earlier; the file is no longer there to be read.
    EXPECT_EQ(client.value("ShowInAppReviewOnQuitRunCnt"), "5");
}

}  // namespace
}  // namespace engine
