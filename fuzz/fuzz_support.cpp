#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <system_error>

#include <unistd.h>

#include "engine/content/content_library.h"
#include "engine/graphics/sprite_catalog.h"
#include "engine/platform/log.h"
#include "engine/platform/system_calls.h"
#include "engine/runtime/engine.h"

#include "app/game_content.h"
#include "app/process_state.h"
#include "app/registration.h"

namespace tapland::fuzz {

namespace fs = std::filesystem;

namespace {

// Past this many distinct messages a run stays quiet: mutated names make endless new ones.
constexpr std::size_t max_reported_exceptions = 20;

struct WorkFolder {
    fs::path path;
    WorkFolder() {
        path = fs::temp_directory_path() / ("tapland-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(path);
    }
    ~WorkFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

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
    for (const auto& entry : fs::directory_iterator(folder, ec)) fs::remove_all(entry.path(), ec);
}

std::string_view as_text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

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
    engine::EngineConfig config;
    config.wall_start = fixed_wall_start();
    auto e = std::make_unique<engine::Engine>(config);
    e->log().set_echo(std::nullopt);
    e->set_system(std::make_unique<engine::RecordingSystemCalls>(TAPLAND_VERSION));
    switch (setup) {
        case Setup::Bare:
            break;
        case Setup::Components: {
            register_all_components(e->registry());
            e->sprites().load(content_directory() / "sprites.json", e->log());
            engine::Engine& engine = *e;
            e->content().set_asset_check(engine::AssetKind::Sprite, [&engine](std::string_view name) {
                return engine.sprites().find(name) != nullptr;
            });
            break;
        }
        case Setup::Game:
            load_game_content(*e);
            break;
    }
    return e;
}

void report_logged_exceptions(engine::Engine& engine) {
    static std::set<std::string> seen;
    engine.log().add_listener([](const engine::LogEntry& entry) {
        if (entry.level != engine::LogLevel::Exception || seen.size() >= max_reported_exceptions) return;
        if (seen.insert(entry.message).second)
            std::fprintf(stderr, "fuzz: logged %s\n", engine::format_log_line(entry).c_str());
    });
}

void require(bool condition, std::string_view what) {
    if (condition) return;
    std::fprintf(stderr, "fuzz: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

}  // namespace tapland::fuzz
