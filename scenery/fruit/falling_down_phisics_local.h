#pragma once
// The physics of a fruit that grows back: at the fall an invisible copy takes its place on the tree and
// shows 2 s later; the fallen fruit goes 10 s after that.

#include "engine/async/task.h"

#include "scenery/fruit/falling_down_phisics.h"

namespace tapland {

class FallingDownPhisicsLocal : public FallingDownPhisics {
public:
    static constexpr int kCopyHiddenMs = 2000;
    static constexpr int kFallenLifeMs = 10000;

    // Completes when the fallen fruit has been destroyed.
    engine::Task<> FallDown();
    // A fresh copy of the hanging fruit under its parent, hidden for 2 s.
    engine::Task<> CopyObject();
};

}  // namespace tapland
