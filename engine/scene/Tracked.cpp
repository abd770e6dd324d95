#include "engine/scene/Tracked.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
    Tracked* target = nullptr;
    uint32_t generation = 1;
};

struct Table {
    std::vector<Slot> slots{Slot{}};  // slot 0 is never used, so a default Handle is unset
    std::vector<uint32_t> free;
};

Table& Slots() {
    // Never destroyed: static Refs (and objects torn down at exit) may still read it.
    static Table* table = new Table;
    return *table;
}

}  // namespace

Tracked::Tracked() {
    Table& table = Slots();
    uint32_t slot;
    if (!table.free.empty()) {
        slot = table.free.back();
        table.free.pop_back();
    } else {
        slot = static_cast<uint32_t>(table.slots.size());
        table.slots.emplace_back();
    }
    table.slots[slot].target = this;
    handle = {slot, table.slots[slot].generation};
}

Tracked::~Tracked() {
    Slot& slot = Slots().slots[handle.slot];
    slot.target = nullptr;
    ++slot.generation;
    Slots().free.push_back(handle.slot);
}

Tracked* Tracked::Resolve(Handle handle) {
    if (handle.slot == 0) return nullptr;
    const Table& table = Slots();
    if (handle.slot >= table.slots.size()) return nullptr;
    const Slot& slot = table.slots[handle.slot];
    return slot.generation == handle.generation ? slot.target : nullptr;
}

}  // namespace engine
