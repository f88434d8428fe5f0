// The program's own answers before any game runs: help, version, and a window with nowhere to show.

#include <string>

#include <gtest/gtest.h>

#include "headless_fixture.h"

namespace {

using app_test::run_command;
using app_test::run_tapland;

TEST(WindowApp, WithoutADisplayItStopsAtOnceAndSaysWhy) {
    std::string err;
    // SDL's stand-in driver would open a window nobody sees.
    const int status = run_command("env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy " +
                                       std::string(TAPLAND_BINARY) + " --frames 600",
                                   &err);
    EXPECT_EQ(status, 1);
    EXPECT_NE(err.find("no display to open the window on"), std::string::npos) << err;
    EXPECT_NE(err.find("--headless"), std::string::npos) << err;
}

TEST(WindowApp, HelpGivesEveryOptionALineOfMeaningAndVersionTheVersion) {
    std::string out;
    ASSERT_EQ(run_tapland("--help", nullptr, &out), 0);
    for (const char* line :
         {"  --headless            no window", "  --scene NAME          start in this scene",
          "  --language NAME       the language", "  --version             show the version"})
        EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
    ASSERT_EQ(run_tapland("--version", nullptr, &out), 0);
    EXPECT_EQ(out, std::string("tapland ") + TAPLAND_VERSION + "\n");
}

}  // namespace
