#include "input/input_registration.h"

#include "engine/content/component_registry.h"

#include "input/swipe_break_allowance.h"
#include "input/taggable.h"
#include "input/touch_inspector.h"

namespace tapland {

void register_input_components(engine::ComponentRegistry& registry) {
    registry.add<TouchInspector>("TouchInspector")
        .field("minDistanceForSwipe", &TouchInspector::minDistanceForSwipe)
        .field("UseTaggable", &TouchInspector::UseTaggable);
    registry.add<Taggable>("Taggable").field("Tags", &Taggable::Tags);
    registry.add<SwipeBreakAllowance>("SwipeBreakAllowance").field("DelayInMs", &SwipeBreakAllowance::DelayInMs);
}

}  // namespace tapland
