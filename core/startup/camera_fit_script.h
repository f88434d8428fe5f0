#pragma once
// Fits a camera of the game scenes and menus to the display from its first frame on (again when the
// window is resized or goes full screen).

#include "engine/scene/component.h"

namespace tapland {

// Half height 6 below an aspect of 1.5, 5 otherwise; sits on the object holding the Camera.
class CameraFitScript : public engine::Component {
protected:
    void on_first_frame() override;
};

}  // namespace tapland
