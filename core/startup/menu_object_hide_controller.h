#pragma once
// A menu element offered only to returning players: shown once the run counter has passed a threshold.

#include "engine/scene/component.h"

namespace tapland {

class MenuObjectHideController : public engine::Component {
public:
    int ShowAfterRunCnt = 0;

protected:
    // Stays active only when ShowAfterRunCnt < GlobalSettings::RunCntValue; otherwise hides its object.
    void on_first_frame() override;
};

}  // namespace tapland
