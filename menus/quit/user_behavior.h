#pragma once
// Counts the child's taps and records the screen history for the whole process, and from them decides
// whether the quit screen offers a rating and whether the store's in-app review is launched.

#include <string>
#include <vector>

#include "engine/scene/component.h"

#include "core/events/event_aggregator.h"
#include "core/events/screen_being_changed.h"
#include "menus/quit/screen_change_history.h"

namespace tapland {

class UserBehavior : public engine::Component, public Events::ISubscriber<Events::ScreenBeingChanged> {
public:
    UserBehavior();

    static inline int ClickCounter = 0;

    // History entries entered less than 2 minutes ago.
    static double ScreenChangeInLast2min();
    // Each call evaluates the rule and keeps its condition code (e.g. "C1S0T1R1").
    static bool ShowRateUsOnQuit();
    static bool ShowInAppReviewOnQuit();
    static const std::string& ShowRateUsOnQuitString() { return _showRateUsOnQuitString; }
    static const std::string& ShowInAppReviewOnQuitString() { return _showInAppReviewOnQuitString; }
    static const std::vector<ScreenChangeHistory>& SceneChanges() { return _sceneChanges; }

    void DetectTouch();
    void OnTouch();
    void SceneSelectorSelected();
    void MenuSelected();
    void RateUsSelected();
    void QuitPanelSelected();
    static void UpdateScreenChangeHistory(const Events::ScreenBeingChanged& e);

    void OnEventHandler(const Events::ScreenBeingChanged& e) override;

    // Empties the counters and the history, as at the process's start (tests).
    static void ResetState();

protected:
    void on_first_frame() override;
    void on_frame() override;

private:
    struct Conditions {
        bool S;
        bool T;
    };
    static Conditions ScreenAndTimeConditions();
    static bool Decide(bool c, bool s, bool t, bool r, std::string& code);

    Events::EventAggregator* _eventAggregator;
    static inline int _sceneSelectorClickCounter = 0;
    static inline int _menuClickCounter = 0;
    static inline int _quitPanelClickCounter = 0;
    static inline std::vector<ScreenChangeHistory> _sceneChanges;
    static inline std::string _showRateUsOnQuitString;
    static inline std::string _showInAppReviewOnQuitString;
};

}  // namespace tapland
