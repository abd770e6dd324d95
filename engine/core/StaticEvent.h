#pragma once

#include <atomic>
#include <utility>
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
        return Callback(reinterpret_cast<void*>(function),
                        [](void* f) { reinterpret_cast<void (*)()>(f)(); });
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
/// any thread; Raise reads the list once and calls it in subscription order, so a subscriber may
/// unsubscribe itself or others while it runs. Subscribe in Enabled(), unsubscribe in Disabled():
/// the list outlives every scene.
///
/// Lists are immutable once published. A replaced list is retired, and freed by a later change once
/// no Raise is reading: a raise counts itself in before it loads the list, and a change takes the
/// retired lists before it looks at that count, so (all atomics being sequentially consistent) a list
/// it frees can no longer be reached by any raise. No locks anywhere.
template <class Owner>
class StaticEvent {
public:
    StaticEvent() = default;
    StaticEvent(const StaticEvent&) = delete;
    StaticEvent& operator=(const StaticEvent&) = delete;
    ~StaticEvent() {
        delete subscribers.load();
        FreeChain(retired.exchange(nullptr));
    }

    void Subscribe(Callback callback) {
        Update([&](std::vector<Callback>& list) { list.push_back(callback); });
    }
    /// Removes the earliest subscription of `callback`; nothing if it is not subscribed.
    void Unsubscribe(Callback callback) {
        Update([&](std::vector<Callback>& list) {
            for (auto it = list.begin(); it != list.end(); ++it)
                if (*it == callback) {
                    list.erase(it);
                    return;
                }
        });
    }
    size_t SubscriberCount() const {
        ReadGuard guard(readers);
        const List* list = subscribers.load();
        return list ? list->callbacks.size() : 0;
    }

private:
    friend Owner;

    struct List {
        std::vector<Callback> callbacks;
        List* nextRetired = nullptr;
    };

    struct ReadGuard {
        explicit ReadGuard(std::atomic<int>& count_) : count(count_) { count.fetch_add(1); }
        ~ReadGuard() { count.fetch_sub(1); }
        std::atomic<int>& count;
    };

    /// Calls every subscriber once, in subscription order; an empty event does nothing.
    void Raise() const {
        ReadGuard guard(readers);
        const List* list = subscribers.load();
        if (!list) return;
        for (const Callback& callback : list->callbacks)
            callback();
    }

    template <class Edit>
    void Update(Edit edit) {
        auto* next = new List;
        List* current;
        {
            ReadGuard guard(readers);  // copying the current list is reading it
            current = subscribers.load();
            do {
                next->callbacks = current ? current->callbacks : std::vector<Callback>{};
                edit(next->callbacks);
            } while (!subscribers.compare_exchange_weak(current, next));
        }
        if (current) Retire(current, current);
        Reclaim();
    }

    /// Pushes the chain first..last onto the retired stack.
    void Retire(List* first, List* last) {
        last->nextRetired = retired.load();
        while (!retired.compare_exchange_weak(last->nextRetired, first)) {
        }
    }

    void Reclaim() {
        List* chain = retired.exchange(nullptr);
        if (!chain) return;
        if (readers.load() == 0) return FreeChain(chain);
        List* last = chain;
        while (last->nextRetired)
            last = last->nextRetired;
        Retire(chain, last);  // still possibly in use: a later change frees it
    }

    static void FreeChain(List* chain) {
        while (chain)
            delete std::exchange(chain, chain->nextRetired);
    }

    std::atomic<List*> subscribers{nullptr};
    std::atomic<List*> retired{nullptr};
    mutable std::atomic<int> readers{0};
};

}  // namespace engine
