#pragma once
// A multicast callback: handlers identified by (owner, member function), called in the order they were added.

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/base/ref.h"

namespace tapland {

// The handler list is immutable and swapped whole, so raising needs no lock and sees a stable snapshot
// even when a handler adds or removes handlers, and adding from another thread is safe. An owner that is
// an engine::Trackable is skipped once it is gone, so a component that forgot to remove never dangles.
template <class Arg>
class TouchCallback {
public:
    TouchCallback() : _handlers(Initial()) {}
    TouchCallback(const TouchCallback&) = delete;
    TouchCallback& operator=(const TouchCallback&) = delete;

    // Appends `Method` of `owner`; adding the same pair twice registers it twice.
    template <auto Method, class T>
    void Add(T* owner) {
        Handler handler = Make<Method>(owner);
        Update([&](List& list) { list.push_back(handler); });
    }

    // Takes out the last registration of `Method` on `owner`; nothing happens when there is none.
    template <auto Method, class T>
    void Remove(T* owner) {
        const Handler handler = Make<Method>(owner);
        Update([&](List& list) {
            for (std::size_t i = list.size(); i-- > 0;) {
                if (list[i].owner == handler.owner && list[i].key == handler.key) {
                    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                    return;
                }
            }
        });
    }

    // Calls every handler of the current snapshot in order; an exception stops the rest and propagates.
    void Raise(Arg& arg) const {
        const std::shared_ptr<const List> snapshot = _handlers.load();
        for (const Handler& handler : *snapshot) {
            if (handler.life && !handler.life->alive) continue;
            handler.call(handler.owner, arg);
        }
    }

    // Back to the single do-nothing handler.
    void Reset() { _handlers.store(Initial()); }

    // Registrations whose owners are still alive, the do-nothing handler included.
    std::size_t HandlerCount() const {
        const std::shared_ptr<const List> snapshot = _handlers.load();
        std::size_t count = 0;
        for (const Handler& handler : *snapshot) count += handler.dead() ? 0 : 1;
        return count;
    }

private:
    struct Handler {
        void* owner = nullptr;
        const void* key = nullptr;  // one address per member function
        void (*call)(void* owner, Arg& arg) = nullptr;
        std::shared_ptr<engine::Lifetime> life;  // set for Trackable owners

        bool dead() const { return life && !life->alive; }
    };
    using List = std::vector<Handler>;

    template <auto Method>
    struct Key {
        static constexpr char id = 0;
    };

    template <auto Method, class T>
    static Handler Make(T* owner) {
        static_assert(std::is_member_function_pointer_v<decltype(Method)>, "a handler is a member function");
        static_assert(std::is_invocable_v<decltype(Method), T&, Arg&>,
                      "the handler must accept the argument");
        Handler handler;
        handler.owner = const_cast<void*>(static_cast<const void*>(owner));
        handler.key = &Key<Method>::id;
        // A handler may return a value (a started task, say); the callback has no use for it.
        handler.call = [](void* o, Arg& arg) {
            static_cast<void>(std::invoke(Method, *static_cast<T*>(o), arg));
        };
        if constexpr (std::is_base_of_v<engine::Trackable, std::remove_cv_t<T>>) {
            if (owner) handler.life = owner->lifetime();
        }
        return handler;
    }

    static std::shared_ptr<const List> Initial() {
        Handler nothing;
        nothing.call = [](void*, Arg&) {};
        return std::make_shared<const List>(List{nothing});
    }

    // Copy, edit and swap in; a concurrent change makes the loser retry on the newer list.
    // Registrations of owners that are gone are dropped on the way, so a reused address never matches.
    template <class Edit>
    void Update(Edit&& edit) {
        std::shared_ptr<const List> current = _handlers.load();
        for (;;) {
            auto next = std::make_shared<List>();
            next->reserve(current->size() + 1);
            for (const Handler& handler : *current)
                if (!handler.dead()) next->push_back(handler);
            edit(*next);
            if (_handlers.compare_exchange_weak(current, std::shared_ptr<const List>(std::move(next))))
                return;
        }
    }

    std::atomic<std::shared_ptr<const List>> _handlers;
};

}  // namespace tapland
