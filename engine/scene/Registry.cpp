/*
 * Looks up registered classes by name or C++ type, and a class's fields and operations by name; an
 * unknown one gives null. Registry::Register calls Refuses before it fills a TypeInfo and Add
 * last, and the pointers handed out stay valid as long as the registry.
 */
#include "engine/scene/Registry.h"

#include "engine/core/Log.h"

namespace engine {

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    for (const FieldInfo& field : fields)
        if (field.name == fieldName) return &field;
    return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(std::string_view operationName) const {
    for (const OperationInfo& operation : operations)
        if (operation.name == operationName) return &operation;
    return nullptr;
}

bool Registry::Refuses(const std::string& name) const {
    if (!byName.contains(name)) return false;
    Log("Registry: a second class named '" + name + "' is refused; the first keeps the name");
    return true;
}

// The caller must have ruled out a taken name: emplace would then drop `info` and could leave
// byType pointing at freed memory.
void Registry::Add(std::unique_ptr<TypeInfo> info) {
    // A class registered under a second name is found by type under its first.
    byType.emplace(info->type, info.get());
    std::string name = info->name;
    byName.emplace(std::move(name), std::move(info));
}

const TypeInfo* Registry::Find(std::string_view name) const {
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second.get();
}

const TypeInfo* Registry::Find(std::type_index type) const {
    auto it = byType.find(type);
    return it == byType.end() ? nullptr : it->second;
}

}  // namespace engine
