/*
 * Gives the content registry one entry for each of the three jelly scenery components, pairing a
 * string with a member pointer for each field that content may set. The function only fills in the
 * registry it is handed and keeps no state of its own.
 */
#include "scenery/jelly/jelly_registration.h"

#include "engine/content/component_registry.h"

#include "scenery/jelly/jelly_cloud_controller.h"
#include "scenery/jelly/jelly_stationary_object_controller.h"
#include "scenery/jelly/tree_jelly_controller.h"

namespace tapland {

// The strings are separate from the C++ names, so renaming a member leaves its string as it was,
// and content that uses the string is not affected.
void register_jelly_components(engine::ComponentRegistry& registry) {
    // "ThudnersEnabled" is spelled the same way in the string and in the member; correcting the
    // string alone would change the name that content has to use.
    registry.add<JellyCloudController>("JellyCloudController")
        .field("JellyPointsNumber", &JellyCloudController::JellyPointsNumber)
        .field("MoveOnStartDistanceX", &JellyCloudController::MoveOnStartDistanceX)
        .field("MoveOnStartSpeed", &JellyCloudController::MoveOnStartSpeed)
        .field("AppearAfterExplode", &JellyCloudController::AppearAfterExplode)
        .field("ExplodeOnSqueeze", &JellyCloudController::ExplodeOnSqueeze)
        .field("ThudnersEnabled", &JellyCloudController::ThudnersEnabled)
        .field("RainEnabled", &JellyCloudController::RainEnabled)
        .field("ThunderSound", &JellyCloudController::ThunderSound)
        .field("RainSound", &JellyCloudController::RainSound)
        .field("ExplodeSound", &JellyCloudController::ExplodeSound);
    // A field left out of content presumably keeps its in-class default, here 100 for MaxDistance
    // and 0 for BounceOnClickForce.
    registry.add<JellyStationaryObjectController>("JellyStationaryObjectController")
        .field("MaxDistance", &JellyStationaryObjectController::MaxDistance)
        .field("BounceOnClickForce", &JellyStationaryObjectController::BounceOnClickForce)
        .field("SoundOnSwipe", &JellyStationaryObjectController::SoundOnSwipe);
    registry.add<TreeJellyController>("TreeJellyController")
        .field("OnTouchSound", &TreeJellyController::OnTouchSound)
        .field("FallingLeavesSound", &TreeJellyController::FallingLeavesSound);
}

}  // namespace tapland
