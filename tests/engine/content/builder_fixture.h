/*
 * Gives content tests a ready engine and short ways to turn JSON text into live objects. Text is
 * parsed into data, the data is built while hooks are paused, and the result is woken once the
 * pause has ended. Everything goes into the engine's active scene, and log entries are recorded so
 * that tests can compare the warnings and errors raised on the way.
 */
#pragma once
// An engine with the probe components registered, and helpers to build objects and scenes from text.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/content/builder.h"
#include "engine/content/content_error.h"
#include "engine/content/object_data.h"
#include "engine/runtime/engine.h"

#include "probe_components.h"

namespace content_test {

using engine::ObjectData;
using engine::SceneObject;
using nlohmann::json;

// Declares the one tag and the two layers that test objects may name; others are build errors.
inline engine::EngineConfig test_config() {
    engine::EngineConfig config;
    config.tags = {"talkBubble"};
    config.layers = {"Default", "UI"};
    return config;
}

class BuilderTest : public testing::Test {
protected:
    BuilderTest() : engine_(test_config()) {
        engine_.log().set_echo(std::nullopt);
        engine_.log().add_listener([this](const engine::LogEntry& e) { log_.push_back(e); });
        content_test::register_probes(engine_.registry());
        // Starts an empty active scene, which the build helpers below need.
        engine_.reset_scene("T");
    }

    static ObjectData object(const char* text) { return engine::parse_object(json::parse(text), "t.json"); }

    // Builds under a pause, then wakes, as instantiation does.
    SceneObject& build(const ObjectData& data) {
        SceneObject* made = nullptr;
        {
            // Must end before wake is called below, hence the inner block.
            engine::Engine::BuildPause pause(engine_);
            made = &engine::build_object(engine_, data, engine_.active_scene(), nullptr);
        }
        engine_.wake(*made);
        return *made;
    }

    void build_scene(const char* text) {
        build_scene(engine::parse_scene(json::parse(text), "scenes/T.json"));
    }

    void build_scene(const engine::SceneData& data) {
        {
            engine::Engine::BuildPause pause(engine_);
            engine::build_scene(engine_, data, engine_.active_scene());
        }
        // Wakes the scene's roots, including those left from an earlier call, since building adds
        // to the scene and does not clear it.
        for (auto& root : engine_.active_scene().roots()) engine_.wake(*root);
    }

    // Building `text` throws a ContentError naming `file`, `json_path` and `problem`, and leaves no
    // object behind.
    void expect_build_error(const char* text, const std::string& file, const std::string& json_path,
                            const std::string& problem) {
        // Parsed outside the try block, so an error in parsing is not mistaken for the expected
        // build error.
        ObjectData data = object(text);
        try {
            engine::Engine::BuildPause pause(engine_);
            engine::build_object(engine_, data, engine_.active_scene(), nullptr);
            // Reached only if nothing was thrown. It does not end the test, so the check for
            // leftovers still runs.
            ADD_FAILURE() << "no error for " << text;
        } catch (const engine::ContentError& e) {
            EXPECT_EQ(e.file, file);
            EXPECT_EQ(e.json_path, json_path);
            EXPECT_EQ(e.problem, problem);
        }
        // Holds only if the scene had no roots before the call.
        EXPECT_TRUE(engine_.active_scene().roots().empty());
    }

    SceneObject& root(std::string_view name) {
        for (auto& r : engine_.active_scene().roots())
            if (r->name() == name) return *r;
        // A missing root ends the test with its name instead of handing back a bad reference.
        throw std::runtime_error("no root " + std::string(name));
    }

    std::vector<std::string> messages(engine::LogLevel level) const {
        std::vector<std::string> out;
        for (auto& e : log_)
            if (e.level == level) out.push_back(e.message);
        return out;
    }

    engine::Engine engine_;
    std::vector<engine::LogEntry> log_;
};

// A case of a table of build errors: the object's text and the error it must raise in t.json.
struct BadBuild {
    // Becomes part of the test's name, so it must be unique within its table and use only letters,
    // digits and underscores.
    const char* label;
    const char* text;
    const char* json_path;
    const char* problem;
};

}  // namespace content_test
