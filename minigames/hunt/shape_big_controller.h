#pragma once
// The big shape of the presentation: says its own name in the current language.

#include "engine/async/task.h"

#include "kit/entity_base.h"
#include "kit/talk/localized_sounds.h"

namespace tapland {

class ShapeBigController : public EntityBase {
public:
    LocalizedSounds Talks;

    bool Speaking() const { return _speaking; }
    // Says the name once; finishes at once while it is already being said. The presentation calls it too.
    engine::Task<> MainAnimationAsync(engine::Vec3 touchPoint) override;

private:
    bool _speaking = false;
};

}  // namespace tapland
