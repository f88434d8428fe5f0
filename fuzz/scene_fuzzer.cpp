// Scenes and templates: the input is a scene file, then NUL-separated template files (Fuzz1, Fuzz2, ...),
// parsed and checked as the content library reads each file of its folder (without the round trip
// through files) and set beside the game's own templates and catalogues.
// The scene loads with every component the game registers and plays a few frames with a tap, a swipe
// and the back key. One engine, set up once with the whole game, serves every input: each input gets
// fresh process state, an empty store and empty scenes, and its own content is taken out after it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/backend/headless/scripted_input.h"
#include "engine/base/log.h"
#include "engine/content/builder.h"
#include "engine/content/capped_json.h"
#include "engine/content/content_error.h"
#include "engine/content/content_library.h"
#include "engine/content/object_data.h"
#include "engine/platform/preference_store.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"

#include "app/object_listing.h"
#include "app/process_state.h"
#include "app/trace_hooks.h"

#include "fuzz_support.h"

namespace {

using namespace tapland;

class NullBuffer : public std::streambuf {
protected:
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
};

// Half a second of frames with a tap, a swipe, the back key and taps on objects by name, at 60 frames a
// second from wherever the engine's clock stands (it runs on from input to input).
void play(engine::Engine& e) {
    engine::ScriptedInput input(e);
    const engine::Micros start = e.clock().now();
    auto action = [start](engine::ScriptVerb verb, engine::Micros at, engine::Vec2 from = {},
                          engine::Vec2 to = {}) {
        engine::ScriptAction a;
        a.verb = verb;
        a.time = start + at;
        a.from = from;
        a.to = to;
        a.seconds = 0.1;
        return a;
    };
    const engine::Vec2 centre = e.screen_size() * 0.5f;
    input.add(action(engine::ScriptVerb::Tap, engine::millis(50), centre));
    input.add(action(engine::ScriptVerb::Swipe, engine::millis(100), centre, centre * 1.5f));
    input.add(action(engine::ScriptVerb::Back, engine::millis(300)));
    // A tap on each of the first few roots by name, as scripts name what they tap.
    const auto roots = e.active_scene().roots();
    for (std::size_t i = 0; i < roots.size() && i < 5; ++i) {
        engine::ScriptAction tap = action(engine::ScriptVerb::TapObject, engine::millis(150 + 33 * i));
        tap.name = roots[i]->name();
        input.add(std::move(tap));
    }
    // As the headless loop runs a frame.
    for (int frame = 1; frame <= 30; ++frame) {
        const engine::Micros t = start + (frame * 1'000'000 + 30) / 60;
        input.prepare_frame(t);
        e.run_frame(t - e.clock().now());
        input.finish_frame();
        e.stats().end_frame();
    }
}

// The engine every input runs in, with the game's components, catalogues and templates, its log and
// trace connected once.
engine::Engine& shared_engine() {
    static const std::unique_ptr<engine::Engine> e = [] {
        reset_process_state();
        auto made = fuzz::make_engine(fuzz::Setup::Game);
        fuzz::report_logged_exceptions(*made);
        static NullBuffer nothing;
        static std::ostream discard(&nothing);
        // Every trace line is written out, as --trace does.
        made->trace().add_sink([](const engine::TraceFields& line) { discard << line.dump(); });
        connect_trace(*made);
        return made;
    }();
    return *e;
}

// Empties both scenes, so nothing of one input lives into the next.
void clear_scenes(engine::Engine& e) {
    e.reset_scene("Fuzz");
    while (!e.persistent_scene().roots().empty()) e.destroy_now(*e.persistent_scene().roots().back());
}

// The input's parts as the content library reads scenes/Fuzz.json and templates/FuzzN.json: under the
// same caps, a file that fails logged as an error and left out, the rest kept.
struct InputContent {
    std::vector<std::string> scenes;
    std::vector<std::string> templates;
};

InputContent add_input_content(engine::Engine& e, const std::vector<std::string_view>& parts) {
    InputContent added;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string label =
            i == 0 ? "scenes/Fuzz.json" : "templates/Fuzz" + std::to_string(i) + ".json";
        try {
            const nlohmann::json document = engine::parse_json_capped(parts[i], label);
            if (i == 0) {
                engine::SceneData scene = engine::parse_scene(document, label);
                added.scenes.push_back(scene.name);
                e.content().add_scene(std::move(scene));
            } else {
                std::string name = "Fuzz" + std::to_string(i);
                e.content().add_template(name, engine::parse_object(document, label));
                added.templates.push_back(std::move(name));
            }
        } catch (const engine::ContentError& error) {
            e.log().error(error.what());
        }
    }
    return added;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string_view> parts = fuzz::split_at_nul(fuzz::as_text(data, size));
    engine::Engine& e = shared_engine();
    // What a fresh start has: the game's process state, an empty store, the same random numbers.
    reset_process_state();
    fuzz::restore_game_settings();
    e.set_preferences(std::make_unique<engine::MemoryPreferenceStore>());
    engine::host_as<engine::SceneHost>(e).random().seed(1);
    NullBuffer nothing;
    std::ostream discard(&nothing);
    const InputContent input = add_input_content(e, parts);
    for (const std::string& name : input.scenes) {
        try {
            e.load_scene(name);
        } catch (const std::exception&) {
            // The program reports it and stops; nothing more to run.
            continue;
        }
        list_objects(e, discard);
        // Copies made from the live tree, as content copies objects at run time.
        if (!e.active_scene().roots().empty())
            (void)engine::host_as<engine::ContentHost>(e).clone(*e.active_scene().roots().front(), {1, 1, 0});
        play(e);
    }
    clear_scenes(e);
    for (const std::string& name : input.templates) e.content().remove_template(name);
    for (const std::string& name : input.scenes) e.content().remove_scene(name);
    return 0;
}
