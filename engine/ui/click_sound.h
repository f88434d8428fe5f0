#pragma once
// Plays a clip through the object's AudioSource whenever its Button is clicked or its Toggle flips,
// so UI answers a press with a sound without any code.

#include "engine/base/subscription.h"
#include "engine/content/asset_ref.h"
#include "engine/scene/component.h"

namespace engine {

class ClickSound : public Component {
public:
    ClipRef clip;
    float volume = 1;

protected:
    void on_enabled() override;
    void on_disabled() override;

private:
    void play();

    Subscription button_listener_;
    Subscription toggle_listener_;
};

}  // namespace engine
