// The preference file against a second writer, damage, an unreadable file and odd entries.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/base/log.h"
#include "engine/platform/preference_store.h"

#include "log_recorder.h"
#include "temp_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using tapland::platform_testing::LogRecorder;
using tapland::platform_testing::TempFolder;

class PreferenceFileSafetyTest : public ::testing::Test {
protected:
    PreferenceFileSafetyTest() { log.set_echo(std::nullopt); }

    // A save puts a new file in place of the old one, so a changed inode number reveals a rewrite
    // even when the contents are the same. 0 stands for a file that cannot be examined.
    ino_t inode() const {
        struct stat info {};
        return ::stat(file.c_str(), &info) == 0 ? info.st_ino : 0;
    }
    // Looks through all recorded entries, so a match may come at any point and other messages do
    // not disturb it.
    bool logged(LogLevel level, const std::string& part) const {
        for (const LogEntry& e : rec.entries())
            if (e.level == level && e.message.find(part) != std::string::npos) return true;
        return false;
    }

    TempFolder temp;
    Log log;
    LogRecorder rec{log};
    fs::path file = temp / "prefs.json";
};

TEST_F(PreferenceFileSafetyTest, TwoStoresOnOneFileEachKeepTheOthersChanges) {
    temp.write("prefs.json", R"({"music": "True", "runs": "3", "old": "x"})");
    FilePreferenceStore first(file, log);
    // Both stores are opened before either writes, so each starts with the same old values in
    // memory and learns of the other's changes only through the file.
    FilePreferenceStore second(file, log);
    first.set("music", "False");
    second.set("runs", "4");
    second.remove("old");
    // first loaded "old" and never removed it. Were its whole memory written out here, "old" would
    // return and "runs" would fall back to "3"; a save therefore has to apply its own change to
    // what is on disk now.
    first.set("sound", "False");
    // Keys this build does not know are carried along too.
    second.set("GlobalSettings.PlayTimeMinutes", "20");
    const FilePreferenceStore after(file, log);
    EXPECT_EQ(after.get("music"), "False");
    EXPECT_EQ(after.get("runs"), "4");
    EXPECT_EQ(after.get("sound"), "False");
    EXPECT_EQ(after.get("GlobalSettings.PlayTimeMinutes"), "20");
    EXPECT_FALSE(after.has("old"));
    EXPECT_EQ(rec.count(LogLevel::Warning) + rec.count(LogLevel::Error), 0);
}

TEST_F(PreferenceFileSafetyTest, ASetThatChangesNothingLeavesTheFileAlone) {
    FilePreferenceStore store(file, log);
    std::vector<std::string> writes;
    store.set_write_observer([&](const std::string& k, const std::string&) { writes.push_back(k); });
    store.set("music", "True");
    const ino_t written = inode();
    // An inode of 0 would mean there is no file, and the comparisons below would say nothing.
    ASSERT_NE(written, 0u);
    store.set("music", "True");
    EXPECT_EQ(inode(), written) << "rewritten with the same value";
    // The observer runs for both sets, although the second one wrote nothing.
    EXPECT_EQ(writes.size(), 2u) << "the set itself still counts";
    store.set("music", "False");
    EXPECT_NE(inode(), written);
    // An empty value is still an entry: setting it on an absent key is a change and has to reach
    // the file.
    store.set("empty", "");
    EXPECT_TRUE(FilePreferenceStore(file, log).has("empty"));
}

// One way to spoil the saved text in place. A plain function pointer is enough, since the lambdas
// below capture nothing.
struct Damage {
    const char* name;
    void (*apply)(std::string& text);
};

class DamagedPreferenceFileTest : public PreferenceFileSafetyTest,
                                  public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedPreferenceFileTest, CostsAtMostTheLastChange) {
    {
        FilePreferenceStore store(file, log);
        // Three sets make three saves. Afterwards prefs.json holds three entries and the
        // generation before it holds "first" and "runs", which is what recovery can fall back on.
        store.set("first", "2024.grudnia.17");
        store.set("runs", "7");
        store.set("music", "False");  // the last change: lost with the damage
    }
    std::string text = temp.read("prefs.json");
    GetParam().apply(text);
    temp.write("prefs.json", text);
    // Counted after the first store is done, so that the single new entry expected below belongs
    // to the recovery.
    const std::size_t before = rec.entries().size();
    FilePreferenceStore store(file, log);
    EXPECT_EQ(store.get("first"), "2024.grudnia.17");
    EXPECT_EQ(store.get("runs"), "7");
    EXPECT_FALSE(store.has("music"));
    ASSERT_EQ(rec.entries().size(), before + 1);
    EXPECT_NE(rec.entries().back().message.find("last good copy"), std::string::npos)
        << rec.entries().back().message;
    EXPECT_EQ(temp.read("prefs.json.corrupt"), text) << "the damaged bytes are kept";
    // Recovery also writes the values back, so a further store finds them in the file itself.
    EXPECT_EQ(FilePreferenceStore(file, log).get("runs"), "7") << "and the values are on disk again";
}

// Each change makes the whole text invalid JSON. 0x20 turns the opening '{' (0x7b) into '['
// (0x5b), and 0x01 turns the first '"' (0x22) into '#' (0x23).
INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedPreferenceFileTest,
    ::testing::Values(Damage{"Truncated", [](std::string& t) { t.resize(t.size() / 2); }},
                      Damage{"FlippedBrace", [](std::string& t) { t[0] ^= 0x20; }},
                      Damage{"Emptied", [](std::string& t) { t.clear(); }},
                      Damage{"FlippedQuote", [](std::string& t) { t[t.find('"')] ^= 0x01; }}),
    [](const auto& info) { return std::string(info.param.name); });

// What a store makes of a file it may not read; empty when all is as it should be.
std::string unreadable_file_problems(const fs::path& file) {
    // Uses its own log and reports in text because it may run in a forked child, where a failed
    // EXPECT would not reach the parent's test result.
    Log log;
    log.set_echo(std::nullopt);
    LogRecorder rec(log);
    std::string problems;
    {
        FilePreferenceStore store(file, log);
        if (!store.keys().empty()) problems += "values were read; ";
        // The count is tested first, so back() is reached only when there is an entry.
        if (rec.count(LogLevel::Error) != 1 ||
            rec.entries().back().message.find("Permission denied") == std::string::npos)
            problems += "no error naming the reason at load; ";
        store.set("runs", "1");
        // A second refused save, which must stay silent: one error at load and one for "runs" make
        // the 2 expected below.
        store.set("music", "True");
        if (store.get("runs") != "1") problems += "the value is not kept for the run; ";
    }
    if (rec.count(LogLevel::Error) != 2)
        problems += "not one error at load and one at the first refused save; ";
    // With an error_code, exists() reports a failed lookup there instead of throwing.
    std::error_code ec;
    if (fs::exists(file.string() + ".corrupt", ec)) problems += "the file was moved aside; ";
    return problems;
}

TEST_F(PreferenceFileSafetyTest, AFileThatMayNotBeReadIsAnErrorAndNeverWrittenOver) {
    temp.write("prefs.json", R"({"runs": "12"})");
    ASSERT_EQ(::chmod(file.c_str(), 0), 0);
    std::string problems;
    // For an ordinary user mode 0 is enough to refuse the read, so no child is needed.
    if (::geteuid() != 0) {
        problems = unreadable_file_problems(file);
    } else {
        // Root reads any file whatever its permission bits: the store runs in a child as nobody.
        int pipe_ends[2];
        // The child has its own copy of memory, so its findings come back through this pipe.
        ASSERT_EQ(::pipe(pipe_ends), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipe_ends[0]);
            // The group has to change first: once setuid has given up root, setgid would no longer
            // be allowed.
            std::string found = ::setgid(65534) == 0 && ::setuid(65534) == 0 ? unreadable_file_problems(file)
                                                                             : "cannot become nobody";
            if (::write(pipe_ends[1], found.data(), found.size()) < 0) ::_exit(2);
            ::_exit(0);
        }
        ::close(pipe_ends[1]);
        char buffer[512];
        // read() returns 0 only once no write end is open, which is why the parent closes its own
        // before this loop; otherwise it would wait forever. The bytes carry no terminator, so
        // exactly n are appended.
        for (ssize_t n; (n = ::read(pipe_ends[0], buffer, sizeof buffer)) > 0;) problems.append(buffer, n);
        ::close(pipe_ends[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        // A child that crashed would also send no text, so empty findings count only after a
        // normal exit with status 0.
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(problems, "");
    // Read permission is given back so that the test itself can look at the contents.
    ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
    EXPECT_EQ(temp.read("prefs.json"), R"({"runs": "12"})") << "never written over";
}

TEST_F(PreferenceFileSafetyTest, DuplicateKeysAndADanglingLinkAreLogged) {
    temp.write("prefs.json", R"({"runs": "3", "music": "True", "runs": "4"})");
    {
        FilePreferenceStore store(file, log);
        // The text holds "runs" twice, "3" and then "4", and the later one wins.
        EXPECT_EQ(store.get("runs"), "4");
        EXPECT_TRUE(logged(LogLevel::Warning, "\"runs\" more than once; the last one is used"));
    }
    fs::remove(file);
    // The link's target is never created, so the path exists as a link but leads nowhere.
    fs::create_symlink(temp / "gone.json", file);
    FilePreferenceStore store(file, log);
    EXPECT_TRUE(logged(LogLevel::Warning, "gone.json\", which does not exist"));
    store.set("k", "v");
    // symlink_status looks at the name itself. A plain is_regular_file(file) would follow a link
    // and could not tell the two apart.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file))) << "the file takes the link's place";
    EXPECT_FALSE(fs::exists(temp / "gone.json"));
}

}  // namespace
}  // namespace engine
