#pragma once
// The buoy: a tap dips it under water and brings it back up with the next flag, "1" to "4" and
// then none, in turn.

#include <deque>

#include "engine/base/ref.h"
#include "engine/math/vec.h"

#include "kit/entity_base.h"

namespace engine {
class SceneObject;
}

namespace tapland {

class seaBuoyController : public EntityBase {
public:
    // Hides the flag shown and shows the next one; number 0 is the buoy's own picture.
    void ChangeFlagColor();

    bool IsReady() const { return _ready; }
    int FlagNo() const { return _flagNo; }

protected:
    // Ignored until the buoy is back at its place: down 1.7 at speed 4, up at speed 3.
    engine::Task<> MainAnimationAsync(engine::Vec3 touchPoint) override;

private:
    // A move to `target` at `speed` (the share of the way covered per second).
    struct Move {
        engine::Vec3 target;
        float speed;
    };

    engine::Task<> RunQueueAsync();
    engine::Task<> MoveAsync(Move move);

    engine::Vec3 _basePosition;
    bool _ready = true;
    std::deque<Move> _corutines;
    engine::Ref<engine::SceneObject> _activeChild;
    int _flagNo = 0;
};

}  // namespace tapland
