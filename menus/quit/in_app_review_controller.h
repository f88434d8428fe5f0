#pragma once
// On the quit screen: launches the in-app review when the rules allow it as the screen first shows.

#include "engine/base/ref.h"
#include "engine/scene/component.h"

#include "menus/quit/in_app_review_manager.h"

namespace tapland {

class InAppReviewController : public engine::Component {
public:
    engine::Ref<tapland::InAppReviewManager> InAppReviewManager;

protected:
    void on_first_frame() override;
};

}  // namespace tapland
