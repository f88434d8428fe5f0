// `cmake --install` as a desktop user gets it: the game, its content, a menu entry and an icon under the
// prefix, and the installed game plays from what was installed.

#include <string>

#include <gtest/gtest.h>

#include "headless_fixture.h"

namespace {

using app_test::run_command;
using app_test::fs::path;

class Install : public app_test::HeadlessRun {};

TEST_F(Install, PutsTheGameItsContentAMenuEntryAndAnIconUnderThePrefix) {
    const path prefix = dir_ / "prefix";
    std::string err;
    ASSERT_EQ(run_command(std::string(TAPLAND_CMAKE) + " --install " + TAPLAND_BUILD_DIR + " --prefix " +
                              prefix.string(),
                          &err),
              0)
        << err;
    for (const char* file :
         {"bin/tapland", "share/tapland/content/project.json", "share/tapland/content/scenes/GameScene6.json",
          "share/tapland/content/sprites.json", "share/tapland/generated/Sounds/pop.wav",
          "share/tapland/twemoji/1f404.svg", "share/applications/org.tapland.tapland.desktop",
          "share/icons/hicolor/scalable/apps/org.tapland.tapland.svg"})
        EXPECT_TRUE(app_test::fs::is_regular_file(prefix / file)) << file;
    EXPECT_FALSE(app_test::fs::exists(prefix / "share/tapland/content/CMakeLists.txt"));
    const std::string entry = read(prefix / "share/applications/org.tapland.tapland.desktop");
    EXPECT_NE(entry.find("\nCategories=Game;KidsGame;\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nExec=tapland\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nIcon=org.tapland.tapland\n"), std::string::npos) << entry;

    // The installed copy of a scene is the one that plays.
    const path scene = prefix / "share/tapland/content/scenes/GameScene6.json";
    std::string farm = read(scene);
    const std::string owl = "\"name\": \"owl\"";
    const auto at = farm.find(owl);
    ASSERT_NE(at, std::string::npos);
    farm.replace(at, owl.size(), "\"name\": \"installed_owl\"");
    write("farm.json", farm);
    app_test::fs::copy_file(dir_ / "farm.json", scene, app_test::fs::copy_options::overwrite_existing);

    const std::string game = (prefix / "bin/tapland").string();
    std::string out;
    ASSERT_EQ(run_command(game + " --headless --scene GameScene6 --list-objects", &err, &out), 0) << err;
    EXPECT_NE(out.find("installed_owl"), std::string::npos);
    ASSERT_EQ(run_command(game + " --headless --scene GameScene6 --seconds 1 --data-dir " +
                              (dir_ / "data").string() + " --screenshot " + (dir_ / "farm.png").string(),
                          &err),
              0)
        << err;
    EXPECT_TRUE(app_test::fs::is_regular_file(dir_ / "farm.png"));
    // Pictures and sounds came along: nothing is drawn as a stand-in, no clip is missing.
    EXPECT_EQ(err.find("stand-in"), std::string::npos) << err;
    EXPECT_EQ(err.find("drawn as"), std::string::npos) << err;
    EXPECT_EQ(err.find("Sound folder not found"), std::string::npos) << err;
}

}  // namespace
