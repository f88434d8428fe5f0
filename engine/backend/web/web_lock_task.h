#pragma once
// The child lock in a browser: the page goes full screen, keeps the back button for the game and asks
// before it is closed. A browser without full screen (some phones) cannot be locked; start() says so.

#include <string>

#include "engine/platform/lock_task.h"

namespace engine {

class WebLockTask final : public LockTaskPlatform {
public:
    bool start(std::string* error) override;
    bool stop(std::string* error) override;
    bool active() const override { return active_; }

private:
    bool active_ = false;
};

}  // namespace engine
