/*
 * Draws a whole number, turns it into hundredths of a unit of sideways speed and gives the body
 * that velocity once.
 */
#include "scenery/flying/launch_velocity.h"

#include "engine/base/random.h"
#include "engine/physics/body_2d.h"
#include "engine/scene/scene_host.h"
#include "engine/scene/scene_object.h"

namespace tapland {

void LaunchUpwards(engine::SceneObject& object, float strength, int rMin, int rMaxExclusive) {
    engine::Generator random(object.host().random().make_generator()());
    // The kite's range of -20 to 0 yields -20 to -1, so x runs from 0.2 down to 0.01.
    const int r = random.next(rMin, rMaxExclusive);
    if (engine::Body2D* body = object.get_component<engine::Body2D>())
        body->set_velocity({static_cast<float>(-r) / 100.0f, strength});
}

}  // namespace tapland
