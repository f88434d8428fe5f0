#pragma once
// A callback stepped once per frame (or per physics step) until stopped; the handle stops it when destroyed.

#include <functional>
#include <memory>

#include "engine/async/scheduler.h"
#include "engine/async/step_list.h"
#include "engine/base/ref.h"

namespace engine {

// RAII handle of a running routine. The step first runs at the next run_frame_waiters() (or
// run_physics_step_waiters()), after the waiters registered before it. An error thrown by the step is
// reported to the scheduler and stops the routine.
class Routine {
public:
    Routine() = default;
    Routine(Routine&&) noexcept = default;
    Routine& operator=(Routine&& other) noexcept;
    ~Routine() { stop(); }

    // On the installed scheduler.
    static Routine start(std::function<void()> step, StepKind kind = StepKind::Frame);
    // Also stops, without stepping again, once `owner` has died.
    static Routine start(Trackable& owner, std::function<void()> step, StepKind kind = StepKind::Frame);

    // Safe from inside the step itself.
    void stop();
    bool running() const { return state_ && state_->live(); }

private:
    explicit Routine(std::shared_ptr<RoutineState> state) : state_(std::move(state)) {}
    static Routine launch(std::shared_ptr<Lifetime> owner, std::function<void()> step, StepKind kind);

    std::shared_ptr<RoutineState> state_;
};

}  // namespace engine
