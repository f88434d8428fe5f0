/*
 * Shares one cancelled flag and one intrusive list of registrations between a source and its
 * tokens. A registration links itself in when built and out when destroyed. Cancelling sets the
 * flag, then empties the list from its head, running each callback as its registration comes off.
 */
#include "engine/async/cancellation.h"

#include <utility>

#include "engine/base/block_pool.h"

namespace engine {

namespace detail {

struct CancellationState {
    bool cancelled = false;
    CancellationRegistration* head = nullptr;

    // New registrations go in at the head, so cancelling runs them newest first: A, B, C are
    // called as C, B, A.
    void link(CancellationRegistration& r) {
        r.next_ = head;
        r.prev_ = nullptr;
        if (head) head->prev_ = &r;
        head = &r;
        r.linked_ = true;
    }

    void unlink(CancellationRegistration& r) {
        if (r.prev_)
            r.prev_->next_ = r.next_;
        else
            head = r.next_;
        if (r.next_) r.next_->prev_ = r.prev_;
        r.prev_ = r.next_ = nullptr;
        r.linked_ = false;
    }

    void cancel() {
        if (cancelled) return;
        // Set before the callbacks run, so a nested cancel() returns at once and a registration
        // made inside a callback is called right away instead of joining the list.
        cancelled = true;
        // Unlink before calling: a callback may destroy its own or any other registration.
        while (head) {
            CancellationRegistration& r = *head;
            unlink(r);
            // Moved to a local because the callback may destroy r, and with it the function object
            // being run.
            std::function<void()> callback = std::move(r.callback_);
            callback();
        }
    }
};

}  // namespace detail

bool CancellationToken::cancelled() const { return state_ && state_->cancelled; }

// From the block pool: a source made for every presentation of a shape reuses its state's memory.
CancellationSource::CancellationSource()
    : state_(std::allocate_shared<detail::CancellationState>(
          detail::RecyclingAllocator<detail::CancellationState>{})) {}

void CancellationSource::cancel() { state_->cancel(); }

bool CancellationSource::cancelled() const { return state_->cancelled; }

CancellationRegistration::CancellationRegistration(const CancellationToken& token,
                                                   std::function<void()> callback)
    : state_(token.state_), callback_(std::move(callback)) {
    if (!state_) return;
    if (state_->cancelled) {
        std::function<void()> now = std::move(callback_);
        now();
        return;
    }
    state_->link(*this);
}

CancellationRegistration::~CancellationRegistration() {
    // False when the token was a default one, so a null state_ is not touched here, and also once
    // cancel() has taken the registration off the list.
    if (linked_) state_->unlink(*this);
}

}  // namespace engine
