#pragma once
// Navigation, carried by every scene: scene loads behind a spinner, the menu screens, the back key,
// the parental gate in front of adult screens, store pages, and the announcements on the hub.

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/async/task.h"
#include "engine/base/ref.h"
#include "engine/scene/component.h"

#include "core/events/event_aggregator.h"

namespace engine {
class SceneLoad;
class SceneObject;
class UiText;
}  // namespace engine

namespace tapland {

class GameManager : public engine::Component {
public:
    GameManager();

    // Shows the run counter every frame when set and active.
    engine::Ref<engine::UiText> DebugInfoText;
    // Loading indicator (an object with a SpinnerControler); optional.
    engine::Ref<engine::SceneObject> Spinner;

    // The scene most recently requested through LoadScene, and the one before it; empty until then.
    static inline std::string CurrentSceneName;
    static inline std::string PrevSceneName;

    Events::IEventAggregator& EventAggregator();

    // Dropped while a load is still running.
    void LoadScene(std::string sceneName);
    void OpenMenu();
    void OpenSceneSelector();
    void OpenCalc();
    void OpenOptions();
    void OpenRateUs();
    // The rating screen from the quit screen: OpenRateUs, then the analytics event "RateUsOnQuit_Clicked".
    void OpenRateUsOnQuit();
    void OpenQuitPanel();
    void OpenDeveloperPage();
    void OpenOtherGamePage(std::string url);
    void ShowSpinner();
    void HideSpinner();
    bool areMenuScreensActive() const;
    void HideMenuScreens();
    // What back does over an open screen: hides the screens and shows "Main" again (the screens' back
    // buttons).
    void CloseMenuScreens();
    static void GetSystemInfo();
    // What the back key does, for a back button a child can see; nothing while the child lock is on.
    void GoBack();

    // The gate in front of adult screens: its success callback is set, then the gate opens.
    void OpenOptionsWithCalc();
    void OpenRateUsWithCalc();
    // The quit screen's rating button: the gate, then OpenRateUsOnQuit.
    void OpenRateUsOnQuitWithCalc();
    void OpenDeveloperPageWithCalc();
    void OpenOtherGamePageWithCalc(std::string url);

    // For tests and the process's start.
    static void ResetSceneNames();

protected:
    void on_enabled() override;
    void on_first_frame() override;
    void on_frame() override;

private:
    engine::Task<> LoadSceneAsync(std::string sceneName);
    void OpenScreenOverMain(std::string_view screen, std::string_view screenName);
    // Returns true when the lock or the good-night screen took the back key (the frame's work stops).
    bool HandleBackKey();

    Events::EventAggregator* _eventAggregator;
    std::shared_ptr<engine::SceneLoad> _loadSceneAsync;
    const std::array<std::string_view, 4> _menuScreens{"Canvas/Options", "Canvas/RateUs", "Canvas/Calculator",
                                                       "Canvas/Quit"};
};

}  // namespace tapland
