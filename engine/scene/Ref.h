#pragma once

#include <cstddef>

#include "engine/scene/Tracked.h"

namespace engine {

/// A weak reference to a scene object or component: reads as unset once its target is destroyed,
/// so it never dangles. Checked on every read.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : handle(target ? static_cast<const Tracked*>(target)->GetHandle() : Handle{}) {}
    template <class U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    /// The target, or null when unset or destroyed.
    T* Get() const { return static_cast<T*>(Tracked::Resolve(handle)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    void Reset() { handle = {}; }

private:
    Handle handle;
};

}  // namespace engine
