#pragma once
// The narwhal and the whale: a call, then the splash on the named water object, then rest.

#include <cstdint>
#include <string_view>

#include "engine/async/task.h"
#include "engine/math/vec.h"

#include "kit/entity_base.h"

namespace tapland {

// "Main" with the click sound; after `waitMs` and the sound, the splash of the object `splash`.
class SplashAfterCall : public EntityBase {
protected:
    SplashAfterCall(std::int64_t waitMs, std::string_view splash) : _waitMs(waitMs), _splash(splash) {}
    engine::Task<> MainAnimationAsync(engine::Vec3 touchPoint) override;

private:
    std::int64_t _waitMs;
    std::string_view _splash;
};

class NarwhalController : public SplashAfterCall {
public:
    NarwhalController() : SplashAfterCall(1900, "splashRight") {}
};

class WhaleController : public SplashAfterCall {
public:
    WhaleController() : SplashAfterCall(2900, "splashLeft") {}
};

}  // namespace tapland
