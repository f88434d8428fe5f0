// Every content loader refuses deeply nested and oversized files with the file, the JSON path and
// the problem, and goes on with the rest.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/content/content_library.h"
#include "engine/graphics/animator_system.h"
#include "engine/graphics/sprite_catalog.h"
#include "engine/platform/localization.h"
#include "engine/platform/temp_folder.h"
#include "engine/runtime/engine.h"

namespace {

using tapland::platform_testing::TempFolder;

std::string repeat(const std::string& text, std::size_t times) {
    std::string out;
    for (std::size_t i = 0; i < times; ++i) out += text;
    return out;
}

std::string deep_arrays(std::size_t levels) { return std::string(levels, '[') + std::string(levels, ']'); }

// Each level opens an object and an array, so the text is nested twice as deep as the count.
std::string deep_children(std::size_t levels) {
    return repeat(R"({"name": "a", "children": [)", levels) + repeat("]}", levels);
}

class LoaderCaps : public testing::Test {
protected:
    // A valid project, scene, template and animation are in place before a case adds its bad file,
    // so the case can show that the others still load. No sprites.json or texts.json is written
    // here.
    LoaderCaps() {
        engine_.log().set_echo(std::nullopt);
        engine_.log().add_listener([this](const engine::LogEntry& e) {
            if (e.level == engine::LogLevel::Error) errors_.push_back(e.message);
        });
        folder_.write("content/project.json", "{}");
        folder_.write("content/scenes/Good.json", R"({"name": "Good", "objects": [{"name": "Cow"}]})");
        folder_.write("content/templates/Good.json", R"({"name": "Calf"})");
        folder_.write("content/animations/Good.json", R"({"name": "Good", "states": [{"name": "Idle"}]})");
    }

    // The error naming `label`, or an empty text.
    std::string error_for(const std::string& label) const {
        // The ": " after the label keeps it from matching a longer name that starts the same way.
        // The first match wins.
        for (const std::string& e : errors_)
            if (e.rfind(label + ": ", 0) == 0) return e;
        return {};
    }

    engine::Engine engine_;
    TempFolder folder_;
    std::vector<std::string> errors_;
};

struct DeepFile {
    const char* label;
    const char* file;  // below the content folder
    std::string text;
    std::string json_path;
    const char* problem;
};

class DeepFiles : public LoaderCaps, public testing::WithParamInterface<DeepFile> {};

TEST_P(DeepFiles, AreRefusedWithTheirPathAndTheRestLoads) {
    const DeepFile& c = GetParam();
    folder_.write(std::string("content/") + c.file, c.text);
    const std::filesystem::path content = folder_ / "content";
    std::string file = c.file;
    std::string label = file;  // the library names files below the content folder
    // Files read through the library are named relative to the content folder, but the animation
    // and text loaders put the full path in their messages.
    if (file.starts_with("animations/") || file == "texts.json") label = (content / file).string();
    if (file == "sprites.json") label = "sprites.json";

    engine_.content().load(content, engine_.log());
    for (const std::string& e : engine_.content().errors()) engine_.log().error(e);
    // Animations, sprites and texts have their own loaders. The last two run only in the case that
    // writes their file.
    engine_.animations().load(content / "animations", engine_.log());
    if (file == "sprites.json") engine_.sprites().load(content / file, engine_.log());
    engine::Localization texts;
    if (file == "texts.json") {
        // A refused text file also shows in the return value, not just in the log.
        EXPECT_FALSE(texts.load(content / file, engine_.log()));
    }

    std::string error = error_for(label);
    // Stops here when no error names the file, and prints the errors that did arrive, which is
    // where a changed label would show.
    ASSERT_FALSE(error.empty()) << testing::PrintToString(errors_);
    EXPECT_EQ(error.rfind(label + ": " + c.json_path + ": " + c.problem, 0), 0u) << error;
    // The bad file was loaded beside these, so finding them shows that its error did not end the
    // loading.
    EXPECT_NE(engine_.content().scene("Good"), nullptr);
    EXPECT_NE(engine_.content().find_template("Good"), nullptr);
    EXPECT_NE(engine_.animations().find("Good"), nullptr);
}

// The first refused container is level 101. Template object n sits at level 1 + 2n, giving 50
// children steps; in a scene the objects list makes that 3 + 2n, giving 49. "keys" starts at level
// 6 and needs 95 more, while "size" and "menu.play" start at level 3 and need 98. The large file
// is 9 << 20 = 9437184 bytes of '[' and is refused for its size, not for its depth.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeepFiles,
    testing::Values(
        DeepFile{"scene_children", "scenes/Deep.json",
                 R"({"name": "Deep", "objects": [)" + deep_children(11000) + "]}",
                 "/objects/0" + repeat("/children/0", 49), "nested deeper than 100 levels"},
        DeepFile{
            "scene_field_arrays", "scenes/Deep.json",
            R"({"name": "Deep", "objects": [{"name": "a", "components": [{"type": "Probe", "Numbers": )" +
                deep_arrays(87000) + "}]}]}",
            "/objects/0/components/0/Numbers" + repeat("/0", 95), "nested deeper than 100 levels"},
        DeepFile{"template_children", "templates/Deep.json", deep_children(11000), repeat("/children/0", 50),
                 "nested deeper than 100 levels"},
        DeepFile{"animation_keys", "animations/Deep.json",
                 R"({"name": "Deep", "states": [{"name": "A", "tracks": [{"property": "position", "keys": )" +
                     deep_arrays(87000) + "}]}]}",
                 "/states/0/tracks/0/keys" + repeat("/0", 95), "nested deeper than 100 levels"},
        DeepFile{"sprite_size", "sprites.json", R"({"cow": {"size": )" + deep_arrays(87000) + "}}",
                 "/cow/size" + repeat("/0", 98), "nested deeper than 100 levels"},
        DeepFile{"texts", "texts.json",
                 R"({"languages": [], "texts": {"menu.play": )" + deep_arrays(87000) + "}}",
                 "/texts/menu.play" + repeat("/0", 98), "nested deeper than 100 levels"},
        DeepFile{"scene_too_large", "scenes/Huge.json", std::string(std::size_t{9} << 20, '['), "/",
                 "cannot be read: larger than 8388608 bytes"}),
    [](const testing::TestParamInfo<DeepFile>& info) { return std::string(info.param.label); });

}  // namespace
