#pragma once
// Brings a chick in from beyond the right edge whenever the last one has gone for DelayToShowInSec,
// through the object dispatcher on the same object.

#include "engine/async/task.h"
#include "engine/base/ref.h"
#include "engine/scene/component.h"

namespace tapland {

class ObjectsDispatcher;

class SmallChickDispatcher : public engine::Component {
public:
    float DelayToShowInSec = 10;

protected:
    void on_first_frame() override;
    void on_frame() override;

private:
    engine::Task<> Bring();

    engine::Ref<ObjectsDispatcher> _objectsDispatcher;
    float _screenHeight = 0;
    float _screenWidth = 0;
    float _timer = 0;
    bool _bringing = false;
};

}  // namespace tapland
