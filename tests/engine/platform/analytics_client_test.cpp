/*
 * Checks the desktop analytics client through the file it writes, where a logged event or user
 * property becomes one JSON line with a time stamp. The client asks an injected clock for the
 * time, and that clock returns the fixture's now field, so a test moves time by changing the field
 * between calls. Further tests cover collection switched off, a write that cannot succeed, and
 * which permissions and kind of file the client accepts.
 */
#include "engine/platform/analytics_client.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "support/temp_folder.h"

namespace engine {
namespace {

// std::getline drops the newline, and a newline at the end adds no empty entry. A file that cannot
// be opened gives an empty list, so a missing file and an empty one look alike here.
std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class DesktopAnalyticsClientTest : public ::testing::Test {
protected:
    // The members are declared in the order they need each other: dir is built from folder, and
    // client from dir.
    tapland::testing::TempFolder folder{"analytics_client"};
    // The client makes its own folder; it starts absent.
    std::filesystem::path dir = folder / "analytics";
    // Midnight plus 1250 ms, which the first expected line shows as 00:00:01.250Z.
    std::chrono::system_clock::time_point now =
        std::chrono::sys_days{std::chrono::year{2026} / 1 / 1} + std::chrono::milliseconds(1250);
    DesktopAnalyticsClient client{dir, [this] { return now; }};
};

TEST_F(DesktopAnalyticsClientTest, AppendsOneJsonLinePerEventAndUserProperty) {
    // The value's type decides its spelling in the line: the string comes out quoted, the integer
    // as a bare 42.
    const AnalyticsParameter parameters[] = {{"item_category", std::string("Game")},
                                             {"value", std::int64_t{42}}};
    client.log_event("Lock_TurningOn", parameters);
    // 1.250 s plus 2 s gives the 00:00:03.250Z that both later lines carry.
    now += std::chrono::seconds(2);
    client.set_user_property("RunCnt", "7");
    client.log_event("Rate_Open", {});

    EXPECT_EQ(
        Lines(client.file()),
        (std::vector<std::string>{
            R"({"name":"Lock_TurningOn","parameters":{"item_category":"Game","value":42},"time":"2026-01-01T00:00:01.250Z"})",
            R"({"userProperty":"RunCnt","value":"7","time":"2026-01-01T00:00:03.250Z"})",
            R"({"name":"Rate_Open","parameters":{},"time":"2026-01-01T00:00:03.250Z"})",
        }));
}

TEST_F(DesktopAnalyticsClientTest, WritesNothingWhileCollectionIsOff) {
    client.set_collection_enabled(false);
    client.log_event("Rate_Open", {});
    client.set_user_property("RunCnt", "1");
    // While collection is off the file is not even created.
    EXPECT_FALSE(std::filesystem::exists(client.file()));
    client.set_collection_enabled(true);
    client.log_event("Rate_Open", {});
    // One line, not three: what was logged while collection was off is dropped, not held back for
    // later.
    EXPECT_EQ(Lines(client.file()).size(), 1u);
}

TEST_F(DesktopAnalyticsClientTest, AFailedWriteThrows) {
    // This also creates the missing parent folder, so what fails is opening the file itself.
    std::filesystem::create_directories(client.file());  // a folder where the file should be
    EXPECT_THROW(client.log_event("Rate_Open", {}), std::runtime_error);
}

TEST_F(DesktopAnalyticsClientTest, TheFileIsThePlayersAloneAndNeverALink) {
    client.log_event("Rate_Open", {});
    // The mask drops the set-id and sticky bits and leaves the nine access bits, expected to be
    // 0600.
    EXPECT_EQ(std::filesystem::status(client.file()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    // A link in its place would send the lines outside the data folder.
    const std::filesystem::path outside =
        dir.parent_path() / ("tapland_analytics_outside_" + std::to_string(::getpid()));
    std::ofstream(outside) << "someone else's file\n";
    // create_symlink fails if the name is taken, so the real file goes first.
    std::filesystem::remove(client.file());
    std::filesystem::create_symlink(outside, client.file());
    try {
        client.log_event("Rate_Open", {});
        ADD_FAILURE() << "wrote through the link";
    } catch (const std::runtime_error& e) {
        // The message is checked too, since any other failed write also throws runtime_error.
        EXPECT_NE(std::string(e.what()).find("symbolic link, which is not followed"), std::string::npos)
            << e.what();
    }
    // The target still has its one line, so the refusal came before anything was written.
    EXPECT_EQ(Lines(outside), std::vector<std::string>{"someone else's file"});
    std::filesystem::remove(outside);

    // One an earlier version left readable to all is closed to others.
    std::filesystem::remove(client.file());
    std::ofstream(client.file()) << "";
    std::filesystem::permissions(
        client.file(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                           std::filesystem::perms::group_read | std::filesystem::perms::others_read);
    // A mode passed when opening applies only to a file being created, so an existing 0644 file
    // has to be narrowed to 0600 explicitly.
    client.log_event("Rate_Open", {});
    EXPECT_EQ(std::filesystem::status(client.file()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

}  // namespace
}  // namespace engine
