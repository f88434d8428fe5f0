/*
 * Loads whole content folders from disk and checks what the library keeps, what it refuses and how
 * a refusal is worded. The fixture gives a test its own temporary folder, a silenced log and an
 * empty library; the test writes JSON files, calls load() and then reads scenes, templates,
 * project data and errors back. A bad file costs only itself: it leaves one error line and the
 * other files still load. The last test uses no fixture and loads the content folder of the game
 * itself.
 */
#include "engine/content/content_library.h"

#include <fstream>

#include <gtest/gtest.h>

#include "engine/base/log.h"

#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

class ContentLibraryTest : public testing::Test {
protected:
    // The listener stores entries of every level, so a check on the size of lines_ also shows that
    // load() logged nothing besides its errors.
    void SetUp() override {
        log_.set_echo(std::nullopt);
        log_.add_listener([this](const engine::LogEntry& e) { lines_.push_back(e); });
    }

    void write(const std::string& relative, const std::string& text) {
        // Parent folders are made on demand, so "templates/Sea/Fish.json" needs no setup. The
        // unnamed stream is closed at the end of its statement, which puts the text on disk before
        // load() reads it.
        fs::path file = dir_ / relative;
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    tapland::testing::TempFolder temp_{"content"};
    // Bound to the path inside temp_, so temp_ has to stay declared above it: members are
    // initialised in order of declaration.
    const fs::path& dir_ = temp_.path();
    engine::Log log_;
    std::vector<engine::LogEntry> lines_;
    engine::ContentLibrary library_;
};

TEST_F(ContentLibraryTest, BrokenFilesAreLoggedAndSkippedWhileTheRestLoads) {
    write("project.json", R"({"tags": ["fish"], "layers": ["Default", "UI"]})");
    write("scenes/A.json", R"({"name": "Alpha", "objects": [{"name": "One"}]})");
    // One wrong value deep in an object drops the whole scene, which is why "Beta" is later
    // expected to be absent.
    write("scenes/B.json", R"({"name": "Beta", "objects": [{"name": "Two", "layer": 4}]})");
    write("scenes/C.json", R"({"name": "Gamma", )");
    // A scene without "objects" is valid, and the text file below is passed over without an error.
    write("scenes/D.json", R"({"name": "Delta"})");
    write("scenes/notes.txt", "not content");

    library_.load(dir_, log_);

    // Scenes are listed under the "name" inside the file, not under the file name.
    EXPECT_EQ(library_.scene_names(), (std::vector<std::string>{"Alpha", "Delta"}));
    ASSERT_NE(library_.scene("Alpha"), nullptr);
    EXPECT_EQ(library_.scene("Alpha")->objects[0].name, "One");
    EXPECT_EQ(library_.scene("Alpha")->source_file, "scenes/A.json");
    EXPECT_EQ(library_.scene("Beta"), nullptr);
    EXPECT_EQ(library_.project().tags, std::vector<std::string>{"fish"});

    ASSERT_EQ(library_.errors().size(), 2u);
    EXPECT_EQ(library_.errors()[0], "scenes/B.json: /objects/0/layer: expected a string, found an integer");
    // rfind(text, 0) == 0 means "starts with text". The rest of the message is left open because
    // it carries the detail of the JSON failure.
    EXPECT_EQ(library_.errors()[1].rfind("scenes/C.json: /: not valid JSON: ", 0), 0u)
        << library_.errors()[1];
    ASSERT_EQ(lines_.size(), 2u);
    EXPECT_EQ(lines_[0].level, engine::LogLevel::Error);
    EXPECT_EQ(lines_[0].message, library_.errors()[0]);
}

// A double ends near 1.8e308, so 1e400 and -1e999 are well-formed JSON numbers with no finite
// value to hold them.
TEST_F(ContentLibraryTest, ANumberBeyondADoubleIsABrokenFileNotACrash) {
    write("project.json", "{}");
    write("scenes/Far.json", R"({"name": "Far", "objects": [{"name": "Away", "position": [1e400, 0, 0]}]})");
    write("templates/Huge.json", R"({"name": "Huge", "scale": [1, -1e999, 1]})");
    write("templates/Cloud.json", R"({"name": "Cloud"})");

    library_.load(dir_, log_);

    EXPECT_TRUE(library_.scene_names().empty());
    EXPECT_EQ(library_.template_names(), std::vector<std::string>{"Cloud"});
    ASSERT_EQ(library_.errors().size(), 2u);
    // Where the number stands, by path and by line and column.
    EXPECT_EQ(library_.errors()[0].rfind("scenes/Far.json: /objects/0/position/0: not valid JSON: ", 0), 0u)
        << library_.errors()[0];
    // Columns count from 1, and column 59 is the first digit of 1e400 in Far.json.
    EXPECT_NE(library_.errors()[0].find("at line 1, column 59"), std::string::npos) << library_.errors()[0];
    EXPECT_EQ(library_.errors()[1].rfind("templates/Huge.json: /scale/1: not valid JSON: ", 0), 0u)
        << library_.errors()[1];
}

TEST_F(ContentLibraryTest, TemplatesAreNamedByTheirPathBelowTheFolder) {
    write("project.json", "{}");
    write("templates/Cloud.json", R"({"name": "Cloud"})");
    write("templates/Sea/Fish.json", R"({"name": "Fishy", "children": [{"name": "Fin"}]})");
    write("templates/Broken.json", R"({"name": "Broken", "size": 1})");

    library_.load(dir_, log_);

    EXPECT_EQ(library_.template_names(), (std::vector<std::string>{"Cloud", "Sea/Fish"}));
    // The lookup key is the path below templates/ without the extension; the object's own name,
    // "Fishy", plays no part in it.
    const engine::ObjectData* fish = library_.find_template("Sea/Fish");
    ASSERT_NE(fish, nullptr);
    EXPECT_EQ(fish->name, "Fishy");
    // A template file holds a single object at its root, so the path has no "/objects/0" in front
    // as it would in a scene.
    EXPECT_EQ(fish->children[0].json_path, "/children/0");
    ASSERT_EQ(library_.errors().size(), 1u);
    EXPECT_EQ(library_.errors()[0], "templates/Broken.json: /size: unknown key 'size' in an object");
}

TEST_F(ContentLibraryTest, MissingOrBrokenProjectFallsBackToDefaults) {
    library_.load(dir_, log_);
    EXPECT_EQ(library_.project().layers, std::vector<std::string>{"Default"});
    // Absent scenes and templates folders are no error; the missing project file alone is
    // reported.
    ASSERT_EQ(library_.errors().size(), 1u);
    EXPECT_EQ(library_.errors()[0], "project.json: /: the file does not exist");

    write("project.json", R"({"tags": "fish"})");
    library_.load(dir_, log_);
    EXPECT_TRUE(library_.project().tags.empty());
    // Still one error after a second load on the same library: the list starts afresh with each
    // load.
    ASSERT_EQ(library_.errors().size(), 1u);
    EXPECT_EQ(library_.errors()[0], "project.json: /tags: expected an array of strings, found a string");
}

TEST_F(ContentLibraryTest, DuplicateSceneNameKeepsTheFirstFile) {
    write("project.json", "{}");
    // The digits in the file names decide which scene comes first, and the error is placed on the
    // later file.
    write("scenes/1.json", R"({"name": "Same", "objects": [{"name": "First"}]})");
    write("scenes/2.json", R"({"name": "Same", "objects": [{"name": "Second"}]})");
    library_.load(dir_, log_);
    EXPECT_EQ(library_.scene("Same")->objects[0].name, "First");
    ASSERT_EQ(library_.errors().size(), 1u);
    EXPECT_EQ(library_.errors()[0], "scenes/2.json: /name: scene 'Same' is already defined in scenes/1.json");
}

TEST_F(ContentLibraryTest, ReloadForgetsWhatWasLoadedBefore) {
    write("project.json", "{}");
    write("scenes/A.json", R"({"name": "Alpha"})");
    library_.load(dir_, log_);
    // A scene added from code is forgotten by the next load as well, not just those that came from
    // files.
    library_.add_scene(engine::SceneData{"Extra", {}, "code"});
    fs::remove(dir_ / "scenes/A.json");
    library_.load(dir_, log_);
    EXPECT_TRUE(library_.scene_names().empty());
    EXPECT_EQ(library_.root(), dir_);
}

TEST(ShippedContent, LoadsWithoutErrors) {
    engine::Log log;
    log.set_echo(std::nullopt);
    engine::ContentLibrary library;
    library.load(TAPLAND_CONTENT_DIR, log);
    // Comparing with an empty list, rather than checking the size, makes a failure print the
    // messages themselves.
    EXPECT_EQ(library.errors(), std::vector<std::string>{});
    EXPECT_NE(library.scene("Sandbox"), nullptr);
    // The order of the layers is part of the check, so adding or moving one in the project file
    // means changing this list too.
    EXPECT_EQ(library.project().layers, (std::vector<std::string>{"Default", "UI", "FallingGround", "Road",
                                                                  "Ball", "Floor", "Fruit", "PondFruit"}));
    EXPECT_FALSE(library.project().layer_collisions.empty());
}

}  // namespace
