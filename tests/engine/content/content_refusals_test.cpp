// Content mistakes that used to pass unseen are refused with the file and the place in it.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include "engine/base/log.h"
#include "engine/content/builder.h"
#include "engine/content/capped_json.h"
#include "engine/content/content_error.h"
#include "engine/content/content_library.h"
#include "engine/graphics/animation_parser.h"
#include "engine/platform/temp_folder.h"
#include "engine/runtime/engine.h"

namespace {

using tapland::platform_testing::TempFolder;

// The text spans several lines to show that the column restarts on each line: 1e400 begins at the
// 34th character of the third line.
TEST(ContentRefusals, ANumberBeyondADoubleNamesItsLineAndColumn) {
    const std::string text = "{\n  \"name\": \"Big\",\n  \"objects\": [{\"name\": \"a\", \"x\": 1e400}]\n}";
    try {
        engine::parse_json_capped(text, "scenes/Big.json");
        // Reached only if nothing was thrown. An exception of another type is not caught here and
        // fails the test through the framework.
        ADD_FAILURE() << "accepted";
    } catch (const engine::ContentError& e) {
        EXPECT_EQ(e.json_path, "/objects/0/x");
        EXPECT_NE(e.problem.find("1e400"), std::string::npos) << e.problem;
        EXPECT_NE(e.problem.find("at line 3, column 34"), std::string::npos) << e.problem;
    }
}

// Puts entries with a .json name that cannot be read as files among good scenes. Each must give
// its own error, and none may stop the load or make it hang.
TEST(ContentRefusals, SceneEntriesThatAreNoFileAreNamedAndTheRestLoads) {
    engine::Engine engine;
    engine.log().set_echo(std::nullopt);
    std::vector<std::string> errors;
    engine.log().add_listener([&](const engine::LogEntry& e) {
        if (e.level == engine::LogLevel::Error) errors.push_back(e.message);
    });
    TempFolder folder;
    folder.write("content/project.json", "{}");
    folder.write("content/scenes/Good.json", R"({"name": "Good", "objects": []})");
    // Writing a file below it turns Folder.json into a folder.
    folder.write("content/scenes/Folder.json/inside.txt", "not a scene");
    const std::filesystem::path scenes = folder / "content/scenes";
    // Opening a pipe for reading normally blocks until someone opens it for writing, so the loader
    // must look at the kind of entry before it opens it. A regression here may show as a test that
    // never ends.
    ASSERT_EQ(::mkfifo((scenes / "Pipe.json").c_str(), 0600), 0);
    // A link that points to itself can never be resolved, while the next one points to a target
    // that was never created. The two give different system errors.
    std::filesystem::create_symlink(scenes / "Loop.json", scenes / "Loop.json");
    std::filesystem::create_symlink(scenes / "Gone", scenes / "Dangling.json");
    folder.write("content/scenes/Later.json", R"({"name": "Later", "objects": []})");

    engine.content().load(folder / "content", engine.log());
    EXPECT_NE(engine.content().scene("Good"), nullptr);
    EXPECT_NE(engine.content().scene("Later"), nullptr) << "loading goes on past a looping link";
    // Compares only the start of each message, so text after the expected reason does not matter.
    const auto logged = [&](const std::string& text) {
        for (const std::string& e : errors)
            if (e.starts_with(text)) return true;
        return false;
    };
    EXPECT_TRUE(logged("scenes/Folder.json: /: cannot be read: a folder, not a file"))
        << testing::PrintToString(errors);
    EXPECT_TRUE(logged("scenes/Pipe.json: /: cannot be read: not a regular file"))
        << testing::PrintToString(errors);
    EXPECT_TRUE(logged("scenes/Loop.json: /: cannot be read: Too many levels of symbolic links"))
        << testing::PrintToString(errors);
    EXPECT_TRUE(logged("scenes/Dangling.json: /: cannot be read: No such file or directory"))
        << testing::PrintToString(errors);
}

// The limit applies to states with tracks: the same parser must accept a state that has neither
// tracks nor a length.
TEST(ContentRefusals, AZeroLengthAnimationIsRefusedWithItsPath) {
    const auto parse = [](const char* text) {
        return engine::parse_controller(nlohmann::json::parse(text), "animations/Cow.json", "Cow");
    };
    try {
        parse(R"({"states": [{"name": "Main", "length": 0,
                  "tracks": [{"property": "alpha", "keys": [[0, 1]]}]}]})");
        ADD_FAILURE() << "accepted";
    } catch (const engine::ContentError& e) {
        EXPECT_EQ(e.json_path, "/states/0/length");
        EXPECT_EQ(e.problem, "a state with tracks must last longer than 0 seconds");
    }
    // A rest state without tracks may last no time at all.
    EXPECT_NO_THROW(parse(R"({"states": [{"name": "Empty", "loop": true}]})"));
}

TEST(ContentRefusals, InvalidUtf8InAMessageIsEscaped) {
    // The byte 0xff never occurs in UTF-8. 0xc3 opens a two-byte character, but "(" cannot
    // continue it, so only 0xc3 is escaped and the bracket is kept.
    const engine::ContentError e("scenes/\xff.json", "/name", "unknown template 'a\xc3('");
    EXPECT_STREQ(e.what(), "scenes/\\xff.json: /name: unknown template 'a\\xc3('");
    engine::Log log;
    log.set_echo(std::nullopt);
    std::string seen;
    log.add_listener([&](const engine::LogEntry& entry) { seen = entry.message; });
    // 0x80 is a continuation byte with nothing before it, while the next three bytes form a
    // complete character. The log must therefore judge sequences and not escape every byte above
    // 0x7f.
    log.error("key \x80\xe2\x82\xac end");
    EXPECT_EQ(seen, "key \\x80\xe2\x82\xac end") << "the valid euro sign stays";
}

}  // namespace
