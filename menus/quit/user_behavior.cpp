/*
 * Gathers taps and screen changes into static state and turns them into two yes-or-no rules. Each
 * frame adds new taps to ClickCounter; each ScreenBeingChanged event adds a history entry and, for
 * the menu, the selector and the quit panel, notes the tap count at that moment. Entering the menu
 * or the quit panel then evaluates its rule for analytics. The rules are static too, so other code
 * can ask them without an instance, and the answer follows the clock and the history at the time
 * of the call.
 */
#include "menus/quit/user_behavior.h"

#include <string_view>

#include "engine/base/clock.h"
#include "engine/base/input.h"
#include "engine/scene/scene_host.h"

#include "core/global_settings.h"
#include "services/analytics_service.h"

namespace tapland {

namespace {

constexpr engine::Micros TwoMinutes = 2 * 60 * 1'000'000LL;
constexpr double GameTimeNeededInSec = 180.0;

engine::Micros Now() { return engine::current_host().clock().now(); }

// A prefix match, so "GameScene1" and "GameScene12" both count.
bool IsGameScene(std::string_view name) { return name.starts_with("GameScene"); }

}  // namespace

UserBehavior::UserBehavior() : _eventAggregator(&Events::EventAggregator::Instance()) {}

void UserBehavior::on_first_frame() {
    _eventAggregator->SubscribeEvent(static_cast<Events::ISubscriber<Events::ScreenBeingChanged>*>(this));
}

void UserBehavior::on_frame() { DetectTouch(); }

// The mouse is read only in a frame without touches, so one tap reported as both is not counted
// twice. A finger counts in its Began phase alone, however long it stays down; two fingers landing
// in one frame count as two.
void UserBehavior::DetectTouch() {
    const engine::InputState& input = engine::current_host().input();
    if (input.touches().empty()) {
        if (input.mouse().pressed) OnTouch();
        return;
    }
    for (const engine::TouchPoint& touch : input.touches())
        if (touch.phase == engine::TouchPhase::Began) OnTouch();
}

void UserBehavior::OnTouch() { ++ClickCounter; }

// A snapshot of the running total, not a count of its own: the difference between two snapshots is
// the number of taps between the two entries.
void UserBehavior::SceneSelectorSelected() { _sceneSelectorClickCounter = ClickCounter; }
void UserBehavior::MenuSelected() { _menuClickCounter = ClickCounter; }
// Nothing reads the rating screen's counter; the history entry is all it leaves.
void UserBehavior::RateUsSelected() {}
void UserBehavior::QuitPanelSelected() { _quitPanelClickCounter = ClickCounter; }

// An entry exactly two minutes old no longer counts.
double UserBehavior::ScreenChangeInLast2min() {
    const engine::Micros since = Now() - TwoMinutes;
    int count = 0;
    for (const ScreenChangeHistory& entry : _sceneChanges)
        if (entry.Date > since) ++count;
    return count;
}

UserBehavior::Conditions UserBehavior::ScreenAndTimeConditions() {
    const double recent = ScreenChangeInLast2min();
    bool anyGameScene = false;
    double gameSeconds = 0.0;
    for (const ScreenChangeHistory& entry : _sceneChanges) {
        if (!IsGameScene(entry.ScreenName)) continue;
        anyGameScene = true;
        gameSeconds += entry.DurationInSec;
    }
    // S needs three or four recent entries and a game scene anywhere in the history, however old.
    // T adds up game scenes over the whole history: stays of 100 and 90 seconds give 190, which
    // passes 180. A game scene still open adds 0, as its duration is set when the next screen is
    // entered.
    return {recent > 2 && recent <= 4 && anyGameScene, gameSeconds > GameTimeNeededInSec};
}

bool UserBehavior::Decide(bool c, bool s, bool t, bool r, std::string& code) {
    // Eight characters stay in the string's own buffer: evaluating every frame allocates nothing.
    const char text[] = {'C', c ? '1' : '0', 'S', s ? '1' : '0', 'T', t ? '1' : '0', 'R', r ? '1' : '0'};
    // The array has no terminating zero, so its length has to be passed.
    code.assign(text, sizeof text);
    return c && s && t && r;
}

// With the selector entered at tap 10, the menu at 12 and the quit panel at 13, the differences
// are 2 and 1 and C holds; a menu entered at 13 would give 3 and fail. A difference is negative
// when the screens were entered in the other order, and that passes. The last condition holds from
// a run count of 3.
bool UserBehavior::ShowRateUsOnQuit() {
    const bool c =
        _menuClickCounter - _sceneSelectorClickCounter < 3 && _quitPanelClickCounter - _menuClickCounter < 3;
    const Conditions st = ScreenAndTimeConditions();
    return Decide(c, st.S, st.T, GlobalSettings::RunCntValue > 2, _showRateUsOnQuitString);
}

bool UserBehavior::ShowInAppReviewOnQuit() {
    const bool c = _menuClickCounter - _sceneSelectorClickCounter < 3;
    const Conditions st = ScreenAndTimeConditions();
    // A setting of 0 or less turns the review off; a setting of 5 allows it from a run count of 6.
    const bool r = GlobalSettings::ShowInAppReviewOnQuitRunCnt > 0 &&
                   GlobalSettings::RunCntValue > GlobalSettings::ShowInAppReviewOnQuitRunCnt;
    return Decide(c, st.S, st.T, r, _showInAppReviewOnQuitString);
}

void UserBehavior::UpdateScreenChangeHistory(const Events::ScreenBeingChanged& e) {
    const engine::Micros now = Now();
    const bool hadPrevious = !_sceneChanges.empty();
    _sceneChanges.emplace_back(now, e.NewScreenName);
    // The new entry is already at the back, so the one before it is the screen being left.
    if (hadPrevious) _sceneChanges[_sceneChanges.size() - 2].SetDuration(now);
}

void UserBehavior::OnEventHandler(const Events::ScreenBeingChanged& e) {
    // Must come before the rules: it closes the duration of the screen being left and counts the
    // new one. Selector, game scene and menu within two minutes make three entries, just enough
    // for S.
    UpdateScreenChangeHistory(e);
    const std::string& screen = e.NewScreenName;
    if (screen == "Menu") {
        MenuSelected();
        if (ShowInAppReviewOnQuit())
            AnalyticsService::TrackEvent(GACategories::Game, "InAppReviewOnQuit_Shown");
        else
            AnalyticsService::TrackEvent(GACategories::Game,
                                         "InAppReviewOnQuit_Hidden_" + _showInAppReviewOnQuitString);
    } else if (screen == "SceneSelector") {
        SceneSelectorSelected();
    } else if (screen == "RateUs") {
        RateUsSelected();
    } else if (screen == "QuitPanel") {
        QuitPanelSelected();
        if (ShowRateUsOnQuit())
            AnalyticsService::TrackEvent(GACategories::Game, "RateUsOnQuit_Shown");
        else
            AnalyticsService::TrackEvent(GACategories::Game,
                                         "RateUsOnQuit_Hidden_" + _showRateUsOnQuitString);
    }
}

void UserBehavior::ResetState() {
    ClickCounter = 0;
    _sceneSelectorClickCounter = 0;
    _menuClickCounter = 0;
    _quitPanelClickCounter = 0;
    _sceneChanges.clear();
    _showRateUsOnQuitString.clear();
    _showInAppReviewOnQuitString.clear();
}

}  // namespace tapland
