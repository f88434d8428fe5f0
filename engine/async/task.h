#pragma once
// Eager coroutine tasks: a Task runs at the call up to its first wait and resumes on the scheduler.

#include <coroutine>
#include <cstddef>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/async/task_cancelled.h"
#include "engine/base/block_pool.h"
#include "engine/base/ref.h"

namespace engine {

template <class T>
class Task;

namespace detail {

class PromiseBase;

// Whether a cancellation also cancels the awaiting coroutines instead of resuming them.
enum class Cascade { No, Yes };

// The Task side of the link to its coroutine; moves keep the promise pointing at the live handle.
struct TaskLink {
    PromiseBase* promise = nullptr;
    bool cancelled = false;

    TaskLink() = default;
    explicit TaskLink(PromiseBase& p) noexcept;
    TaskLink(TaskLink&& other) noexcept;
    TaskLink& operator=(TaskLink&& other) noexcept;
    ~TaskLink() { release(); }
    // Lets go of the coroutine: a finished one is freed, a running one carries on detached.
    void release() noexcept;
};

// Lives in the awaiting frame while it waits on a task; whichever side goes first unlinks the other.
class TaskAwaiterBase {
public:
    TaskAwaiterBase() = default;
    TaskAwaiterBase(const TaskAwaiterBase&) = delete;
    TaskAwaiterBase& operator=(const TaskAwaiterBase&) = delete;
    ~TaskAwaiterBase();

protected:
    friend class PromiseBase;
    // Throws std::logic_error when another coroutine already awaits `awaited`.
    void link(PromiseBase& awaited, PromiseBase& awaiting);

    PromiseBase* awaited_ = nullptr;
    PromiseBase* continuation_ = nullptr;
    // The awaited task was cancelled, or its handle dropped, so no result can be read.
    bool released_ = false;
};

struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept;
    void await_resume() const noexcept {}
};

// The type-independent part of every task's promise: owner, links, error and the cancel path.
class PromiseBase {
public:
    PromiseBase() = default;
    PromiseBase(const PromiseBase&) = delete;
    PromiseBase& operator=(const PromiseBase&) = delete;

    // Frames come from a per-thread pool by size: handlers started on every touch reuse their frames.
    static void* operator new(std::size_t size) { return acquire_block(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { release_block(frame, size); }

    std::suspend_never initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void unhandled_exception() noexcept;

    bool finished() const { return finished_; }
    bool owner_dead() const { return owner_ && !owner_->alive; }

    // Resumes after a wait, or cancels instead when the owner has died.
    void wake();
    // The handle to transfer to after a wait: this frame, or a no-op when it was cancelled instead.
    std::coroutine_handle<> resume_target() noexcept;
    // Destroys the suspended frame (its locals' destructors run) and releases whoever awaits it.
    void cancel(Cascade cascade) noexcept;

protected:
    friend struct TaskLink;
    friend class TaskAwaiterBase;
    friend struct FinalAwaiter;

    void bind(const Trackable& owner) { owner_ = owner.lifetime(); }
    void rethrow_error();
    // Called at the final suspend point; returns what runs next.
    std::coroutine_handle<> finish() noexcept;
    // The Task handle has gone: free a finished frame, or let a running one go on detached.
    void drop_handle() noexcept;
    // An error no awaiter will ever see, or null.
    std::exception_ptr unobserved_error() const;

    std::coroutine_handle<> self_;
    TaskLink* task_ = nullptr;
    TaskAwaiterBase* awaiter_ = nullptr;
    std::shared_ptr<Lifetime> owner_;
    std::exception_ptr error_;
    bool finished_ = false;
    bool error_observed_ = false;
    bool cancellation_exit_ = false;  // it ended by TaskCancelled or OperationCancelled: not an error
};

template <class P>
std::coroutine_handle<> FinalAwaiter::await_suspend(std::coroutine_handle<P> h) noexcept {
    return static_cast<PromiseBase&>(h.promise()).finish();
}

// Sends an error that escaped a detached task to the installed scheduler's error handler.
void report_unhandled(std::exception_ptr error) noexcept;

template <class T>
class ResultSlot {
public:
    template <class U = T>
    requires std::is_convertible_v<U&&, T>
    void return_value(U&& value) { value_.emplace(std::forward<U>(value)); }

protected:
    std::optional<T> value_;
};

template <>
class ResultSlot<void> {
public:
    void return_void() const noexcept {}
};

template <class T>
class Promise final : public PromiseBase, public ResultSlot<T> {
public:
    Promise() { self_ = std::coroutine_handle<Promise>::from_promise(*this); }
    // Binds the task to its object when the coroutine is a member of (or its first parameter is) a Trackable.
    // (GCC deduces Self as a reference for the implicit object argument, hence remove_cvref.)
    template <class Self, class... A>
    explicit Promise(Self& self, A&...) : Promise() {
        if constexpr (std::is_base_of_v<Trackable, std::remove_cvref_t<Self>>) bind(self);
    }

    Task<T> get_return_object() noexcept;

    template <bool Move>
    T take() {
        rethrow_error();
        if constexpr (!std::is_void_v<T>) {
            if constexpr (Move)
                return std::move(*this->value_);
            else
                return *this->value_;
        }
    }
};

// `co_await task`: no suspension when the task is already done; TaskCancelled when it was cancelled.
template <class T, bool Move>
class TaskAwaiter : public TaskAwaiterBase {
public:
    TaskAwaiter(Promise<T>* promise, bool cancelled) : promise_(promise), cancelled_(cancelled) {}

    bool await_ready() const noexcept { return promise_ == nullptr || promise_->finished(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        static_assert(std::is_base_of_v<PromiseBase, P>,
                      "engine tasks can only be awaited from an engine Task");
        link(*promise_, h.promise());
    }
    T await_resume() {
        if (released_ || cancelled_) throw TaskCancelled();
        if (promise_ == nullptr) {
            if constexpr (std::is_void_v<T>)
                return;
            else
                throw std::logic_error("awaited an empty task");
        } else {
            return promise_->template take<Move>();
        }
    }

private:
    Promise<T>* promise_;
    bool cancelled_;
};

}  // namespace detail

// An eager, move-only coroutine task. Dropping or detaching an unfinished Task lets it run on; an
// error nobody awaits goes to the scheduler's error handler. A default Task<> counts as finished.
template <class T = void>
class [[nodiscard]] Task {
public:
    static_assert(!std::is_reference_v<T>, "tasks return values, not references");
    using promise_type = detail::Promise<T>;

    Task() = default;
    Task(Task&&) noexcept = default;
    Task& operator=(Task&&) noexcept = default;

    // Finished, cancelled or empty: awaiting it does not suspend.
    bool done() const { return link_.promise == nullptr || link_.promise->finished(); }
    // Its coroutine was destroyed before finishing because its owner died or the engine shut down.
    bool cancelled() const { return link_.cancelled; }
    // Fire and forget: it runs on; an escaping error (other than a cancellation) is reported.
    void detach() && { link_.release(); }

    auto operator co_await() & noexcept { return detail::TaskAwaiter<T, false>(promise(), link_.cancelled); }
    auto operator co_await() && noexcept { return detail::TaskAwaiter<T, true>(promise(), link_.cancelled); }

private:
    friend class detail::Promise<T>;
    explicit Task(promise_type& p) noexcept : link_(p) {}
    promise_type* promise() const noexcept { return static_cast<promise_type*>(link_.promise); }

    detail::TaskLink link_;
};

template <class T>
Task<T> detail::Promise<T>::get_return_object() noexcept {
    return Task<T>(*this);
}

}  // namespace engine
