/*
 * Exercises the desktop system calls: opening URLs, quitting, app details, screen sleep and the
 * stored device id. Most tests take an instance from make(), whose launcher records URLs instead
 * of starting a program, then look at launched, the observer's calls and the recorded log. Device
 * id tests share the data folder below temp, so separate instances stand for separate runs of one
 * installation.
 */
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/platform/process.h"
#include "engine/platform/system_calls.h"

#include "log_recorder.h"
#include "temp_folder.h"

namespace engine {
namespace {

using tapland::platform_testing::LogRecorder;
using tapland::platform_testing::TempFolder;

class DesktopSystemCallsTest : public ::testing::Test {
protected:
    // Turns the echo off; the tests read messages through rec.
    DesktopSystemCallsTest() { log.set_echo(std::nullopt); }

    DesktopSystemCalls make(UrlLauncher launcher = {}) {
        if (!launcher) {
            launcher = [this](const std::string& url) {
                launched.push_back(url);
                return launch_failure;
            };
        }
        return DesktopSystemCalls(temp / "data", log, "2.0.1", "org.tapland.app", std::move(launcher));
    }

    TempFolder temp;
    Log log;
    // Attaches to log, so it has to be declared after it.
    LogRecorder rec{log};
    std::vector<std::string> launched;
    std::string launch_failure;
};

TEST_F(DesktopSystemCallsTest, OpensAcceptedUrlsVerbatimAndTellsTheObserver) {
    DesktopSystemCalls system = make();
    std::vector<std::string> seen;
    system.set_observer([&](std::string_view kind, std::string_view value) {
        seen.push_back(std::string(kind) + "=" + std::string(value));
    });
    // The characters a shell would act on must reach the launcher unchanged, in one string.
    const std::string url = "https://example.com/?a=1&b=$(reboot);x";
    EXPECT_TRUE(system.open_url(url));
    EXPECT_EQ(launched, std::vector<std::string>{url});
    EXPECT_EQ(seen, std::vector<std::string>{"url=" + url});
    EXPECT_TRUE(rec.entries().empty());
}

TEST_F(DesktopSystemCallsTest, RefusedUrlsNeverReachTheLauncher) {
    DesktopSystemCalls system = make();
    // One case each for a scheme that is not accepted, a line break inside the URL, a leading dash
    // that a command could take for an option, and empty text.
    for (const char* url : {"file:///etc/passwd", "https://a.com/\nrm", "-x", ""}) {
        EXPECT_FALSE(system.open_url(url)) << url;
    }
    EXPECT_TRUE(launched.empty());
    EXPECT_EQ(rec.count(LogLevel::Warning), 4);
    // The refused URL with the line break must not split its log message in two.
    for (const auto& e : rec.entries()) EXPECT_EQ(e.message.find('\n'), std::string::npos) << e.message;
}

TEST_F(DesktopSystemCallsTest, LauncherFailureIsAnErrorAndNothingIsReportedOpened) {
    launch_failure = "xdg-open: No such file or directory";
    DesktopSystemCalls system = make();
    int observed = 0;
    system.set_observer([&](std::string_view, std::string_view) { ++observed; });
    EXPECT_FALSE(system.open_url("mailto:help@example.com"));
    ASSERT_EQ(rec.count(LogLevel::Error), 1);
    EXPECT_NE(rec.entries()[0].message.find("xdg-open"), std::string::npos);
    // The observer hears of a URL only after a successful launch.
    EXPECT_EQ(observed, 0);
}

TEST_F(DesktopSystemCallsTest, MissingOpenerProgramIsALoggedError) {
    // Nothing can be found on an empty PATH, so no browser can start whatever the machine has.
    const char* old = std::getenv("PATH");
    // The text is copied because setenv may invalidate the pointer that getenv returned.
    std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
    ASSERT_EQ(::setenv("PATH", temp.path().c_str(), 1), 0);
    // No launcher is passed, so this instance uses the default one, which looks for a real
    // program.
    DesktopSystemCalls system(temp / "data", log, "2.0.1", "org.tapland.app");
    bool opened = system.open_url("https://example.com");
    // PATH is restored before the checks, since a failing ASSERT leaves the test and would pass
    // the changed PATH on to later tests.
    if (saved)
        ::setenv("PATH", saved->c_str(), 1);
    else
        ::unsetenv("PATH");
    EXPECT_FALSE(opened);
    ASSERT_EQ(rec.count(LogLevel::Error), 1);
    EXPECT_NE(rec.entries()[0].message.find("xdg-open"), std::string::npos) << rec.entries()[0].message;
}

TEST_F(DesktopSystemCallsTest, QuitRaisesTheFlagAndTellsTheObserver) {
    DesktopSystemCalls system = make();
    std::vector<std::string> seen;
    system.set_observer([&](std::string_view kind, std::string_view) { seen.emplace_back(kind); });
    EXPECT_FALSE(system.quit_requested());
    system.quit();
    EXPECT_TRUE(system.quit_requested());
    EXPECT_EQ(seen, std::vector<std::string>{"quit"});
}

TEST_F(DesktopSystemCallsTest, VersionPackageAndScreenSleep) {
    DesktopSystemCalls system = make();
    EXPECT_EQ(system.app_version(), "2.0.1");
    EXPECT_EQ(system.package_id(), "org.tapland.app");
    EXPECT_EQ(system.screen_sleep_timeout(), system_sleep);
    system.set_screen_sleep_timeout(never_sleep);
    EXPECT_EQ(system.screen_sleep_timeout(), never_sleep);
}

// An empty text passes as well, so callers check the length separately.
bool is_lower_hex(const std::string& id) {
    return id.find_first_not_of("0123456789abcdef") == std::string::npos;
}

TEST_F(DesktopSystemCallsTest, DeviceIdIsMadeOnceAndKeptAcrossInstances) {
    std::string first = make().device_id();
    EXPECT_EQ(first.size(), 32u);
    EXPECT_TRUE(is_lower_hex(first)) << first;
    // The file holds the id and a line break, which must not become part of the id when it is read
    // back.
    EXPECT_EQ(temp.read("data/device-id"), first + "\n");
    DesktopSystemCalls later = make();
    // A new instance on the same folder has to read the stored id and not make another.
    EXPECT_EQ(later.device_id(), first);
    EXPECT_EQ(later.device_id(), first);
    EXPECT_TRUE(rec.entries().empty());
}

TEST_F(DesktopSystemCallsTest, InstallationsGetDifferentIds) {
    TempFolder other;
    std::string mine = make().device_id();
    // A second data folder plays the other installation; everything else is the same.
    std::string theirs =
        DesktopSystemCalls(other.path(), log, "2.0.1", "org.tapland.app", launch_url_opener).device_id();
    EXPECT_NE(mine, theirs);
}

TEST_F(DesktopSystemCallsTest, DamagedIdFileIsReplaced) {
    // In turn: no hex digits at all, upper-case digits, 16 digits instead of 32, and an empty
    // file. Each is the wrong length or alphabet, so a new id must replace it on disk too.
    for (const char* damaged : {"not an id", "0123456789ABCDEF0123456789ABCDEF", "0123456789abcdef", ""}) {
        temp.write("data/device-id", damaged);
        std::string id = make().device_id();
        EXPECT_EQ(id.size(), 32u) << damaged;
        EXPECT_TRUE(is_lower_hex(id)) << damaged;
        EXPECT_EQ(temp.read("data/device-id"), id + "\n") << damaged;
    }
}

TEST_F(DesktopSystemCallsTest, UnwritableDataFolderStillGivesAStableIdForTheRun) {
    // A plain file in the folder's place makes writing fail even for a user whom permissions do
    // not stop.
    temp.write("blocker", "a file where the data folder should be");
    DesktopSystemCalls system(temp / "blocker", log, "2.0.1", "org.tapland.app", launch_url_opener);
    std::string id = system.device_id();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(system.device_id(), id);
    // Two calls but one error: the second returns the id held in memory without trying to save
    // again.
    EXPECT_EQ(rec.count(LogLevel::Error), 1);
}

}  // namespace
}  // namespace engine
