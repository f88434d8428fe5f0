#pragma once
// A multicast callback: handlers identified by (owner, member function), called in the order they were added.

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/ref.h"

namespace tapland {

// Raising walks a snapshot of the handler list, so a handler may add or remove handlers meanwhile; an edit
// fills a copy that replaces the list, and is safe from any thread. Copies that no raise holds any more are
// reused, so components enabled and disabled during play allocate nothing. An owner that is an
// engine::Trackable is skipped once it is gone, so a component that forgot to remove never dangles.
template <class Arg>
class TouchCallback {
public:
    TouchCallback() : _handlers(Initial()) { _spares.reserve(kSpares); }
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
        const std::shared_ptr<const List> snapshot = Snapshot();
        for (const Handler& handler : *snapshot) {
            if (handler.life && !handler.life->alive) continue;
            handler.call(handler.owner, arg);
        }
    }

    // Back to the single do-nothing handler.
    void Reset() {
        std::lock_guard lock(_mutex);
        _handlers = Initial();
        _spares.clear();
    }

    // Registrations whose owners are still alive, the do-nothing handler included.
    std::size_t HandlerCount() const {
        const std::shared_ptr<const List> snapshot = Snapshot();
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

    static std::shared_ptr<List> Initial() {
        Handler nothing;
        nothing.call = [](void*, Arg&) {};
        return std::make_shared<List>(List{nothing});
    }

    std::shared_ptr<const List> Snapshot() const {
        std::lock_guard lock(_mutex);
        return _handlers;
    }

    // Copy, edit and swap in. Registrations of owners that are gone are dropped on the way, so a reused
    // address never matches.
    template <class Edit>
    void Update(Edit&& edit) {
        std::lock_guard lock(_mutex);
        std::shared_ptr<List> next = TakeSpare();
        // Headroom when a list must grow: a spare that grows by one handler at a time would reallocate on
        // each new high of the handlers enabled in play.
        if (next->capacity() < _handlers->size() + 1) next->reserve(2 * (_handlers->size() + 1));
        for (const Handler& handler : *_handlers)
            if (!handler.dead()) next->push_back(handler);
        edit(*next);
        std::shared_ptr<List> retired = std::exchange(_handlers, std::move(next));
        if (_spares.size() < kSpares) _spares.push_back(std::move(retired));
    }

    // An emptied retired list that no snapshot holds, or a new one. Called with the lock held.
    std::shared_ptr<List> TakeSpare() {
        for (std::size_t i = 0; i < _spares.size(); ++i) {
            if (_spares[i].use_count() != 1) continue;
            std::shared_ptr<List> spare = std::move(_spares[i]);
            _spares.erase(_spares.begin() + static_cast<std::ptrdiff_t>(i));
            spare->clear();
            return spare;
        }
        return std::make_shared<List>();
    }

    // Raises nest only as deep as handlers raise again, so a few spares cover steady play.
    static constexpr std::size_t kSpares = 4;

    mutable std::mutex _mutex;
    std::shared_ptr<List> _handlers;
    std::vector<std::shared_ptr<List>> _spares;
};

}  // namespace tapland
