#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Schema.h"

namespace engine {

/// Every class that content may name: behaviours (engine and game) and assets. Each module
/// registers its classes by an explicit call from its <Module>Types.cpp (RegisterShellTypes(registry), ...).
class Registry {
public:
    /// Registers T under `name`; T::Describe(Schema<T>&) lists its fields and operations. A name
    /// already taken is refused with one log line (false): the first class keeps it.
    template <class T>
    bool Register(std::string name) {
        if (Refuses(name)) return false;
        auto info = std::make_unique<TypeInfo>();
        info->name = std::move(name);
        info->type = typeid(T);
        info->isAsset = std::is_base_of_v<Asset, T>;
        if constexpr (std::is_base_of_v<Behaviour, T>) info->hooks = scene_detail::HooksOf<T>();
        info->create = [] { return std::unique_ptr<Tracked>(new T()); };
        Schema<T> schema(*info);
        T::Describe(schema);
        Add(std::move(info));
        return true;
    }

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    template <class T>
    const TypeInfo* Find() const {
        return Find(typeid(T));
    }

private:
    /// Whether `name` is taken already (and says so).
    bool Refuses(const std::string& name) const;
    void Add(std::unique_ptr<TypeInfo> info);

    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName;
    std::unordered_map<std::type_index, const TypeInfo*> byType;
};

}  // namespace engine
