#pragma once
// Fits the scene selector's camera (it shows the large buttons from further away) to the display from
// its first frame on (again when the window is resized or goes full screen).

#include "engine/scene/component.h"

namespace tapland {

// Half height 7 below an aspect of 1.5, 6 otherwise; sits on the object holding the Camera.
class SceneSelectorCameraFit : public engine::Component {
protected:
    void on_first_frame() override;
};

}  // namespace tapland
