/*
 * Gives the fuzz targets their scratch files, their engines and their way to report a failure. The
 * first engine that needs content makes a temporary engine load it; the results stay in a
 * function-local static, and later engines are filled from that instead of from the content
 * folder. Build settings are the exception: they live in process-wide state, so they are read from
 * their file again for each Game engine and on each restore. The set of exception messages already
 * printed is also shared by the whole process.
 */
#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <system_error>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "engine/audio/audio_system.h"
#include "engine/base/file_io.h"
#include "engine/base/log.h"
#include "engine/content/content_library.h"
#include "engine/graphics/animator_system.h"
#include "engine/graphics/sprite_catalog.h"
#include "engine/platform/localization.h"
#include "engine/platform/system_calls.h"
#include "engine/runtime/engine.h"

#include "app/game_content.h"
#include "app/process_state.h"
#include "app/registration.h"
#include "core/build_settings.h"
#include "core/global_settings.h"

namespace tapland::fuzz {

namespace fs = std::filesystem;

namespace {

// Past this many distinct messages a run stays quiet: mutated names make endless new ones.
constexpr std::size_t max_reported_exceptions = 20;

// The process id in the name keeps fuzzers running side by side out of each other's files.
struct WorkFolder {
    fs::path path;
    WorkFolder() {
        path = fs::temp_directory_path() / ("tapland-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(path);
    }
    ~WorkFolder() {
        // The error code keeps remove_all from throwing, since an exception leaving a destructor
        // would end the process.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// What the program's loading makes of the content folder, kept to be copied into fresh engines.
struct GameCatalogues {
    std::vector<engine::SpriteAsset> sprites;
    std::vector<engine::AudioClip> clips;
    std::vector<engine::AnimatorController> controllers;
    nlohmann::json texts;
    engine::ContentLibrary content;
};

const GameCatalogues& game_catalogues() {
    static const GameCatalogues catalogues = [] {
        GameCatalogues c;
        auto e = std::make_unique<engine::Engine>();
        e->log().set_echo(std::nullopt);
        load_game_content(*e);
        // The names come from the catalogue being searched, so find has a result to dereference.
        // The entries are copied out because the engine that owns them is destroyed when this
        // lambda returns.
        for (const std::string& name : e->sprites().names()) c.sprites.push_back(*e->sprites().find(name));
        for (const std::string& name : e->audio().names()) c.clips.push_back(*e->audio().find(name));
        for (const std::string& name : e->animations().names())
            c.controllers.push_back(*e->animations().find(name));
        engine::FileReadResult texts = engine::read_file(content_directory() / "texts.json");
        // With exceptions turned off, malformed text gives a discarded JSON value instead of a
        // throw.
        c.texts = nlohmann::json::parse(texts.contents, nullptr, false);
        // The templates and the project only: each target brings its own scenes.
        const engine::ContentLibrary& loaded = e->content();
        c.content.set_project(loaded.project());
        for (const std::string& name : loaded.template_names())
            c.content.add_template(name, *loaded.find_template(name));
        return c;
    }();
    return catalogues;
}

void install_components(engine::Engine& e) {
    register_all_components(e.registry());
    for (const engine::SpriteAsset& sprite : game_catalogues().sprites) e.sprites().add(sprite);
    // The check keeps a reference to the engine, so it must not be called once that engine is
    // gone.
    e.content().set_asset_check(engine::AssetKind::Sprite,
                                [&e](std::string_view name) { return e.sprites().find(name) != nullptr; });
}

// As load_game_content does it, from the copies.
void install_game(engine::Engine& e) {
    const GameCatalogues& c = game_catalogues();
    // Comes before install_components, which sets the sprite check on this same library; assigning
    // the library afterwards could overwrite that check.
    e.content() = c.content;
    install_components(e);
    // Loading from no folder installs the checks that report unknown clips and controllers.
    e.audio().load({}, e.log());
    for (const engine::AudioClip& clip : c.clips) e.audio().add(clip);
    const fs::path no_animations = work_folder() / "no-animations";
    fs::create_directories(no_animations);
    e.animations().load(no_animations, e.log());
    for (const engine::AnimatorController& controller : c.controllers) e.animations().add(controller);
    e.localization().load_json(c.texts, "texts.json", e.log());
    BuildSettings::Load(content_directory() / "build_settings.json", e.log());
    // Must follow the Load above, whose values it carries into GlobalSettings.
    GlobalSettings::ApplyBuildSettings();
    e.declare_project(c.content.project().tags, c.content.project().layers);
}

}  // namespace

const fs::path& work_folder() {
    static WorkFolder folder;
    return folder.path;
}

void write_text(const fs::path& path, std::string_view contents) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    require(static_cast<bool>(out), "the fuzz input could not be written to " + path.string());
}

void empty_folder(const fs::path& folder) {
    std::error_code ec;
    // A folder that does not exist yet sets the error code and gives an end iterator, so nothing
    // is removed and nothing is thrown.
    for (const auto& entry : fs::directory_iterator(folder, ec)) fs::remove_all(entry.path(), ec);
}

// The view points into the fuzzer's buffer without copying, so it must not outlive the input.
std::string_view as_text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// There is one part more than there are NULs: "a", NUL, "b" gives "a" and "b", a trailing NUL adds
// an empty last part, and empty input gives one empty part. The parts are views into `text`.
std::vector<std::string_view> split_at_nul(std::string_view text) {
    std::vector<std::string_view> parts;
    for (;;) {
        std::size_t end = text.find('\0');
        parts.push_back(text.substr(0, end));
        if (end == std::string_view::npos) return parts;
        text.remove_prefix(end + 1);
    }
}

std::unique_ptr<engine::Engine> make_engine(Setup setup) {
    // Made before the engine of the input, so the one that loads them has come and gone.
    if (setup != Setup::Bare) (void)game_catalogues();
    engine::EngineConfig config;
    config.wall_start = fixed_wall_start();
    auto e = std::make_unique<engine::Engine>(config);
    e->log().set_echo(std::nullopt);
    e->set_system(std::make_unique<engine::RecordingSystemCalls>(TAPLAND_VERSION));
    switch (setup) {
        case Setup::Bare:
            break;
        case Setup::Components:
            install_components(*e);
            break;
        case Setup::Game:
            install_game(*e);
            break;
    }
    return e;
}

void restore_game_settings() {
    static const fs::path file = content_directory() / "build_settings.json";
    engine::Log quiet;
    // A target may call this for each input, so the local log does not echo the same loading
    // messages again and again.
    quiet.set_echo(std::nullopt);
    BuildSettings::Load(file, quiet);
    GlobalSettings::ApplyBuildSettings();
}

void report_logged_exceptions(engine::Engine& engine) {
    static std::set<std::string> seen;
    engine.log().add_listener([](const engine::LogEntry& entry) {
        if (entry.level != engine::LogLevel::Exception || seen.size() >= max_reported_exceptions) return;
        // Duplicates are judged by the message alone, and insert reports true just for a new one.
        if (seen.insert(entry.message).second)
            std::fprintf(stderr, "fuzz: logged %s\n", engine::format_log_line(entry).c_str());
    });
}

void require(bool condition, std::string_view what) {
    if (condition) return;
    // A string_view need not end in NUL, so the length is passed along with the pointer.
    std::fprintf(stderr, "fuzz: %.*s\n", static_cast<int>(what.size()), what.data());
    // Unlike an exception, an abort cannot be swallowed by a target's catch block, and the fuzzer
    // records it as a crash.
    std::abort();
}

}  // namespace tapland::fuzz
