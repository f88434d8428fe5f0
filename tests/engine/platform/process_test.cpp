#include "engine/platform/process.h"

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include "temp_folder.h"

namespace engine {
namespace {

using tapland::platform_testing::TempFolder;

TEST(ProcessTest, ArgumentsReachTheProgramUntouchedByAnyShell) {
    TempFolder temp;
    // The helper writes its first argument next to itself.
    temp.write("bin/print-arg", "#!/bin/sh\nprintf '%s' \"$1\" > \"$(dirname \"$0\")/../arg.txt\"\n");
    ::chmod((temp / "bin/print-arg").c_str(), 0755);
    const std::string tricky = "https://a.com/?x=1&y=$(touch pwned);z `id` 'q' \"w\"";
    SpawnResult spawned = spawn_process({(temp / "bin/print-arg").string(), tricky});
    ASSERT_GT(spawned.pid, 0) << spawned.error;
    int status = 0;
    ASSERT_EQ(::waitpid(spawned.pid, &status, 0), spawned.pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(temp.read("arg.txt"), tricky);
    EXPECT_FALSE(std::filesystem::exists(temp / "pwned"));
}

TEST(ProcessTest, MissingProgramIsReportedNotStarted) {
    SpawnResult spawned = spawn_process({"tapland-no-such-program-here"});
    EXPECT_EQ(spawned.pid, -1);
    EXPECT_NE(spawned.error.find("tapland-no-such-program-here"), std::string::npos);
    EXPECT_EQ(spawn_process({}).pid, -1);
}

}  // namespace
}  // namespace engine
