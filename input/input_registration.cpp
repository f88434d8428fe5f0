#include "input/input_registration.h"

#include "engine/content/component_registry.h"
#include "engine/physics/body_2d.h"

#include "input/finger_controller.h"
#include "input/hide_on_click_controller.h"
#include "input/swipe_break_allowance.h"
#include "input/swipe_controller.h"
#include "input/taggable.h"
#include "input/tap_reaction.h"
#include "input/touch_inspector.h"

namespace tapland {

void register_input_components(engine::ComponentRegistry& registry) {
    registry.add<TouchInspector>("TouchInspector")
        .field("minDistanceForSwipe", &TouchInspector::minDistanceForSwipe)
        .field("UseTaggable", &TouchInspector::UseTaggable);
    registry.add<Taggable>("Taggable").field("Tags", &Taggable::Tags);
    registry.add<TapReaction>("TapReaction")
        .field("State", &TapReaction::State)
        .field("Sound", &TapReaction::Sound)
        .field("Volume", &TapReaction::Volume);
    registry.add<SwipeBreakAllowance>("SwipeBreakAllowance")
        .field("DelayInMs", &SwipeBreakAllowance::DelayInMs);
    registry.add<SwipeController>("SwipeController")
        .field("Offset", &SwipeController::Offset)
        .field("RotateToMovementDirection", &SwipeController::RotateToMovementDirection)
        .field("SwipedRigidbody", &SwipeController::SwipedRigidbody)
        .field("AllowSwipeBreaksLessThanMs", &SwipeController::AllowSwipeBreaksLessThanMs);
    registry.add<HideOnClickController>("HideOnClickController")
        .field("TargetToHide", &HideOnClickController::TargetToHide);
    registry.add<FingerController>("FingerController")
        .field("RotateToMovementDirection", &FingerController::RotateToMovementDirection)
        .field("Offset", &FingerController::Offset)
        .field("HideDelay", &FingerController::HideDelay);
}

}  // namespace tapland
