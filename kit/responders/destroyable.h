#pragma once
// IDestroyable lets the dispatchers retire the copies they made; Destroyable retires its object after a
// life time that every touch on it restores.

#include "engine/async/task.h"
#include "engine/scene/component.h"

#include "input/touch_info.h"

namespace tapland {

class IDestroyable {
public:
    virtual ~IDestroyable() = default;
    // The object has started its own destruction and must not be asked again.
    virtual bool DestroyInProgress() const = 0;
    // Starts the destruction; the task finishes when it is done.
    virtual engine::Task<> Destroy() = 0;
};

// Counting while the time is above 0, then one destruction; an object whose time starts at 0 stays.
class Destroyable : public engine::Component, public IDestroyable {
public:
    float TimeToDestroyInSec = 0;
    // Off: a touch no longer restores the full time.
    bool ResetTimerOnTouch = true;

    bool DestroyInProgress() const override { return false; }
    // The object goes at the end of the frame; the task is finished at once.
    engine::Task<> Destroy() override;

    void TouchInspector_OnTouch(TouchInfo& touchInfo);

protected:
    void on_enabled() override;
    void on_disabled() override;
    void on_first_frame() override;
    void on_frame() override;

private:
    void KeepFullTime();

    bool _timerIsOn = false;
    bool _fullTimeKept = false;
    float _timeToDestroyInSecTemp = 0;
};

}  // namespace tapland
