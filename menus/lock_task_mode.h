#pragma once
// The two screen-pinning calls of the child lock, over the platform's lock-task interface.

#include <memory>
#include <string>

#include "engine/platform/lock_task.h"

namespace tapland {

// Without a platform every call fails as on a system that has no lock-task mode.
class LockTaskMode {
public:
    LockTaskMode() = delete;

    static constexpr const char* NoPlatformText = "Lock-task mode is not available on this platform";

    // The text of the last failure; cleared at the start of each call.
    static inline std::string ErrorMsg;

    // Starts pinning; false (with ErrorMsg set and logged as an error) when the platform refused.
    static bool Lock();
    // Stops pinning; failure as for Lock.
    static bool Unlock();

    // The app installs the window's kiosk or a scripted answer; tests install their own.
    static void SetPlatform(std::shared_ptr<engine::LockTaskPlatform> platform);
    static engine::LockTaskPlatform* Platform();
};

}  // namespace tapland
