/*
 * Turns button presses and the back key into scene loads, screen switches and hub events. Scene
 * changes go through LoadScene, which drops a request while a load is running and otherwise starts
 * the LoadSceneAsync coroutine. Menu screens are objects inside the current scene that are
 * switched active or inactive, with "Main" hidden behind some of them. The gated variants park a
 * callback in ParentalGateSuccess::Action and then open the calculator. The child lock and
 * good-night flags in GlobalSettings decide whether going back does anything.
 */
#include "core/game_manager.h"

#include "engine/async/waits.h"
#include "engine/base/input.h"
#include "engine/base/log.h"
#include "engine/content/content_host.h"
#include "engine/content/scene_load.h"
#include "engine/platform/platform_host.h"
#include "engine/platform/system_calls.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_host.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_text.h"

#include "core/build_settings.h"
#include "core/events/game_scene_being_changed.h"
#include "core/events/screen_being_changed.h"
#include "core/events/show_lock_information.h"
#include "core/global_settings.h"
#include "core/menu_analytics.h"
#include "core/parental_gate_success.h"
#include "core/scene_object_helper.h"
#include "core/spinner_controler.h"

namespace tapland {

// The hub is taken once, here. A later EventAggregator::NewInstance does not move this manager to
// the new hub.
GameManager::GameManager() : _eventAggregator(&Events::EventAggregator::Instance()) {}

Events::IEventAggregator& GameManager::EventAggregator() {
    return _eventAggregator ? *_eventAggregator : Events::EventAggregator::Instance();
}

void GameManager::ResetSceneNames() {
    CurrentSceneName.clear();
    PrevSceneName.clear();
}

void GameManager::on_enabled() {
    engine::platform_host(*this).system().set_screen_sleep_timeout(engine::never_sleep);
}

void GameManager::on_first_frame() {
    GetSystemInfo();
    HideMenuScreens();
}

void GameManager::on_frame() {
    if (HandleBackKey()) return;
    if (auto* text = DebugInfoText.get(); text && text->is_active_and_enabled())
        text->set_text(std::to_string(GlobalSettings::RunCntValue));
}

bool GameManager::HandleBackKey() {
    if (!host().input().back_pressed()) return false;
    if (GlobalSettings::IsLockActive) return true;
    // Only the grown-ups' gate on the good-night screen leads away from it.
    if (GlobalSettings::IsGoodNightShown) return true;
    // GoBack repeats both checks because buttons can call it directly. The result is false even
    // though the key was used, so on_frame still updates the debug text.
    GoBack();
    return false;
}

// Goes back one level: an open menu screen closes first, and only the next call leaves the scene.
// From "GameScene2" the prefix test leads to "SceneSelector", from there to "Menu", and in "Menu"
// the quit panel opens.
void GameManager::GoBack() {
    if (GlobalSettings::IsLockActive || GlobalSettings::IsGoodNightShown) return;
    if (areMenuScreensActive()) {
        CloseMenuScreens();
        return;
    }
    const std::string& scene = object().scene().name();
    if (scene == "Menu")
        OpenQuitPanel();
    else if (scene.starts_with("GameScene"))
        LoadScene("SceneSelector");
    else
        OpenMenu();
}

void GameManager::LoadScene(std::string sceneName) {
    // A finished load stays in _loadSceneAsync, so both null and done mean that a new load may
    // start.
    if (_loadSceneAsync && !_loadSceneAsync->done()) return;
    LoadSceneAsync(std::move(sceneName)).detach();
}

// The name is taken by value so that the coroutine frame owns it across the waits.
engine::Task<> GameManager::LoadSceneAsync(std::string sceneName) {
    ShowSpinner();
    _loadSceneAsync = engine::content_host(*this).load_scene_async(sceneName);
    // Activation is held back until progress reaches 0.9, so the names and both events below go
    // out before the new scene may take over.
    _loadSceneAsync->set_allow_activation(false);
    // The order matters: after loading "Menu" and then "SceneSelector", PrevSceneName is "Menu".
    // Loading the same scene twice makes both names equal.
    PrevSceneName = CurrentSceneName;
    CurrentSceneName = sceneName;
    EventAggregator().PublishEvent(
        Events::GameSceneBeingChanged(sceneName, engine::content_host(*this).active_scene().name()));
    EventAggregator().PublishEvent(Events::ScreenBeingChanged(sceneName));
    while (_loadSceneAsync->progress() < 0.9f) co_await engine::next_frame();
    _loadSceneAsync->set_allow_activation(true);
    HideSpinner();
    co_await engine::next_frame();
}

void GameManager::OpenMenu() { LoadScene("Menu"); }

void GameManager::OpenSceneSelector() {
    // Unlike GoBack, which does nothing under the lock, this tells listeners that the lock stopped
    // the user.
    if (GlobalSettings::IsLockActive) {
        EventAggregator().PublishEvent(Events::ShowLockInformation());
        return;
    }
    LoadScene("SceneSelector");
}

void GameManager::OpenCalc() {
    if (auto* calc = SceneObjectHelper::FindInActiveObjectByName("Calculator", std::nullopt))
        calc->set_active(true);
}

// Either object may be absent and is then skipped, but the event is published regardless. Main is
// hidden here, and CloseMenuScreens is what brings it back.
void GameManager::OpenScreenOverMain(std::string_view screen, std::string_view screenName) {
    if (auto* s = SceneObjectHelper::FindInActiveObjectByName(screen, std::nullopt)) s->set_active(true);
    if (auto* main = engine::content_host(*this).find("Main")) main->set_active(false);
    EventAggregator().PublishEvent(Events::ScreenBeingChanged(std::string(screenName)));
}

void GameManager::OpenOptions() { OpenScreenOverMain("Options", "Options"); }

void GameManager::OpenRateUs() { OpenScreenOverMain("RateUs", "RateUs"); }

void GameManager::OpenRateUsOnQuit() {
    // The rating screen takes the quit screen's place: left open, the quit screen would cover it.
    if (auto* quit = engine::content_host(*this).find("Canvas/Quit")) quit->set_active(false);
    OpenRateUs();
    MenuAnalytics::Track("RateUsOnQuit_Clicked");
}

void GameManager::OpenQuitPanel() {
    // The quit screen covers "Main", which stays visible behind it.
    if (auto* quit = SceneObjectHelper::FindInActiveObjectByName("Quit", std::nullopt))
        quit->set_active(true);
    // The event says "QuitPanel" although the object is named "Quit".
    EventAggregator().PublishEvent(Events::ScreenBeingChanged("QuitPanel"));
}

void GameManager::OpenDeveloperPage() {
    EventAggregator().PublishEvent(Events::ScreenBeingChanged("Google:DevelperPage"));
    engine::platform_host(*this).system().open_url(BuildSettings::DeveloperPageUrl);
}

// Two setting names are swapped for their addresses; other text is opened unchanged.
void GameManager::OpenOtherGamePage(std::string url) {
    MenuAnalytics::Track("OpenOtherGamePage_Clicked");
    // Buttons may name one of the other-game settings instead of repeating its address.
    if (url == "OurGamesFirstGamePageUrl")
        url = GlobalSettings::OurGamesFirstGamePageUrl;
    else if (url == "OurGamesSecondGamePageUrl")
        url = GlobalSettings::OurGamesSecondGamePageUrl;
    engine::platform_host(*this).system().open_url(url);
}

void GameManager::OpenOptionsWithCalc() {
    engine::Ref<GameManager> self(*this);
    // There is one Action for all gated calls, so the latest assignment replaces an earlier one.
    // It is set before the gate opens, and the callback tests its reference because it runs later.
    ParentalGateSuccess::Action = [self] {
        if (self) self->OpenOptions();
    };
    OpenCalc();
}

void GameManager::OpenRateUsWithCalc() {
    engine::Ref<GameManager> self(*this);
    ParentalGateSuccess::Action = [self] {
        if (self) self->OpenRateUs();
    };
    OpenCalc();
}

void GameManager::OpenRateUsOnQuitWithCalc() {
    engine::Ref<GameManager> self(*this);
    // The quit screen is hidden inside the callback, so it stays as it is until the gate succeeds.
    ParentalGateSuccess::Action = [self] {
        if (self) self->OpenRateUsOnQuit();
    };
    OpenCalc();
}

void GameManager::OpenDeveloperPageWithCalc() {
    engine::Ref<GameManager> self(*this);
    ParentalGateSuccess::Action = [self] {
        if (self) self->OpenDeveloperPage();
    };
    OpenCalc();
}

void GameManager::OpenOtherGamePageWithCalc(std::string url) {
    engine::Ref<GameManager> self(*this);
    // The address is captured by copy, since the parameter is gone by the time the callback runs.
    ParentalGateSuccess::Action = [self, url] {
        if (self) self->OpenOtherGamePage(url);
    };
    OpenCalc();
}

void GameManager::ShowSpinner() {
    if (auto* s = Spinner.get())
        if (auto* spinner = s->get_component<SpinnerControler>()) spinner->Show();
}

void GameManager::HideSpinner() {
    if (auto* s = Spinner.get())
        if (auto* spinner = s->get_component<SpinnerControler>()) spinner->Hide();
}

// Relies on find no longer returning a screen once HideMenuScreens has deactivated it; otherwise
// GoBack would keep closing screens and never change the scene.
bool GameManager::areMenuScreensActive() const {
    for (auto path : _menuScreens)
        if (engine::content_host(*this).find(path)) return true;
    return false;
}

void GameManager::HideMenuScreens() {
    for (auto path : _menuScreens)
        if (auto* screen = engine::content_host(*this).find(path)) screen->set_active(false);
}

void GameManager::CloseMenuScreens() {
    HideMenuScreens();
    // Main may have been deactivated by OpenScreenOverMain, hence the lookup that covers inactive
    // objects.
    if (auto* main = SceneObjectHelper::FindInActiveObjectByName("Main", std::nullopt))
        main->set_active(true);
}

// Runs before HideMenuScreens in on_first_frame, so an exception escaping from here would leave
// the menu screens unhidden.
void GameManager::GetSystemInfo() {
    // Any failure is ignored: this is information only.
    try {
        engine::current_host().log().info("Device Id:" +
                                          engine::current_host<engine::PlatformHost>().system().device_id());
    } catch (...) {
    }
}

}  // namespace tapland
