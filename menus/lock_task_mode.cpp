/*
 * Lock and Unlock share one path, Call, which asks the installed platform and turns a refusal, a
 * standard exception or a missing platform into false plus a text in ErrorMsg.
 */
#include "menus/lock_task_mode.h"

#include <exception>

#include "engine/base/log.h"
#include "engine/scene/scene_host.h"

namespace tapland {

namespace {

std::shared_ptr<engine::LockTaskPlatform>& Installed() {
    // Created on first use, so it is ready however early SetPlatform is called.
    static std::shared_ptr<engine::LockTaskPlatform> platform;
    return platform;
}

bool Call(bool start) {
    LockTaskMode::ErrorMsg.clear();
    bool ok = false;
    std::string error;
    try {
        if (engine::LockTaskPlatform* platform = Installed().get()) {
            ok = start ? platform->start(&error) : platform->stop(&error);
        } else {
            error = LockTaskMode::NoPlatformText;
        }
    } catch (const std::exception& e) {
        ok = false;
        error = e.what();
    }
    if (ok) return true;
    // A platform may fail without giving a reason; the general text keeps ErrorMsg from being
    // empty after a failure.
    if (error.empty())
        error = start ? "Lock-task mode could not be started" : "Lock-task mode could not be stopped";
    LockTaskMode::ErrorMsg = error;
    // With no current scene host the failure is reported through ErrorMsg alone.
    if (engine::SceneHost* e = engine::SceneHost::current()) e->log().error(error);
    return false;
}

}  // namespace

bool LockTaskMode::Lock() { return Call(true); }

bool LockTaskMode::Unlock() { return Call(false); }

void LockTaskMode::SetPlatform(std::shared_ptr<engine::LockTaskPlatform> platform) {
    Installed() = std::move(platform);
}

engine::LockTaskPlatform* LockTaskMode::Platform() { return Installed().get(); }

}  // namespace tapland
