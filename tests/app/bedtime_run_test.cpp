// The program's own way to a quick bedtime: the play time stored in a preference file in --data-dir,
// and the virtual clock at five frames a second.

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/preferences_codec.h"

#include "headless_fixture.h"

namespace {

using app_test::HeadlessRun;
using app_test::run_tapland;

// Encodes names and values with the program's own Cryptography, so the tests can state them in
// plain text. A repeated name keeps its last value.
std::string PreferenceFile(const std::vector<std::pair<std::string, std::string>>& entries) {
    nlohmann::json file = nlohmann::json::object();
    for (const auto& [key, value] : entries)
        file[tapland::Cryptography::Encrypt(key)] = tapland::Cryptography::Encrypt(value);
    return file.dump();
}

class BedtimeRun : public HeadlessRun {
protected:
    // The data folder is the test's own dir_, so a preferences.json must be written there before
    // this call. A failing exit status is reported with the program's stderr, but the trace is
    // still parsed.
    std::vector<nlohmann::json> Run(const std::string& args) {
        const auto trace = dir_ / "trace.jsonl";
        std::string err;
        EXPECT_EQ(run_tapland("--headless --scene GameScene6 --fps 5 --data-dir " + dir_.string() +
                                  " --trace " + trace.string() + " " + args,
                              &err),
                  0)
            << err;
        std::vector<nlohmann::json> lines;
        std::istringstream in(read(trace));
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    static bool Wrote(const std::vector<nlohmann::json>& lines, const std::string& key) {
        for (const auto& j : lines)
            if (j["kind"] == "pref" && j.value("key", "") == key) return true;
        return false;
    }
};

TEST_F(BedtimeRun, AStoredPlayTimeBringsTheNightAndTheGoodNightScreen) {
    write("preferences.json", PreferenceFile({{"GlobalSettings.PlayTimeMinutes", "10"}}));
    // Ten minutes of play are 600 seconds; the run goes on for 61 more to leave room for the
    // screen.
    const auto lines = Run("--seconds 661");
    // No trace time is negative, so a missing event fails the comparison below.
    double reached = -1;
    bool screen = false;
    for (const auto& j : lines) {
        if (j["kind"] == "analytics" && j["name"] == "Bedtime_Reached") reached = j["t"].get<double>();
        if (j["kind"] == "object" && j["op"] == "create" && j["path"] == "GoodNight") screen = true;
    }
    // 10 × 60 seconds, which at five frames a second falls exactly on frame 3000.
    EXPECT_DOUBLE_EQ(reached, 600.0);
    EXPECT_TRUE(screen);
    // The same preference that the next test stores by hand.
    EXPECT_TRUE(Wrote(lines, "GlobalSettings.GoodNightAt"));
}

TEST_F(BedtimeRun, AStartTenMinutesAfterTheGoodNightOpensOnIt) {
    // Headless runs start at midnight on the first of January 2026.
    write("preferences.json", PreferenceFile({{"GlobalSettings.PlayTimeMinutes", "10"},
                                              {"GlobalSettings.GoodNightAt", "2025-12-31T23:50:00Z"}}));
    // One second is five frames, far short of the ten minutes of play, so the screen can only come
    // from the stored time.
    const auto lines = Run("--seconds 1");
    bool screen = false;
    for (const auto& j : lines)
        if (j["kind"] == "object" && j["op"] == "create" && j["path"] == "GoodNight") screen = true;
    EXPECT_TRUE(screen);
}

}  // namespace
