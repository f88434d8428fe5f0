// The web toolchain's first check: C++20 coroutines through our <coroutine>, with an exception thrown
// inside one and caught outside, as the engine's tasks need.
#include <coroutine>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <unordered_set>

namespace {

// Owns one coroutine frame and destroys it with itself. The promise inside the frame carries the
// result or the exception out to main.
struct Task {
    struct promise_type {
        int value = 0;
        std::exception_ptr error;
        Task get_return_object() { return Task{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        // The body runs at once up to its first co_await, so `waiting` is already set when work
        // returns.
        std::suspend_never initial_suspend() noexcept { return {}; }
        // Staying suspended at the end keeps the frame alive, so main can still read the value,
        // the error and done().
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_value(int v) { value = v; }
        void unhandled_exception() { error = std::current_exception(); }
    };
    std::coroutine_handle<promise_type> handle;
    ~Task() {
        if (handle) handle.destroy();
    }
};

// Holds only the latest suspended coroutine, so main must resume one before starting the next.
std::coroutine_handle<> waiting;

struct Wait {
    bool await_ready() { return false; }
    void await_suspend(std::coroutine_handle<> h) { waiting = h; }
    void await_resume() {}
};

Task work(bool fail) {
    co_await Wait{};
    if (fail) throw std::runtime_error("thrown in a coroutine");
    co_return 42;
}

}  // namespace

// An exception that escapes is itself the check's answer: the toolchain is broken.
int main() {  // NOLINT(bugprone-exception-escape)
    std::unordered_set<std::coroutine_handle<>> handles;
    Task done = work(false);
    handles.insert(waiting);
    waiting.resume();
    Task failed = work(true);
    waiting.resume();
    try {
        std::rethrow_exception(failed.handle.promise().error);
    } catch (const std::exception& e) {
        if (done.handle.promise().value == 42 && done.handle.done() && handles.size() == 1) {
            std::printf("coroutines ok: %s\n", e.what());
            return 0;
        }
    }
    std::printf("coroutines broken\n");
    return 1;
}
