#pragma once

#include <cstdint>

namespace engine {

/// A slot and a generation in the process-wide table of live scene objects and components.
struct Handle {
    uint32_t slot = 0;
    uint32_t generation = 0;
    bool operator==(const Handle&) const = default;
};

/// Base of everything a Ref can point at. Construction takes a slot, destruction bumps its
/// generation, so every Ref to it reads as unset from then on. Main thread only.
class Tracked {
public:
    Tracked();
    virtual ~Tracked();
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;

    Handle GetHandle() const { return handle; }
    /// The live object behind `handle`, or null once it is destroyed.
    static Tracked* Resolve(Handle handle);

private:
    Handle handle;
};

}  // namespace engine
