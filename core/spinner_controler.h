#pragma once
// The loading indicator shown while a scene loads.

#include "engine/scene/component.h"

namespace tapland {

class SpinnerControler : public engine::Component {
public:
    // Activates the spinner and plays its "Main" state.
    void Show();
    void Hide();

protected:
    // Moves to the world origin and hides, so a scene starts without it.
    void on_first_frame() override;
};

}  // namespace tapland
