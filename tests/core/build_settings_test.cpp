/*
 * Checks how BuildSettings::Load reads a JSON file into static settings, first with the shipped
 * file and then with absent, malformed and partly wrong ones. The settings are shared by the whole
 * process, so the fixture resets them before and after each test. Load reports trouble through its
 * return value and the log, and the fixture gathers the logged messages into one string for the
 * tests to search.
 */
#include "core/build_settings.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/platform/system_calls.h"

#include "app/process_state.h"

#include "support/temp_folder.h"

namespace {

class BuildSettingsTest : public testing::Test {
protected:
    BuildSettingsTest() {
        BuildSettings::Reset();
        log_.set_echo(std::nullopt);
        // Messages pile up over a whole test, so a later search also sees what earlier loads
        // reported.
        log_.add_listener([this](const engine::LogEntry& e) { messages_ += e.message + "\n"; });
    }
    ~BuildSettingsTest() override {
        BuildSettings::Reset();
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path write(const std::string& text) {
        std::filesystem::create_directories(dir_);
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // Load opens the file. A second call replaces the earlier content.
        std::ofstream(dir_ / "build_settings.json") << text;
        return dir_ / "build_settings.json";
    }

    engine::Log log_;
    std::string messages_;
    tapland::testing::TempFolder temp_{"build-settings"};
    // Must stay below temp_, since members are initialised in the order they are declared.
    std::filesystem::path dir_ = temp_.path();
};

TEST_F(BuildSettingsTest, TheShippedFileGivesEveryAddressAndUnit) {
    ASSERT_TRUE(BuildSettings::Load(tapland::content_directory() / "build_settings.json", log_)) << messages_;
    for (const std::string* url : {&BuildSettings::DeveloperPageUrl, &BuildSettings::OurGamesFirstGamePageUrl,
                                   &BuildSettings::OurGamesSecondGamePageUrl})
        EXPECT_TRUE(engine::is_openable_url(*url)) << *url;
    // The prefix is no full address by itself, so it is tested with an application id appended.
    EXPECT_TRUE(engine::is_openable_url(BuildSettings::StorePageUrlPrefix + "org.tapland"));
    EXPECT_TRUE(engine::is_openable_url("mailto:" + BuildSettings::SupportMailAddress));
    EXPECT_FALSE(BuildSettings::AndroidBannerUnitId.empty());
    EXPECT_FALSE(BuildSettings::AndroidInterstitalUnitId.empty());
    EXPECT_TRUE(messages_.empty()) << messages_;
}

TEST_F(BuildSettingsTest, BadFilesAreReportedAndKeepWhatWasSound) {
    // Set beforehand to show that a failed load leaves earlier values alone.
    BuildSettings::DeveloperPageUrl = "https://example.org/dev";
    EXPECT_FALSE(BuildSettings::Load(dir_ / "absent.json", log_));
    EXPECT_NE(messages_.find("absent.json: no such file"), std::string::npos) << messages_;
    EXPECT_FALSE(BuildSettings::Load(write("{ not json"), log_));
    EXPECT_NE(messages_.find("not a JSON object"), std::string::npos) << messages_;
    EXPECT_EQ(BuildSettings::DeveloperPageUrl, "https://example.org/dev");

    // One bad value: the others are still read.
    EXPECT_FALSE(BuildSettings::Load(
        write(R"({"DeveloperPageUrl": 5, "SupportMailAddress": "help@example.org", "Extra": "x"})"), log_));
    // A false result does not mean that nothing changed: the number 5 is refused and the old
    // address stays, yet the mail address from the same file is taken over.
    EXPECT_EQ(BuildSettings::DeveloperPageUrl, "https://example.org/dev");
    EXPECT_EQ(BuildSettings::SupportMailAddress, "help@example.org");
    EXPECT_NE(messages_.find("\"DeveloperPageUrl\" must be text"), std::string::npos) << messages_;
    EXPECT_NE(messages_.find("unknown setting \"Extra\""), std::string::npos) << messages_;
}

}  // namespace
