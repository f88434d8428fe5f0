#pragma once
// A plain tap on the object plays an animator state and a sound: the simplest touch responder, for
// props and for trying things out in the sandbox.

#include <string>

#include "engine/content/asset_ref.h"
#include "engine/scene/component.h"

#include "input/touch_info.h"

namespace tapland {

class TapReaction : public engine::Component {
public:
    // Animator state to play on the object (or the first animator below it).
    std::string State = "Main";
    // Played once through the object's AudioSource; empty plays the source's own clip.
    engine::ClipRef Sound;
    float Volume = 1;

    int reactions() const { return reactions_; }

protected:
    void on_enabled() override;
    void on_disabled() override;

private:
    void TouchInspector_OnTouch(TouchInfo& touchInfo);

    int reactions_ = 0;
};

}  // namespace tapland
