#pragma once
// Switches the emitter on its own object between bubbles (sun up) and stars (sun down).

#include "engine/async/routine.h"
#include "engine/base/ref.h"
#include "engine/scene/component.h"

namespace tapland {

class MovingParticleController;
class SunController;

class BubbleMaterialChanger : public engine::Component {
public:
    // Set in the scene.
    engine::Ref<SunController> Sun;

protected:
    void on_created() override;
    void on_enabled() override;
    void on_disabled() override;

private:
    void Check();

    bool _sunIsUpLast = false;
    engine::Ref<MovingParticleController> _particleController;
    // Stepped after the frame's timers, so the switch lands in the frame in which the sun's move ends.
    engine::Routine _check;
};

}  // namespace tapland
