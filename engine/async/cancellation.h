#pragma once
// Cancellation for waits: a source cancels, tokens observe, registrations call back once.

#include <exception>
#include <functional>
#include <memory>

namespace engine {

// Thrown by a wait whose cancellation token was cancelled.
class OperationCancelled : public std::exception {
public:
    const char* what() const noexcept override { return "operation cancelled"; }
};

namespace detail {
struct CancellationState;
}

// Read side of a cancellation source; a default token is never cancelled.
class CancellationToken {
public:
    CancellationToken() = default;

    bool cancelled() const;
    // False for a default token, which no source can cancel.
    bool can_be_cancelled() const { return state_ != nullptr; }

private:
    friend class CancellationSource;
    friend class CancellationRegistration;
    explicit CancellationToken(std::shared_ptr<detail::CancellationState> state) : state_(std::move(state)) {}

    std::shared_ptr<detail::CancellationState> state_;
};

// Owner of a cancellation; copies share the same state.
class CancellationSource {
public:
    CancellationSource();

    CancellationToken token() const { return CancellationToken(state_); }
    // Marks the state cancelled and runs every registered callback once; later calls do nothing.
    void cancel();
    bool cancelled() const;

private:
    std::shared_ptr<detail::CancellationState> state_;
};

// Calls `callback` once when the token is cancelled (at construction when it already is).
// Destroying the registration removes the callback; it never runs afterwards.
class CancellationRegistration {
public:
    CancellationRegistration(const CancellationToken& token, std::function<void()> callback);
    ~CancellationRegistration();
    CancellationRegistration(const CancellationRegistration&) = delete;
    CancellationRegistration& operator=(const CancellationRegistration&) = delete;

private:
    friend struct detail::CancellationState;

    std::shared_ptr<detail::CancellationState> state_;
    std::function<void()> callback_;
    // Intrusive list links, so registering allocates nothing.
    CancellationRegistration* prev_ = nullptr;
    CancellationRegistration* next_ = nullptr;
    bool linked_ = false;
};

}  // namespace engine
