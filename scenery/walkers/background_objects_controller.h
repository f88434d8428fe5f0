#pragma once
// The sea's background swimmers: a tap on the bare background (it and one object behind it) puts food
// there; one of the first three animals swims in from the left, eats as it passes and swims off right.

#include <vector>

#include "engine/content/asset_ref.h"
#include "engine/scene/component.h"

#include "input/touch_info.h"

namespace tapland {

class BackgroundObjectsController : public engine::Component {
public:
    std::vector<engine::TemplateRef> Entities;
    engine::TemplateRef OnClickEntity;

    void TouchInspector_OnTouch(TouchInfo& touchInfo);

protected:
    void on_enabled() override;
    void on_disabled() override;
};

}  // namespace tapland
