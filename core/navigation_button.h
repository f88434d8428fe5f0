#pragma once
// Binds a Button to one of the scene's GameManager operations by name, so scene content can say what a
// button does ("OpenSceneSelector", "LoadScene" with a scene name, "OpenOtherGamePageWithCalc" with an address).

#include <string>

#include "engine/scene/component.h"

namespace tapland {

class GameManager;

class NavigationButton : public engine::Component {
public:
    std::string Action;
    // The scene name or address that LoadScene and the page operations take.
    std::string Argument;

    // Runs the action on the scene's GameManager; false when the action or the manager is unknown.
    bool Invoke();

protected:
    void on_enabled() override;
    void on_disabled() override;

private:
    int listener_ = -1;
};

}  // namespace tapland
