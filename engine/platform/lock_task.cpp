/*
 * Stands in for platform pinning with a preset answer. Start and stop count the call first, then
 * share answer_call, so refused calls are counted too.
 */
#include "engine/platform/lock_task.h"

namespace engine {

std::optional<LockTaskAnswer> parse_lock_task_answer(std::string_view text) {
    if (text == "ok") return LockTaskAnswer::Ok;
    if (text == "fail") return LockTaskAnswer::Fail;
    return std::nullopt;
}

bool ScriptedLockTask::start(std::string* error) {
    ++start_calls_;
    return answer_call(error, true);
}

bool ScriptedLockTask::stop(std::string* error) {
    ++stop_calls_;
    return answer_call(error, false);
}

bool ScriptedLockTask::answer_call(std::string* error, bool pinned_after) {
    // A refusal returns before active_ is touched, so the pinned state stays as it was.
    if (answer_ == LockTaskAnswer::Fail) {
        if (error) *error = refused_text;
        return false;
    }
    active_ = pinned_after;
    return true;
}

}  // namespace engine
