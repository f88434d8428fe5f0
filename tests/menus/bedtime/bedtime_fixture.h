#pragma once
// A small world for bedtime: scenes built in code with what every real scene carries (preferences, touch
// input, navigation, the music with the bedtime service) and, in game scenes, the sun and the moon.

#include <string>
#include <string_view>

#include "engine/graphics/camera.h"
#include "engine/platform/preference_store.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"

#include "core/game_manager.h"
#include "core/menu_analytics.h"
#include "core/preferences_codec.h"
#include "core/user_preferences.h"
#include "input/touch_inspector.h"
#include "menus/bedtime/bedtime_service.h"
#include "scenery/sky/moon_controller.h"
#include "scenery/sky/sun_controller.h"
#include "services/analytics_service.h"

#include "support/simulation.h"

namespace tapland::testing {

inline SimulationOptions BedtimeOptions() {
    SimulationOptions options;
    // Ten frames a second keep ten minutes of play quick; every frame is exactly 0.1 s.
    options.fps = 10;
    options.load_content = true;
    return options;
}

class BedtimeWorld {
public:
    explicit BedtimeWorld(int playTimeMinutes, SimulationOptions options = BedtimeOptions()) : sim(options) {
        if (playTimeMinutes > 0) Store("GlobalSettings.PlayTimeMinutes", std::to_string(playTimeMinutes));
        // As the program routes the menus' events.
        MenuAnalytics::TrackGameEvent = [](std::string_view action) {
            AnalyticsService::TrackEvent(GACategories::Game, action);
        };
    }

    void Store(std::string_view key, std::string_view value) {
        sim.engine().preferences().set(Cryptography::Encrypt(key), Cryptography::Encrypt(value));
    }
    std::optional<std::string> Stored(std::string_view key) {
        return Cryptography::Decrypt(sim.engine().preferences().get(Cryptography::Encrypt(key)));
    }

    // A fresh scene of that name; game scenes get a sky.
    void Enter(const std::string& name) {
        engine::Engine& e = sim.engine();
        e.reset_scene(name);
        e.active_scene().create_object("Main Camera").add_component<engine::Camera>();
        e.active_scene().create_object("Services").add_component<UserPreferences>();
        e.active_scene().create_object("TouchInspector").add_component<TouchInspector>();
        e.active_scene().create_object("GameManager").add_component<GameManager>();
        e.instantiate("Music", {});
        if (name.starts_with("GameScene")) {
            e.instantiate("Sky/Sun", {-4, 3, 0}).set_name("sun");
            e.instantiate("Sky/Moon", {4, 3, 0}).set_name("moon");
        }
    }

    BedtimeService& Service() {
        BedtimeService* service = BedtimeService::Instance();
        if (!service) throw std::runtime_error("no bedtime service");
        return *service;
    }
    SunController* Sun() {
        engine::SceneObject* o = sim.engine().find("sun");
        return o ? o->get_component<SunController>() : nullptr;
    }
    MoonController* Moon() {
        engine::SceneObject* o = sim.engine().find("moon");
        return o ? o->get_component<MoonController>() : nullptr;
    }
    // Plays until the count reaches the limit and the wind-down begins.
    void PlayUntilNight() {
        for (int i = 0; i < 100'000 && Service().CurrentPhase() == BedtimeService::Phase::Playing; ++i)
            sim.advance_frames(1);
    }
    void PlayUntilGoodNight() {
        for (int i = 0; i < 100'000 && Service().CurrentPhase() != BedtimeService::Phase::GoodNight; ++i)
            sim.advance_frames(1);
    }
    int AnalyticsEvents(std::string_view name) const {
        int n = 0;
        for (const auto& line : sim.trace_of("analytics"))
            if (line.value("name", "") == name && line["parameters"].value("item_category", "") == "Game")
                ++n;
        return n;
    }

    Simulation sim;
};

}  // namespace tapland::testing
