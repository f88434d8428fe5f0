#pragma once
// The quit screen's rating element: shown only while the rating rule holds; once hidden it stays hidden.

#include "engine/scene/component.h"

namespace tapland {

class RateUsOnQuitHideController : public engine::Component {
protected:
    void on_first_frame() override;
    void on_frame() override;

private:
    void Refresh();
};

}  // namespace tapland
