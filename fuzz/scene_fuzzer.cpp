// Scenes and templates: the input is a scene file, then NUL-separated template files (Fuzz1, Fuzz2, ...),
// read as the program reads its content folder and set beside the game's own templates and catalogues.
// The scene loads with every component the game registers and plays a few frames with a tap, a swipe
// and the back key.

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <streambuf>
#include <string>
#include <system_error>
#include <vector>

#include "engine/backend/headless/headless_loop.h"
#include "engine/content/builder.h"
#include "engine/content/content_library.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"

#include "app/object_listing.h"
#include "app/process_state.h"
#include "app/trace_hooks.h"

#include "fuzz_support.h"

namespace {

using namespace tapland;
namespace fs = std::filesystem;

// The input's own content folder: its scene and templates, and the game's project file.
const fs::path& input_folder() {
    static const fs::path folder = [] {
        fs::path f = fuzz::work_folder() / "content";
        fs::create_directories(f / "scenes");
        fs::create_directories(f / "templates");
        fs::create_symlink(fs::absolute(content_directory() / "project.json"), f / "project.json");
        return f;
    }();
    return folder;
}

class NullBuffer : public std::streambuf {
protected:
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
};

// Half a second of frames with a tap, a swipe, the back key and taps on objects by name.
void play(engine::Engine& e) {
    engine::HeadlessLoop loop(e, 60);
    auto action = [](engine::ScriptVerb verb, engine::Micros at, engine::Vec2 from = {},
                     engine::Vec2 to = {}) {
        engine::ScriptAction a;
        a.verb = verb;
        a.time = at;
        a.from = from;
        a.to = to;
        a.seconds = 0.1;
        return a;
    };
    const engine::Vec2 centre = e.screen_size() * 0.5f;
    loop.input().add(action(engine::ScriptVerb::Tap, engine::millis(50), centre));
    loop.input().add(action(engine::ScriptVerb::Swipe, engine::millis(100), centre, centre * 1.5f));
    loop.input().add(action(engine::ScriptVerb::Back, engine::millis(300)));
    // A tap on each of the first few roots by name, as scripts name what they tap.
    const auto roots = e.active_scene().roots();
    for (std::size_t i = 0; i < roots.size() && i < 5; ++i) {
        engine::ScriptAction tap = action(engine::ScriptVerb::TapObject, engine::millis(150 + 33 * i));
        tap.name = roots[i]->name();
        loop.input().add(std::move(tap));
    }
    for (int frame = 0; frame < 30; ++frame) loop.run_frame();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static std::vector<fs::path> written;
    std::error_code ec;
    for (const fs::path& file : written) fs::remove(file, ec);
    written.clear();
    const std::vector<std::string_view> parts = fuzz::split_at_nul(fuzz::as_text(data, size));
    for (std::size_t i = 0; i < parts.size(); ++i) {
        fs::path file = i == 0 ? input_folder() / "scenes" / "Fuzz.json"
                               : input_folder() / "templates" / ("Fuzz" + std::to_string(i) + ".json");
        fuzz::write_text(file, parts[i]);
        written.push_back(file);
    }

    reset_process_state();
    {
        auto e = fuzz::make_engine(fuzz::Setup::Game);
        fuzz::report_logged_exceptions(*e);
        NullBuffer nothing;
        std::ostream discard(&nothing);
        // Every trace line is written out, as --trace does.
        e->trace().add_sink([&discard](const engine::TraceFields& line) { discard << line.dump(); });
        connect_trace(*e);
        // Read as the program reads its content folder, then added beside the game's templates.
        engine::ContentLibrary input;
        input.load(input_folder(), e->log());
        for (const std::string& name : input.template_names())
            e->content().add_template(name, *input.find_template(name));
        for (const std::string& name : input.scene_names()) e->content().add_scene(*input.scene(name));
        for (const std::string& name : input.scene_names()) {
            try {
                e->load_scene(name);
            } catch (const std::exception&) {
                // The program reports it and stops; nothing more to run.
                continue;
            }
            list_objects(*e, discard);
            // Copies made from the live tree, as content copies objects at run time.
            if (!e->active_scene().roots().empty())
                (void)e->clone(*e->active_scene().roots().front(), {1, 1, 0});
            play(*e);
        }
    }
    reset_process_state();
    return 0;
}
