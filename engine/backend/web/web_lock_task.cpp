/*
 * Turns the child lock into page calls, with `active_` making a repeated start or stop succeed
 * without calling the page again.
 */
#include "engine/backend/web/web_lock_task.h"

#include "engine/backend/web/web_page.h"

namespace engine {

bool WebLockTask::start(std::string* error) {
    if (active_) return true;
    // Checked before anything changes, so a refused start leaves the lock inactive.
    if (!web_page::fullscreen_available()) {
        if (error) *error = "Lock-task mode is not available: this browser cannot show the page full screen";
        return false;
    }
    web_page::set_locked(true);
    active_ = true;
    return true;
}

bool WebLockTask::stop(std::string*) {
    if (!active_) return true;
    web_page::set_locked(false);
    active_ = false;
    return true;
}

}  // namespace engine
