#pragma once
// Bedtime: counts the play time in the game scenes and, at the limit the grown-ups chose, winds the world
// down into night for a minute, then covers the game with the good-night screen until a grown-up lifts it.

#include <string>

#include "engine/base/clock.h"
#include "engine/base/ref.h"
#include "engine/base/subscription.h"
#include "engine/content/asset_ref.h"
#include "engine/scene/component.h"

#include "core/events/event_aggregator.h"
#include "core/events/global_settings_changed.h"
#include "core/events/subscriber.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace tapland {

class TouchInspector;

// Made in the first scene that holds it and kept across loads, as the music is; copies in later scenes
// remove themselves. The play time counts only while a game scene is on show and the window is not
// hidden; it starts again from nothing at each start of the app.
class BedtimeService : public engine::Component, public Events::ISubscriber<Events::GlobalSettingsChanged> {
public:
    enum class Phase { Playing, WindingDown, GoodNight };

    BedtimeService() : _eventAggregator(&Events::EventAggregator::Instance()) {}

    // What the music turns into when play time is over, and how loud.
    engine::ClipRef LullabyClip;
    float LullabyVolume = 0.12f;
    // How long the world winds down before the good-night screen.
    int WindDownInMs = 60'000;
    // While winding down: the sound effects' volume and the animators' speed.
    float WindDownVolume = 0.5f;
    float WindDownSpeed = 0.5f;
    // A start this soon after the good-night screen opens on it again.
    int ReturnWithinMinutes = 30;
    // The screen's template.
    engine::TemplateRef GoodNightScreen{"GoodNight"};

    // The live service, or null.
    static BedtimeService* Instance() { return instance.get(); }

    Phase CurrentPhase() const { return _phase; }
    // Play time counted towards the limit so far.
    engine::Micros PlayedMicros() const { return _played; }
    // Time wound down so far.
    engine::Micros WindDownMicros() const { return _windDown; }
    // The good-night screen on show, or null.
    engine::SceneObject* Screen() const { return _screen.get(); }

    // The grown-ups' two choices on the good-night screen: another period of the same length, or the menu.
    void ExtendPlayTime();
    void GoBackToMenu();

    // A change of the play time starts the count again; the start-up load may bring back the good night.
    void OnEventHandler(const Events::GlobalSettingsChanged& e) override;

    // For tests and a fresh start of the process.
    static void ResetState() { instance.reset(); }

protected:
    void on_created() override;
    void on_first_frame() override;
    void on_frame() override;
    void on_destroyed() override;

private:
    void StartWindDown();
    void ShowGoodNight();
    // Day again, the effects and animators at their own pace, the scene's music.
    void WakeUp();
    void RemoveScreen();
    // Night in the scene on show: the sun sets as its swipe sets it, and the moon stays up.
    void KeepNight();
    void SetSceneInput(bool on);
    void OnSceneLoaded(engine::Scene& scene);
    // Whether a stored good night is recent enough to come back to: within the time, and not in the
    // future (a clock set back counts as long ago).
    bool GoodNightIsRecent() const;
    static bool IsGameScene(const std::string& name);

    Events::IEventAggregator* _eventAggregator;
    inline static engine::Ref<BedtimeService> instance;
    Phase _phase = Phase::Playing;
    engine::Micros _played = 0;
    engine::Micros _windDown = 0;
    int _countedMinutes = 0;
    bool _startChecked = false;
    bool _returnToGoodNight = false;
    bool _wakeUp = false;
    // Frames the scene on show has run; the sky is left alone until its controllers have found each other.
    int _sceneFrames = 0;
    bool _skySearched = false;
    engine::Ref<engine::SceneObject> _screen;
    // The scene's sun and moon, driven through their NightSky side.
    engine::Ref<engine::Component> _sun;
    engine::Ref<engine::Component> _moon;
    engine::Ref<TouchInspector> _sceneInput;
    engine::Subscription _sceneLoaded;
};

}  // namespace tapland
