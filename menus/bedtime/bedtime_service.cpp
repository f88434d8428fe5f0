#include "menus/bedtime/bedtime_service.h"

#include <chrono>

#include "engine/audio/audio_host.h"
#include "engine/audio/audio_system.h"
#include "engine/base/clock.h"
#include "engine/content/content_host.h"
#include "engine/content/content_library.h"
#include "engine/content/scene_load.h"
#include "engine/graphics/animator_system.h"
#include "engine/graphics/graphics_host.h"
#include "engine/platform/platform_host.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_host.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"

#include "core/game_manager.h"
#include "core/global_settings.h"
#include "core/menu_analytics.h"
#include "core/scene_object_helper.h"
#include "core/scene_survivor.h"
#include "core/user_preferences.h"
#include "input/touch_inspector.h"

#include "kit/night_sky.h"
#include "kit/sound/audio_manager.h"

namespace tapland {

namespace {

// The sky's controllers find each other on their first frame; night is brought after that.
constexpr int SkyReadyFrames = 2;

}  // namespace

bool BedtimeService::IsGameScene(const std::string& name) { return name.starts_with("GameScene"); }

void BedtimeService::on_created() {
    if (BedtimeService* live = instance.get(); live != nullptr && live != this) {
        SceneSurvivor::StandDown(*this);
        return;
    }
    instance = this;
    _countedMinutes = GlobalSettings::PlayTimeMinutes;
    _eventAggregator->SubscribeEvent(this);
    _sceneLoaded = engine::content_host(*this).add_scene_loaded_listener(
        [this](engine::Scene& scene) { OnSceneLoaded(scene); });
    SceneSurvivor::Keep(*this);
}

void BedtimeService::on_destroyed() {
    if (instance.get() != this) return;
    _eventAggregator->UnsubscribeEvent(this);
    _sceneLoaded.reset();
    instance.reset();
}

void BedtimeService::on_first_frame() {
    if (instance.get() != this) return;
    // The settings were loaded before this service came: the start-up event has been missed.
    if (!_startChecked && UserPreferences::IsInitialized()) {
        _startChecked = true;
        _countedMinutes = GlobalSettings::PlayTimeMinutes;
        _returnToGoodNight = GoodNightIsRecent();
    }
}

void BedtimeService::OnEventHandler(const Events::GlobalSettingsChanged& e) {
    if (e.FromSettings && !_startChecked) {
        _startChecked = true;
        _returnToGoodNight = GoodNightIsRecent();
    }
    // A grown-up's new choice counts from now.
    if (GlobalSettings::PlayTimeMinutes != _countedMinutes) {
        _countedMinutes = GlobalSettings::PlayTimeMinutes;
        _played = 0;
        // A night already falling is lifted too (on the next frame, outside this announcement).
        if (_phase == Phase::WindingDown) _wakeUp = true;
    }
}

bool BedtimeService::GoodNightIsRecent() const {
    if (!GlobalSettings::GoodNightAt) return false;
    const auto since = host().wall_now() - *GlobalSettings::GoodNightAt;
    return since >= std::chrono::seconds(0) && since < std::chrono::minutes(ReturnWithinMinutes);
}

void BedtimeService::on_frame() {
    if (instance.get() != this) return;
    if (_returnToGoodNight) {
        _returnToGoodNight = false;
        if (_phase != Phase::GoodNight) ShowGoodNight();
    }
    if (_wakeUp) {
        _wakeUp = false;
        if (_phase == Phase::WindingDown) WakeUp();
    }
    const bool inGame = IsGameScene(engine::content_host(*this).active_scene().name());
    if (inGame && _phase != Phase::Playing) KeepNight();
    ++_sceneFrames;
    // A hidden window or page is no play.
    if (!inGame || engine::platform_host(*this).hidden()) return;
    const engine::Micros delta = host().clock().frame_delta();
    switch (_phase) {
        case Phase::Playing:
            if (GlobalSettings::PlayTimeMinutes <= 0) return;
            _played += delta;
            if (_played >= engine::Micros{GlobalSettings::PlayTimeMinutes} * 60'000'000) StartWindDown();
            break;
        case Phase::WindingDown:
            _windDown += delta;
            if (_windDown >= engine::millis(WindDownInMs)) ShowGoodNight();
            break;
        case Phase::GoodNight:
            break;
    }
}

void BedtimeService::StartWindDown() {
    _phase = Phase::WindingDown;
    _windDown = 0;
    MenuAnalytics::Track("Bedtime_Reached");
    engine::graphics_host(*this).animations().set_time_scale(WindDownSpeed);
    engine::audio_host(*this).audio().set_group_volume(engine::VoiceGroup::Effects, WindDownVolume);
    if (AudioManager* music = AudioManager::Instance()) music->PlayLullaby(LullabyClip, LullabyVolume);
    KeepNight();
}

namespace {

// The component of `object` that answers for the sky, as a handle that turns null when it goes.
engine::Ref<engine::Component> SkyPart(engine::SceneObject& object) {
    if (auto* sky = object.get_component<NightSky>())
        return engine::Ref<engine::Component>(*dynamic_cast<engine::Component*>(sky));
    return {};
}

}  // namespace

void BedtimeService::KeepNight() {
    if (_sceneFrames < SkyReadyFrames) return;
    // Looked up once per scene: a scene without a sky is searched no further.
    if (!_skySearched) {
        _skySearched = true;
        if (engine::SceneObject* sun = SceneObjectHelper::FindInActiveObjectByName("sun", std::nullopt))
            _sun = SkyPart(*sun);
        if (engine::SceneObject* moon = SceneObjectHelper::FindInActiveObjectByName("moon", std::nullopt))
            _moon = SkyPart(*moon);
    }
    if (auto* moon = dynamic_cast<NightSky*>(_moon.get())) moon->HoldNight(true, false);
    // A sun busy with a tap or a move is asked again on a later frame.
    if (auto* sun = dynamic_cast<NightSky*>(_sun.get())) sun->BringNight();
}

void BedtimeService::ShowGoodNight() {
    if (_phase == Phase::Playing) {
        // Straight from a start soon after the last good night: no wind-down, but the same quiet.
        engine::graphics_host(*this).animations().set_time_scale(WindDownSpeed);
        if (AudioManager* music = AudioManager::Instance()) music->PlayLullaby(LullabyClip, LullabyVolume);
    }
    _phase = Phase::GoodNight;
    // The game under the screen goes quiet; the lullaby is the screen's own music.
    engine::audio_host(*this).audio().set_group_volume(engine::VoiceGroup::Effects, 0);
    GlobalSettings::IsGoodNightShown = true;
    GlobalSettings::GoodNightAt = host().wall_now();
    _eventAggregator->PublishEvent(Events::GlobalSettingsChanged(false));
    if (!_screen && engine::content_host(*this).content().find_template(GoodNightScreen.name)) {
        engine::SceneObject& screen = engine::content_host(*this).instantiate(GoodNightScreen.name, {});
        engine::content_host(*this).keep_across_loads(screen);
        _screen = &screen;
    }
    SetSceneInput(false);
}

void BedtimeService::SetSceneInput(bool on) {
    // Under the screen the world takes no touches, swipes across the whole screen included.
    if (!on) {
        if (engine::SceneObject* inspector = engine::content_host(*this).find("TouchInspector")) {
            if (auto* component = inspector->get_component<TouchInspector>()) {
                component->set_enabled(false);
                _sceneInput = component;
            }
        }
    } else if (TouchInspector* component = _sceneInput.get()) {
        component->set_enabled(true);
        _sceneInput = nullptr;
    }
}

void BedtimeService::OnSceneLoaded(engine::Scene& /*scene*/) {
    _sceneFrames = 0;
    _skySearched = false;
    _sun = nullptr;
    _moon = nullptr;
    // Kept apart from the music it came with, under a name of its own.
    if (&object().scene() == &engine::content_host(*this).persistent_scene() && object().name() != "Bedtime")
        object().set_name("Bedtime");
    if (_phase != Phase::GoodNight) return;
    SetSceneInput(false);
    // The new scene's screens came later; the good-night screen goes back on top of them.
    if (engine::SceneObject* screen = _screen.get()) {
        if (auto* canvas = screen->get_component<engine::Canvas>()) {
            canvas->set_enabled(false);
            canvas->set_enabled(true);
        }
    }
}

void BedtimeService::RemoveScreen() {
    if (engine::SceneObject* screen = _screen.get()) host().destroy(*screen);
    _screen = nullptr;
}

void BedtimeService::WakeUp() {
    const bool inGame = IsGameScene(engine::content_host(*this).active_scene().name());
    _phase = Phase::Playing;
    _played = 0;
    _windDown = 0;
    RemoveScreen();
    SetSceneInput(true);
    engine::graphics_host(*this).animations().set_time_scale(1);
    engine::audio_host(*this).audio().set_group_volume(engine::VoiceGroup::Effects, 1);
    if (AudioManager* music = AudioManager::Instance()) music->StopLullaby(inGame);
    GlobalSettings::IsGoodNightShown = false;
    GlobalSettings::GoodNightAt.reset();
    _eventAggregator->PublishEvent(Events::GlobalSettingsChanged(false));
    if (auto* moon = dynamic_cast<NightSky*>(_moon.get())) moon->HoldNight(false, inGame);
}

void BedtimeService::ExtendPlayTime() {
    if (_phase == Phase::Playing) return;
    MenuAnalytics::Track("Bedtime_Extended");
    WakeUp();
}

void BedtimeService::GoBackToMenu() {
    if (_phase == Phase::Playing) return;
    WakeUp();
    if (engine::content_host(*this).active_scene().name() == "Menu") return;
    if (engine::SceneObject* managerObject = engine::content_host(*this).find("GameManager"))
        if (auto* manager = managerObject->get_component<GameManager>()) manager->OpenMenu();
}

}  // namespace tapland
