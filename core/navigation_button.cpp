/*
 * Connects a click on the object's Button to a GameManager call chosen by name. Enabling the
 * component registers a listener and keeps its id, a click runs Invoke, and disabling removes the
 * listener. Invoke looks the name up in a fixed table and passes Argument along; entries for
 * operations without a parameter ignore it.
 */
#include "core/navigation_button.h"

#include <functional>
#include <string_view>
#include <utility>

#include "core/game_manager.h"
#include "engine/platform/log.h"
#include "engine/runtime/engine.h"
#include "engine/ui/button.h"

namespace tapland {

namespace {

using Operation = std::function<void(GameManager&, const std::string&)>;

// Names match exactly, including case. OpenOptions has no row, so only its gated form
// OpenOptionsWithCalc can be reached from here.
const std::pair<std::string_view, Operation> operations[] = {
    {"LoadScene", [](GameManager& m, const std::string& a) { m.LoadScene(a); }},
    {"OpenMenu", [](GameManager& m, const std::string&) { m.OpenMenu(); }},
    {"OpenSceneSelector", [](GameManager& m, const std::string&) { m.OpenSceneSelector(); }},
    {"OpenOptionsWithCalc", [](GameManager& m, const std::string&) { m.OpenOptionsWithCalc(); }},
    {"OpenRateUsWithCalc", [](GameManager& m, const std::string&) { m.OpenRateUsWithCalc(); }},
    {"OpenDeveloperPageWithCalc", [](GameManager& m, const std::string&) { m.OpenDeveloperPageWithCalc(); }},
    {"OpenOtherGamePageWithCalc", [](GameManager& m, const std::string& a) { m.OpenOtherGamePageWithCalc(a); }},
    {"OpenRateUs", [](GameManager& m, const std::string&) { m.OpenRateUs(); }},
    {"OpenQuitPanel", [](GameManager& m, const std::string&) { m.OpenQuitPanel(); }},
    {"HideMenuScreens", [](GameManager& m, const std::string&) { m.HideMenuScreens(); }},
};

}  // namespace

void NavigationButton::on_enabled() {
    engine::Ref<NavigationButton> self(*this);
    if (auto* button = object().get_component<engine::Button>())
        listener_ = button->add_click_listener([self] {
            if (self) self->Invoke();
        });
}

void NavigationButton::on_disabled() {
    if (auto* button = object().get_component<engine::Button>(); button && listener_ >= 0)
        button->remove_click_listener(listener_);
    listener_ = -1;
}

bool NavigationButton::Invoke() {
    engine::SceneObject* holder = engine().find("GameManager");
    GameManager* manager = holder ? holder->get_component<GameManager>() : nullptr;
    for (const auto& [name, run] : operations)
        if (name == Action) {
            // A known name without a manager fails silently; only an unknown name is logged.
            if (!manager) return false;
            run(*manager, Argument);
            // True means the operation was called, not that it took effect: LoadScene drops a
            // request while a load is running.
            return true;
        }
    engine().log().warning("NavigationButton on " + object().path() + ": unknown action '" + Action + "'");
    return false;
}

}  // namespace tapland
