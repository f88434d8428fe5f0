#pragma once
// Dispatches the next template every few seconds at a random point of a box, under its own object.

#include <vector>

#include "engine/math/vec.h"

#include "kit/objects_dispatcher.h"

namespace tapland {

// An axis-aligned box in world units.
struct DispatchBox {
    engine::Vec3 center;
    engine::Vec3 extents;  // half the size on each axis

    engine::Vec3 min() const { return center - extents; }
    engine::Vec3 max() const { return center + extents; }
};

class TimeObjectsDispatcher : public ObjectsDispatcher {
public:
    int DispatchFrequencyInSecond = 30;
    DispatchBox BoundsToDispatch;

    // Content writes the box as [centre, extents]; any other number of vectors is an error.
    std::vector<engine::Vec3> BoundsAsList() const {
        return {BoundsToDispatch.center, BoundsToDispatch.extents};
    }
    void SetBoundsFromList(std::vector<engine::Vec3> bounds);

protected:
    void on_first_frame() override;
    void on_frame() override;

private:
    float _timer = 0;
};

}  // namespace tapland
