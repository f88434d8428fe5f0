/*
 * Checks which addresses is_openable_url accepts, and that RecordingSystemCalls keeps requests in
 * memory for tests to inspect. The URL table runs as one parameterised test per entry; the
 * recording tests make calls and then compare the stored lists, counters and observer notices.
 */
#include "engine/platform/system_calls.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

struct UrlCase {
    std::string url;
    bool openable;
};

class OpenableUrlTest : public ::testing::TestWithParam<UrlCase> {};

TEST_P(OpenableUrlTest, OnlyWebAndMailAddressesInPlainAscii) {
    EXPECT_EQ(is_openable_url(GetParam().url), GetParam().openable) << "url: \"" << GetParam().url << "\"";
}

INSTANTIATE_TEST_SUITE_P(
    Urls, OpenableUrlTest,
    ::testing::Values(
        UrlCase{"https://play.google.com/store/apps/details?id=org.tapland&hl=pl", true},
        UrlCase{"http://example.com", true}, UrlCase{"HTTPS://Example.com/Path#frag", true},
        UrlCase{"mailto:help@example.com?subject=Tapland", true}, UrlCase{"", false},
        UrlCase{"https://", false}, UrlCase{"https:///path", false}, UrlCase{"https://?q", false},
        UrlCase{"https:example.com", false}, UrlCase{"mailto:", false}, UrlCase{"file:///etc/passwd", false},
        UrlCase{"javascript:alert(1)", false}, UrlCase{"market://details?id=org.tapland", false},
        UrlCase{"--help", false}, UrlCase{" https://example.com", false},
        UrlCase{"https://exa mple.com", false}, UrlCase{"https://example.com/\n", false},
        UrlCase{"https://example.com/\t", false}, UrlCase{"https://example.com/\x7f", false},
        UrlCase{"https://ex\xc3\xa4mple.com", false}, UrlCase{std::string("https://a.com\0x", 15), false}));

TEST(RecordingSystemCallsTest, RecordsUrlsAndQuitsAndTellsTheObserver) {
    RecordingSystemCalls system("1.2.3", "org.example.app", "00112233445566778899aabbccddeeff");
    std::vector<std::string> seen;
    system.set_observer([&](std::string_view kind, std::string_view value) {
        seen.push_back(std::string(kind) + "=" + std::string(value));
    });
    EXPECT_TRUE(system.open_url("https://example.com"));
    // From here open_url reports failure. The address is still added to opened_urls(), but the
    // observer is not told, which is why seen holds one url entry and the list holds two.
    system.set_open_url_result(false);
    EXPECT_FALSE(system.open_url("mailto:a@b.c"));
    EXPECT_FALSE(system.quit_requested());
    system.quit();
    // Quitting only counts and notifies, so a second call is recorded like the first; the observer
    // gets an empty value both times.
    system.quit();
    EXPECT_EQ(system.opened_urls(), (std::vector<std::string>{"https://example.com", "mailto:a@b.c"}));
    EXPECT_EQ(system.quit_count(), 2);
    EXPECT_TRUE(system.quit_requested());
    EXPECT_EQ(seen, (std::vector<std::string>{"url=https://example.com", "quit=", "quit="}));
    EXPECT_EQ(system.app_version(), "1.2.3");
    EXPECT_EQ(system.package_id(), "org.example.app");
    EXPECT_EQ(system.device_id(), "00112233445566778899aabbccddeeff");
}

TEST(RecordingSystemCallsTest, ScreenSleepStartsAtTheSystemSetting) {
    RecordingSystemCalls system;
    // A store built without arguments reports system_sleep until a test sets another timeout.
    EXPECT_EQ(system.screen_sleep_timeout(), system_sleep);
    system.set_screen_sleep_timeout(never_sleep);
    EXPECT_EQ(system.screen_sleep_timeout(), never_sleep);
}

}  // namespace
}  // namespace engine
