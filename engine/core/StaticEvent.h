#pragma once

#include <atomic>
#include <memory>
#include <vector>

namespace engine {

/// A no-argument callback that compares equal to another made from the same function and target,
/// so that unsubscribing removes exactly what was subscribed.
class Callback {
public:
    /// A member function of `target`: Callback::Of<&Manager::LevelComplete>(this).
    template <auto Method, class T>
    static Callback Of(T* target) {
        return Callback(target, [](void* t) { (static_cast<T*>(t)->*Method)(); });
    }
    /// A free function.
    static Callback Of(void (*function)()) {
        return Callback(reinterpret_cast<void*>(function), [](void* f) { reinterpret_cast<void (*)()>(f)(); });
    }

    void operator()() const { invoke(target); }
    bool operator==(const Callback&) const = default;

private:
    Callback(void* target_, void (*invoke_)(void*)) : target(target_), invoke(invoke_) {}
    void* target;
    void (*invoke)(void*);
};

/// A process-wide list of no-argument callbacks declared by the class `Owner`, which alone may raise
/// it. Subscribe and Unsubscribe replace the whole list by compare-and-swap, so they are safe from
/// any thread; Raise calls a snapshot of the list in subscription order, so a subscriber may
/// unsubscribe itself or others while it runs. Subscribe in Enabled(), unsubscribe in Disabled():
/// the list outlives every scene.
template <class Owner>
class StaticEvent {
public:
    void Subscribe(Callback callback) {
        Update([&](List& list) { list.push_back(callback); });
    }
    /// Removes the earliest subscription of `callback`; nothing if it is not subscribed.
    void Unsubscribe(Callback callback) {
        Update([&](List& list) {
            for (auto it = list.begin(); it != list.end(); ++it)
                if (*it == callback) {
                    list.erase(it);
                    return;
                }
        });
    }
    size_t SubscriberCount() const {
        auto list = subscribers.load();
        return list ? list->size() : 0;
    }

private:
    friend Owner;
    using List = std::vector<Callback>;

    /// Calls every subscriber once, in subscription order; an empty event does nothing.
    void Raise() const {
        std::shared_ptr<const List> list = subscribers.load();
        if (!list) return;
        for (const Callback& callback : *list) callback();
    }

    template <class Edit>
    void Update(Edit edit) {
        std::shared_ptr<const List> current = subscribers.load();
        std::shared_ptr<const List> next;
        do {
            auto copy = current ? std::make_shared<List>(*current) : std::make_shared<List>();
            edit(*copy);
            next = std::move(copy);
        } while (!subscribers.compare_exchange_weak(current, next));
    }

    std::atomic<std::shared_ptr<const List>> subscribers;
};

}  // namespace engine
