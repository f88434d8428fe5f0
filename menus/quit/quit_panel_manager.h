#pragma once
// The quit screen's panel: yes quits the application, no hides the quit screen (the panel's parent).

#include "engine/base/ref.h"
#include "engine/base/subscription.h"
#include "engine/scene/component.h"

namespace engine {
class Button;
}

namespace tapland {

class QuitPanelManager : public engine::Component {
public:
    engine::Ref<engine::Button> ButtonYes;
    engine::Ref<engine::Button> ButtonNo;

protected:
    void on_first_frame() override;
    void on_destroyed() override;

private:
    void Quit();
    void HideQuitScreen();

    engine::Subscription _yesListener;
    engine::Subscription _noListener;
};

}  // namespace tapland
