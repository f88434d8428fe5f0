#pragma once
// Lock-task mode (screen pinning): the platform keeps the app in front until it is stopped.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The platform's pinning calls. Main thread only. On failure the calls fill `error` (when given) with a
// text for the adult and leave the state as it was.
class LockTaskPlatform {
public:
    virtual ~LockTaskPlatform() = default;
    virtual bool start(std::string* error) = 0;
    virtual bool stop(std::string* error) = 0;
    virtual bool active() const = 0;
};

// What a scripted platform answers.
enum class LockTaskAnswer { Ok, Fail };

// "ok" or "fail" (the --lock-task option); empty for anything else.
std::optional<LockTaskAnswer> parse_lock_task_answer(std::string_view text);

// Answers every call as scripted: headless runs and tests. "Ok" pins and unpins; "Fail" refuses both.
class ScriptedLockTask final : public LockTaskPlatform {
public:
    static constexpr std::string_view refused_text = "Lock-task mode was refused by the platform";

    explicit ScriptedLockTask(LockTaskAnswer answer = LockTaskAnswer::Fail) : answer_(answer) {}

    bool start(std::string* error) override;
    bool stop(std::string* error) override;
    bool active() const override { return active_; }

    LockTaskAnswer answer() const { return answer_; }
    void set_answer(LockTaskAnswer answer) { answer_ = answer; }
    int start_calls() const { return start_calls_; }
    int stop_calls() const { return stop_calls_; }

private:
    bool answer_call(std::string* error, bool pinned_after);

    LockTaskAnswer answer_;
    bool active_ = false;
    int start_calls_ = 0;
    int stop_calls_ = 0;
};

}  // namespace engine
