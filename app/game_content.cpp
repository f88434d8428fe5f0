/*
 * Prepares an engine and the game's static services for a run. One function fills the engine's
 * catalogues from the content and generated folders, in an order where later steps look things up
 * in earlier ones; the other turns the parsed command line into a language and a set of outside
 * clients. The headless run loads the content first and applies the options after it, so the
 * command line has the last word.
 */
#include "app/game_content.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "engine/audio/audio_system.h"
#include "engine/content/content_library.h"
#include "engine/graphics/animator_system.h"
#include "engine/graphics/sprite_catalog.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/ads_client.h"
#include "engine/platform/localization.h"
#include "engine/platform/remote_config_client.h"
#include "engine/runtime/engine.h"

#include "app/options.h"
#include "app/process_state.h"
#include "app/registration.h"
#include "core/build_settings.h"
#include "core/global_settings.h"
#include "core/language_enum.h"
#include "core/menu_analytics.h"
#include "core/user_preferences.h"
#include "menus/selector/scene_tile_pictures.h"
#include "services/ads/ads_request.h"
#include "services/analytics_service.h"
#include "services/service_clients.h"

namespace tapland {

namespace {

// Sounds and spoken words made by the build: TAPLAND_GENERATED_DIR, else the installed ones, else the
// build folder's content/.
std::filesystem::path generated_directory() {
    // A variable that is set but empty counts as unset, so the search goes on to the installed
    // data.
    if (const char* dir = std::getenv("TAPLAND_GENERATED_DIR"); dir && *dir) return dir;
    if (auto installed = installed_data_directory()) return *installed / "generated";
    return TAPLAND_GENERATED_CONTENT_DIR;
}

}  // namespace

void apply_run_options(const Options& options, const std::filesystem::path& data_dir) {
    // The parser has already refused names that LanguageFromName does not know, so the lookup
    // finds a language here. RunLanguage keeps the choice separately from the current language.
    if (!options.language.empty()) {
        GlobalSettings::CurrentLanguage = LanguageFromName(options.language);
        UserPreferences::RunLanguage = GlobalSettings::CurrentLanguage;
    }
    std::optional<std::filesystem::path> remote;
    if (!options.remote_config_file.empty()) remote = options.remote_config_file;
    if (!data_dir.empty()) {
        // The file is passed on as an optional: empty means that no --remote-config was given.
        Services::UseDesktopClients(data_dir, remote);
    } else if (remote) {
        // With a settings file but no data folder, only the remote configuration client is
        // supplied. With neither, the clients already in place stay.
        Services::UseClients(nullptr, std::make_shared<engine::FileRemoteConfigClient>(*remote));
    }
    AdsClients::Use(std::make_shared<engine::DesktopAdsClient>(options.ads == "fail" ? engine::AdFill::Fail
                                                                                     : engine::AdFill::Fill));
    // The lambda captures nothing, so it may outlive this call; reset_process_state clears it.
    MenuAnalytics::TrackGameEvent = [](std::string_view action) {
        AnalyticsService::TrackEvent(GACategories::Game, action);
    };
}

void load_game_content(engine::Engine& engine) {
    // Component types go in before any content is read.
    register_all_components(engine.registry());
    std::filesystem::path content = content_directory();
    // An installed game keeps the pictures it names beside its content; a checkout has them from npm.
    if (auto installed = installed_data_directory(); installed && content == *installed / "content")
        engine.sprites().set_picture_root(*installed / "twemoji");
    engine.sprites().load(content / "sprites.json", engine.log());
    AddSceneTilePictures(engine.sprites(), generated_directory() / "Tiles", engine.log());
    engine.audio().load({generated_directory()}, engine.log());
    engine.animations().load(content / "animations", engine.log());
    engine.localization().load(content / "texts.json", engine.log());
    // Installed after both picture loads and before the content load, so names are looked up in a
    // filled catalogue. The lambda holds the engine by reference and must not be called once the
    // engine is gone.
    engine.content().set_asset_check(engine::AssetKind::Sprite, [&engine](std::string_view n) {
        return engine.sprites().find(n) != nullptr;
    });
    BuildSettings::Load(content / "build_settings.json", engine.log());
    // Takes no arguments, so the build settings have to be loaded by the line above first.
    GlobalSettings::ApplyBuildSettings();
    engine.content().load(content, engine.log());
    const auto& project = engine.content().project();
    // The project is known only after the content load, and its layers are declared before the
    // loop below asks for their indices.
    engine.declare_project(project.tags, project.layers);
    for (const auto& [layer, meets] : project.layer_collisions) {
        // One bit for each layer that this one meets: indices 0 and 3 give 1 | 8 = 9. An index
        // above 15 is held at bit 15, so that the mask fits its 16 bits.
        std::uint16_t bits = 0;
        for (const std::string& other : meets)
            bits |= static_cast<std::uint16_t>(1u << std::min(engine.layer_index(other), 15));
        engine.physics().set_layer_meets(engine.layer_index(layer), bits);
    }
}

}  // namespace tapland
