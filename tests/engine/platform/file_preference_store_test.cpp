/*
 * Exercises the file-backed preference store on real files in a temporary folder while a recorder
 * collects what it logs. Many tests write through one store and open another on the same path,
 * because the first could answer from memory and only a new one shows what reached the disk. The
 * rest give the store files it cannot use: these are moved to a ".corrupt" name, sound entries are
 * carried over, and a warning names the problem. Leftovers of unfinished saves and entries set
 * aside on request are covered as well.
 */
#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include "engine/base/log.h"
#include "engine/platform/preference_store.h"

#include "log_recorder.h"
#include "temp_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using tapland::platform_testing::LogRecorder;
using tapland::platform_testing::TempFolder;

class FilePreferenceStoreTest : public ::testing::Test {
protected:
    // Clears the log's echo; entries still reach the recorder, which is where the tests look.
    FilePreferenceStoreTest() { log.set_echo(std::nullopt); }

    std::vector<std::string> folder_listing() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(temp.path()))
            names.push_back(entry.path().filename());
        // directory_iterator gives names in no defined order, so they are sorted before being
        // compared with a fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Order matters in these members: rec is built on log, and file on temp.
    TempFolder temp;
    Log log;
    LogRecorder rec{log};
    fs::path file = temp / "prefs.json";
};

TEST_F(FilePreferenceStoreTest, AbsentFileIsAnEmptyStoreWithoutAWordOrAFile) {
    FilePreferenceStore store(file, log);
    EXPECT_TRUE(store.keys().empty());
    EXPECT_TRUE(rec.entries().empty());
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(FilePreferenceStoreTest, ValuesAndRemovalsSurviveANewInstance) {
    {
        FilePreferenceStore store(file, log);
        // To the store keys and values are plain text: padding signs, accented letters, quotes and
        // a line break must all come back unchanged.
        store.set("R2xvYmFsU2V0dGluZ3MuU291bmRPbg==", "VHJ1ZQ==");
        store.set("gone", "soon");
        store.set("text", "zażółć \"quoted\"\n");
        store.remove("gone");
        EXPECT_EQ(store.get("text"), "zażółć \"quoted\"\n");
    }
    FilePreferenceStore again(file, log);
    EXPECT_EQ(again.keys(), (std::vector<std::string>{"R2xvYmFsU2V0dGluZ3MuU291bmRPbg==", "text"}));
    EXPECT_EQ(again.get("R2xvYmFsU2V0dGluZ3MuU291bmRPbg=="), "VHJ1ZQ==");
    EXPECT_EQ(again.get("text"), "zażółć \"quoted\"\n");
    EXPECT_FALSE(again.has("gone"));
    EXPECT_TRUE(rec.entries().empty());
}

TEST_F(FilePreferenceStoreTest, FileIsAJsonObjectOfTextAndNoTemporaryFileIsLeft) {
    FilePreferenceStore store(file, log);
    store.set("a", "1");
    store.set("b", "2");
    auto json = nlohmann::json::parse(temp.read("prefs.json"));
    EXPECT_EQ(json, (nlohmann::json{{"a", "1"}, {"b", "2"}}));
    // Beside it only the generation before the last save.
    EXPECT_EQ(folder_listing(), (std::vector<std::string>{"prefs.json", "prefs.json.last"}));
    // The first set had no earlier file to keep. The second kept {"a": "1"} under this name before
    // the file with both entries took its place.
    EXPECT_EQ(nlohmann::json::parse(temp.read("prefs.json.last")), (nlohmann::json{{"a", "1"}}));
}

TEST_F(FilePreferenceStoreTest, CreatesMissingFolders) {
    fs::path nested = temp / "data" / "deeper" / "prefs.json";
    FilePreferenceStore store(nested, log);
    store.set("k", "v");
    // Read through a new instance, since store itself could answer from memory even if the two
    // folders had not been made.
    EXPECT_EQ(FilePreferenceStore(nested, log).get("k"), "v");
    EXPECT_TRUE(rec.entries().empty());
}

TEST_F(FilePreferenceStoreTest, WriteObserverSeesOnlyWritesThatReachedTheDisk) {
    std::vector<std::pair<std::string, std::string>> writes;
    // A regular file in a folder's place makes the save fail even for root, whom permission bits
    // would not stop.
    temp.write("blocker", "a file where a folder should be");
    FilePreferenceStore good(file, log);
    FilePreferenceStore bad(temp / "blocker" / "prefs.json", log);
    auto observe = [&](const std::string& k, const std::string& v) { writes.emplace_back(k, v); };
    good.set_write_observer(observe);
    bad.set_write_observer(observe);
    good.set("saved", "yes");
    bad.set("unsaved", "no");
    good.remove("saved");
    // One entry from three calls: the set on bad never reached the disk, and a removal is not
    // reported as a write.
    EXPECT_EQ(writes, (std::vector<std::pair<std::string, std::string>>{{"saved", "yes"}}));
}

TEST_F(FilePreferenceStoreTest, UnwritableFolderLogsAnErrorAndKeepsTheValueInMemory) {
    temp.write("blocker", "a file where a folder should be");
    fs::path unwritable = temp / "blocker" / "prefs.json";
    FilePreferenceStore store(unwritable, log);
    EXPECT_NO_THROW(store.set("k", "v"));
    EXPECT_EQ(store.get("k"), "v");
    // One failed save gives one error, and the message names the path that could not be written.
    ASSERT_EQ(rec.count(LogLevel::Error), 1);
    EXPECT_NE(rec.entries().back().message.find(unwritable.string()), std::string::npos);
    EXPECT_EQ(temp.read("blocker"), "a file where a folder should be");
}

TEST_F(FilePreferenceStoreTest, TextThatIsNotUtf8IsRefusedWithAnError) {
    FilePreferenceStore store(file, log);
    store.set("ok", "1");
    // The bytes 0xff and 0xfe occur nowhere in UTF-8. The key below, 0xc3, opens a two-byte
    // sequence that never gets its second byte.
    store.set("bad", "\xff\xfe");
    store.set("\xc3", "bad key");
    EXPECT_EQ(store.keys(), std::vector<std::string>{"ok"});
    // One error for the bad value and one for the bad key. Neither entry stays in memory or
    // reaches the file.
    EXPECT_EQ(rec.count(LogLevel::Error), 2);
    EXPECT_EQ(FilePreferenceStore(file, log).keys(), std::vector<std::string>{"ok"});
}

// One unusable or partly usable file: its bytes, the keys that survive it and the words the
// warning must contain. The name becomes the test's suffix, so it may hold only letters, digits
// and underscores.
struct CorruptCase {
    const char* name;
    std::string contents;
    std::vector<std::string> kept_keys;
    const char* problem;
};

class CorruptPreferenceFileTest : public FilePreferenceStoreTest,
                                  public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(CorruptPreferenceFileTest, StartsFromTheSoundEntriesWarnsOnceAndKeepsTheBadFile) {
    const CorruptCase& c = GetParam();
    temp.write("prefs.json", c.contents);
    FilePreferenceStore store(file, log);
    EXPECT_EQ(store.keys(), c.kept_keys);
    // An ASSERT, because entry 0 is read next.
    ASSERT_EQ(rec.entries().size(), 1u);
    const LogEntry& warning = rec.entries()[0];
    EXPECT_EQ(warning.level, LogLevel::Warning);
    EXPECT_NE(warning.message.find(file.string()), std::string::npos) << warning.message;
    EXPECT_NE(warning.message.find(c.problem), std::string::npos) << warning.message;
    EXPECT_EQ(temp.read("prefs.json.corrupt"), c.contents);
    // A second opening gives the same keys. The count of 1 at the end of the test shows that it
    // did so without another warning, so the bad file is dealt with once.
    EXPECT_EQ(FilePreferenceStore(file, log).keys(), c.kept_keys);

    // The next write starts a sound file and leaves the kept copy alone.
    store.set("new", "1");
    EXPECT_TRUE(FilePreferenceStore(file, log).has("new"));
    EXPECT_EQ(temp.read("prefs.json.corrupt"), c.contents);
    EXPECT_EQ(rec.entries().size(), 1u);
}

// An empty file is damage and gets a warning, unlike an absent one, which is silent. In Truncated
// the text stops inside the value of "b", and the complete "a" is lost with it because the text
// does not parse as a whole. MixedValues does parse: "n" (a number) and "o" (an object) are the
// two values that are not text, and "a" and "z" are kept.
INSTANTIATE_TEST_SUITE_P(
    Files, CorruptPreferenceFileTest,
    ::testing::Values(CorruptCase{"Garbage", "\x01\x02 not json {", {}, "not valid JSON"},
                      CorruptCase{"Empty", "", {}, "not valid JSON"},
                      CorruptCase{"Truncated", "{\"a\": \"1\", \"b\": \"2", {}, "not valid JSON"},
                      CorruptCase{"Array", "[\"a\", \"b\"]", {}, "array"},
                      CorruptCase{"String", "\"text\"", {}, "string"},
                      CorruptCase{"MixedValues",
                                  R"({"a": "1", "n": 5, "o": {}, "z": "26"})",
                                  {"a", "z"},
                                  "2 value(s) that are not text"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FilePreferenceStoreTest, EarlierCorruptCopiesAreNeverOverwritten) {
    // The plain ".corrupt" name is taken, so the new copy must go to the next free one,
    // ".corrupt.1", and the warning must name that file.
    temp.write("prefs.json.corrupt", "first incident");
    temp.write("prefs.json", "second incident");
    FilePreferenceStore store(file, log);
    EXPECT_EQ(temp.read("prefs.json.corrupt"), "first incident");
    EXPECT_EQ(temp.read("prefs.json.corrupt.1"), "second incident");
    EXPECT_NE(rec.entries().at(0).message.find("prefs.json.corrupt.1"), std::string::npos);
}

TEST_F(FilePreferenceStoreTest, OnlyARegularFileOfSaneSizeOrShapeIsRead) {
    // Each used to block the start or eat the memory; now each is refused at once.
    struct Case {
        const char* name;
        const char* problem;
    };
    // The limit of 16777216 bytes is 16 MiB. "too large" writes 50 << 20 = 52428800 bytes and
    // fails on size. "brackets" writes 1 << 20 = 1048576 bytes, which is within the limit, and
    // fails because it starts as an array. "deep" is small and starts as an object, so it gets as
    // far as the nesting check with its 100,000 levels.
    const Case cases[] = {{"fifo", "not a regular file"},
                          {"too large", "larger than 16777216 bytes"},
                          {"brackets", "array instead of an object"},
                          {"deep", "nests deeper than 64 levels"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so that a ".corrupt" copy from the case before cannot
        // satisfy the check at the end.
        TempFolder folder;
        const fs::path prefs = folder / "prefs.json";
        if (std::string_view(c.name) == "fifo") {
            ASSERT_EQ(::mkfifo(prefs.c_str(), 0600), 0);
        } else if (std::string_view(c.name) == "too large") {
            folder.write("prefs.json", std::string(50 << 20, '['));  // 50 MB of '['
        } else if (std::string_view(c.name) == "brackets") {
            folder.write("prefs.json", std::string(1 << 20, '['));
        } else {
            folder.write("prefs.json",
                         "{\"a\": " + std::string(100'000, '[') + std::string(100'000, ']') + "}");
        }
        // The recorder is shared by the cases, so each one counts from where the last stopped.
        const std::size_t warnings = rec.entries().size();
        FilePreferenceStore store(prefs, log);
        EXPECT_TRUE(store.keys().empty());
        ASSERT_EQ(rec.entries().size(), warnings + 1);
        EXPECT_NE(rec.entries().back().message.find(c.problem), std::string::npos)
            << rec.entries().back().message;
        EXPECT_TRUE(fs::exists(folder / "prefs.json.corrupt")) << "kept aside like any unusable file";
    }
    // A device is no file to move or write over: it is refused and left alone.
    FilePreferenceStore zero("/dev/zero", log);
    EXPECT_TRUE(zero.keys().empty());
    EXPECT_NE(rec.entries().back().message.find("not a regular file"), std::string::npos);
    EXPECT_NE(rec.entries().back().message.find("will not be overwritten"), std::string::npos);
    zero.set("k", "v");
    // With the path refused at load, a later save is an error too and does not replace what is
    // there.
    EXPECT_EQ(rec.entries().back().level, LogLevel::Error);
    // Still a device: a save that renamed a new file into place would have left a regular file
    // here.
    EXPECT_TRUE(fs::is_character_file("/dev/zero"));
}

TEST_F(FilePreferenceStoreTest, UnfinishedSavesOfAnEarlierRunAreRemovedAtStart) {
    temp.write("prefs.json", R"({"k": "v"})");
    // What a save killed between writing and renaming leaves, and names that only look alike.
    for (const char* name : {"prefs.json.tmp.a1B2c3", "prefs.json.tmp.ZZZZZZ"}) temp.write(name, "{\"half");
    // An unfinished save is the store's own file name, ".tmp." and six characters. "toolong" has
    // seven, and "other.json" belongs to a different file, so both must stay.
    for (const char* name : {"prefs.json.tmp.toolong", "other.json.tmp.a1B2c3", "prefs.json.corrupt"})
        temp.write(name, "keep");
    FilePreferenceStore store(file, log);
    EXPECT_EQ(store.get("k"), "v");
    EXPECT_EQ(folder_listing(), (std::vector<std::string>{"other.json.tmp.a1B2c3", "prefs.json",
                                                          "prefs.json.corrupt", "prefs.json.tmp.toolong"}));
    // The two removals share one entry, and the ".corrupt" file already lying there causes no
    // message.
    ASSERT_EQ(rec.entries().size(), 1u);
    EXPECT_NE(rec.entries()[0].message.find("removed 2 unfinished save(s)"), std::string::npos);
}

TEST_F(FilePreferenceStoreTest, EntriesSetAsideGoTogetherIntoOneCopyAndLeaveTheStore) {
    temp.write("prefs.json.corrupt", "an earlier run's copy");
    FilePreferenceStore store(file, log);
    store.set("good", "1");
    store.set("bad1", "!!");
    store.set("bad2", "??");
    // The plain name holds an earlier run's copy, so this store opens ".corrupt.1" for its own.
    EXPECT_EQ(store.set_aside("bad1"), "kept in \"" + (temp / "prefs.json.corrupt.1").string() + "\"");
    // The second entry joins the copy this store has already started instead of opening
    // ".corrupt.2".
    EXPECT_NE(store.set_aside("bad2").find("prefs.json.corrupt.1"), std::string::npos);
    EXPECT_EQ(store.set_aside("absent"), "");
    EXPECT_EQ(nlohmann::json::parse(temp.read("prefs.json.corrupt.1")),
              (nlohmann::json{{"bad1", "!!"}, {"bad2", "??"}}));
    EXPECT_EQ(temp.read("prefs.json.corrupt"), "an earlier run's copy");
    // Both entries have left the file as well as the memory, so a later run does not meet them
    // again.
    EXPECT_EQ(FilePreferenceStore(file, log).keys(), std::vector<std::string>{"good"});
}

TEST_F(FilePreferenceStoreTest, TheFileKeepsItsLayoutOneEntryALine) {
    FilePreferenceStore store(file, log);
    store.set("b", "2");
    store.set("a", "\"1\"");
    // Keys are sorted, "a" before "b" although "b" was set first. Entries are indented by two
    // spaces, quotes are escaped and the text ends in a newline.
    EXPECT_EQ(temp.read("prefs.json"), "{\n  \"a\": \"\\\"1\\\"\",\n  \"b\": \"2\"\n}\n");
    store.remove("a");
    store.remove("b");
    EXPECT_EQ(temp.read("prefs.json"), "{}\n");
}

TEST_F(FilePreferenceStoreTest, UnreadableFileIsMovedAsideNotOverwritten) {
    // The folder is moved with its contents, which frees the path for the regular file that the
    // set below creates.
    fs::create_directories(file);  // a folder where the file should be cannot be read as one
    temp.write("prefs.json/inside", "user data");
    FilePreferenceStore store(file, log);
    EXPECT_EQ(rec.count(LogLevel::Warning), 1);
    store.set("k", "v");
    EXPECT_EQ(temp.read("prefs.json.corrupt/inside"), "user data");
    EXPECT_EQ(FilePreferenceStore(file, log).get("k"), "v");
}

}  // namespace
}  // namespace engine
