/*
 * Pins down how whole files are replaced and read back, with a fresh temporary folder for each
 * test. A write either swaps in the full new content or returns a reason. A read reports through a
 * status, the contents and an error text, and the status separates a missing file from one that is
 * there but can't be read.
 */
#include "engine/base/file_io.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/platform/temp_folder.h"

namespace engine {
namespace {

using tapland::platform_testing::TempFolder;

TEST(FileIoTest, AtomicWriteReplacesTheWholeFileAndLeavesNoTemporary) {
    TempFolder temp;
    temp.write("f.txt", "a much longer old text than the new one");
    Result<void> written = write_file_atomically(temp / "f.txt", "new");
    ASSERT_TRUE(written.ok()) << written.error();
    EXPECT_EQ(temp.read("f.txt"), "new");
    // Counts the folder's entries: a temporary left beside f.txt would make it 2.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.path()), {}), 1);
}

TEST(FileIoTest, AtomicWriteIntoAFolderThatCannotExistFailsWithAReason) {
    TempFolder temp;
    // A regular file stands where the path needs a folder, so the write has to fail and leave that
    // file as it was.
    temp.write("blocker", "x");
    Result<void> written = write_file_atomically(temp / "blocker" / "f.txt", "new");
    ASSERT_FALSE(written.ok());
    EXPECT_NE(written.error().find("blocker"), std::string::npos) << written.error();
    EXPECT_EQ(temp.read("blocker"), "x");
}

TEST(FileIoTest, ReadTellsAbsentFromUnreadable) {
    TempFolder temp;
    // The length is given because a plain literal would end at the zero byte and hide a read that
    // stops there.
    temp.write("f.bin", std::string("a\0b", 3));
    temp.write("folder/x", "");
    EXPECT_EQ(read_file(temp / "f.bin").contents, std::string("a\0b", 3));
    EXPECT_EQ(read_file(temp / "f.bin").status, FileReadResult::Status::Ok);
    EXPECT_EQ(read_file(temp / "none").status, FileReadResult::Status::Absent);
    // A path that runs through a regular file can't exist, so it counts as absent, not as failed.
    EXPECT_EQ(read_file(temp / "f.bin" / "under a file").status, FileReadResult::Status::Absent);
    FileReadResult folder = read_file(temp / "folder");
    EXPECT_EQ(folder.status, FileReadResult::Status::Failed);
    EXPECT_FALSE(folder.error.empty());
}

TEST(FileIoTest, ReadRefusesWhatIsNotARegularFileWithoutWaiting) {
    TempFolder temp;
    ASSERT_EQ(::mkfifo((temp / "pipe").c_str(), 0600), 0);
    // With no writer on the other end, a blocking open would wait for ever.
    FileReadResult pipe = read_file(temp / "pipe");
    EXPECT_EQ(pipe.status, FileReadResult::Status::Failed);
    EXPECT_EQ(pipe.error, "not a regular file");
    // This device has no end, so it must be refused by its kind before any content is kept.
    FileReadResult zero = read_file("/dev/zero");
    EXPECT_EQ(zero.status, FileReadResult::Status::Failed);
    EXPECT_EQ(zero.error, "not a regular file");
    EXPECT_TRUE(zero.contents.empty());
}

TEST(FileIoTest, ReadRefusesAFileOverItsCap) {
    TempFolder temp;
    temp.write("f.txt", "12345");
    // The cap is inclusive: 5 bytes pass a cap of 5 and fail a cap of 4, with no partial contents
    // handed back.
    EXPECT_EQ(read_file(temp / "f.txt", 5).contents, "12345");
    FileReadResult over = read_file(temp / "f.txt", 4);
    EXPECT_EQ(over.status, FileReadResult::Status::Failed);
    EXPECT_EQ(over.error, "larger than 4 bytes");
    EXPECT_TRUE(over.contents.empty());
}

}  // namespace
}  // namespace engine
