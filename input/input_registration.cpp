/*
 * Ties the names used in content to the input component classes and to the members that content
 * may set.
 */
#include "input/input_registration.h"

#include "engine/content/component_registry.h"

#include "input/swipe_break_allowance.h"
#include "input/taggable.h"
#include "input/tap_reaction.h"
#include "input/touch_inspector.h"

namespace tapland {

void register_input_components(engine::ComponentRegistry& registry) {
    // Each string is the name content uses and each member pointer is where the value goes.
    // Changing a string breaks content that uses it; renaming a member does not.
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
}

}  // namespace tapland
