// One copy of the game per data folder.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/platform/data_folder_lock.h"

#include "app/headless_fixture.h"

namespace app_test {
namespace {

using engine::DataFolderLock;

class DataFolderOwner : public HeadlessRun {};

TEST_F(DataFolderOwner, ASecondProcessFindsTheFolderTakenUntilTheFirstEnds) {
    // `ready` carries the child's result to the parent, `done` the parent's permission to finish.
    // In each pair, index 0 is read and 1 is written.
    int ready[2], done[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(done), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Taken after the fork, so the child process is the holder, not the parent.
        DataFolderLock held(dir_);
        char c = held.outcome() == DataFolderLock::Outcome::Held ? 'y' : 'n';
        // _exit runs no destructors, neither the lock's nor the test framework's. The folder is
        // therefore given up by the end of the process alone, which the parent checks below.
        if (::write(ready[1], &c, 1) != 1) ::_exit(2);
        // Holds the folder until the parent has looked.
        if (::read(done[0], &c, 1) < 0) ::_exit(2);
        ::_exit(0);
    }
    char c = 0;
    // Blocks until the child has tried the lock; looking earlier could find the folder still free.
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    EXPECT_EQ(c, 'y');
    EXPECT_EQ(DataFolderLock(dir_).outcome(), DataFolderLock::Outcome::HeldByAnother);
    ASSERT_EQ(::write(done[1], "x", 1), 1);
    // The child must be over before the folder is tried again, or it could still be held.
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(DataFolderLock(dir_).outcome(), DataFolderLock::Outcome::Held) << "given up with the process";
    for (int fd : {ready[0], ready[1], done[0], done[1]}) ::close(fd);

    // A folder that cannot be locked is told apart from one in use, and carries an error text.
    const DataFolderLock missing(dir_ / "no such folder");
    EXPECT_EQ(missing.outcome(), DataFolderLock::Outcome::Unavailable);
    EXPECT_FALSE(missing.error().empty());
}

TEST_F(DataFolderOwner, ASecondCopyOfTheGameSaysSoAndClosesWithoutTouchingTheSettings) {
    const fs::path data = dir_ / "data";
    // A first run creates the preferences that the later comparisons start from.
    ASSERT_EQ(run_tapland("--headless --scene SceneSelector --frames 2 --data-dir " + data.string()), 0);
    const std::string before = read(data / "preferences.json");
    ASSERT_FALSE(before.empty());
    {
        // This test process stands for the copy that is open.
        const DataFolderLock first(data);
        ASSERT_EQ(first.outcome(), DataFolderLock::Outcome::Held);
        std::string err;
        EXPECT_EQ(
            run_tapland("--headless --scene SceneSelector --frames 2 --data-dir " + data.string(), &err), 1);
        EXPECT_NE(err.find("Tapland is already open"), std::string::npos) << err;
        EXPECT_NE(err.find(data.string()), std::string::npos) << err;
        // Each counted run changes this file, so equal bytes show that the refusal came before the
        // counting.
        EXPECT_EQ(read(data / "preferences.json"), before) << "the run was not counted";
    }
    // The lock ended with the block above, so this run gets the folder.
    EXPECT_EQ(run_tapland("--headless --scene SceneSelector --frames 2 --data-dir " + data.string()), 0);
    EXPECT_NE(read(data / "preferences.json"), before) << "counted once the folder is free";
}

}  // namespace
}  // namespace app_test
