#pragma once
// The physics of a fruit that grows back: at the fall an invisible copy takes its place on the tree and
// shows 2 s later; the fallen fruit goes 10 s after that.

#include <memory>

#include "engine/async/task.h"
#include "engine/content/object_data.h"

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

private:
    // The hanging fruit as data, read once at the first fall and handed on to every copy after it: a
    // tree under a storm of taps grows its fruit back without writing each one out again.
    std::shared_ptr<const engine::ObjectData> _prototype;
};

}  // namespace tapland
