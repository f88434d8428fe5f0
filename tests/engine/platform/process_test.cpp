/*
 * Starts real child processes through spawn_process and checks that arguments arrive byte for byte
 * and that a failed start comes back as an error. The first test has a small script save its
 * argument to a file, which is compared once the child has ended.
 */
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
    // Spaces, quotes, "&", ";", backticks and "$(...)" would each be split or expanded if the
    // command passed through a shell.
    const std::string tricky = "https://a.com/?x=1&y=$(touch pwned);z `id` 'q' \"w\"";
    Result<pid_t> spawned = spawn_process({(temp / "bin/print-arg").string(), tricky});
    ASSERT_TRUE(spawned.ok()) << spawned.error();
    ASSERT_GT(*spawned, 0);
    int status = 0;
    // Waiting reaps the child and ensures that the script has finished writing before arg.txt is
    // read.
    ASSERT_EQ(::waitpid(*spawned, &status, 0), *spawned);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(temp.read("arg.txt"), tricky);
    EXPECT_FALSE(std::filesystem::exists(temp / "pwned"));
}

TEST(ProcessTest, MissingProgramIsReportedNotStarted) {
    Result<pid_t> spawned = spawn_process({"tapland-no-such-program-here"});
    ASSERT_FALSE(spawned.ok());
    EXPECT_NE(spawned.error().find("tapland-no-such-program-here"), std::string::npos);
    // An empty argument list names no program and must be an error too.
    EXPECT_FALSE(spawn_process({}).ok());
}

}  // namespace
}  // namespace engine
