#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec.h"
#include "engine/scene/Binding.h"
#include "engine/scene/Hooks.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Tracked.h"

namespace engine {

class Behaviour;
class SceneObject;
class Template;
class AudioClip;
class Asset;

/// What a registered field holds; the content loader and the scene dump read and write by kind.
enum class FieldKind {
    Bool,
    Int,
    Float,
    String,
    Vec2,
    Vec3,
    Color,
    Enum,
    Object,
    Component,
    Asset,
    Template,
    Clip,
    Binding,
    Record  ///< a plain struct held by value, written as a JSON object of its own fields
};

/// A word content files use for one value of an enumeration. An enum gets words by a function
/// `EnumWords(E)` next to it, found by argument-dependent lookup, that returns a list of
/// `EnumWord<E>`; an enum without one is read and written as its integer.
template <class E>
struct EnumWord {
    std::string_view word;
    E value;
};

/// The numbers content may give a field: each number of it (of a vector, a colour, a list) must lie
/// within [low, high].
struct NumberRange {
    double low, high;
};

/// What every float from content keeps to unless its field names a range of its own: finite, and
/// within what the world can hold (physics and drawing lose all precision far beyond it).
inline constexpr NumberRange kContentFloatRange{-1e6, 1e6};
/// Placement in content: positions and angles within the world, scales and collider sizes from a
/// tenth of a millimetre to ten kilometres (each given by magnitude; a negative scale mirrors).
inline constexpr NumberRange kPositionRange{-1e5, 1e5};
inline constexpr NumberRange kSizeRange{1e-4, 1e4};

/// One field of a behaviour or asset, by its exact name. Accessors are type-erased so that the
/// loader needs no template code per field type.
struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Int;
    bool isList = false;
    std::type_index refType = typeid(void);  ///< the referenced class, for Component and Asset
    std::function<void*(Tracked* instance)> address;
    // Lists: the address is of a std::vector; these reach its elements.
    std::function<size_t(void* list)> listSize;
    std::function<void(void* list, size_t size)> listResize;
    std::function<void*(void* list, size_t index)> listElement;
    // References: assign a target (false when it is of the wrong class) and read it back.
    std::function<bool(void* element, Tracked* target)> assignRef;
    std::function<Tracked*(void* element)> readRef;
    /// Whether `target` is of the referenced class.
    std::function<bool(const Tracked* target)> accepts;
    // Enumerations, as their integer value.
    std::function<void(void* element, int value)> setEnum;
    std::function<int(void* element)> getEnum;
    /// The enumeration's words with their integer values; empty when content gives integers.
    std::vector<std::pair<std::string_view, int>> enumWords;
    // Records: the fields of the struct; each reaches its value inside one record through `member`
    // (their `address` stays empty).
    std::shared_ptr<const std::vector<FieldInfo>> recordFields;
    std::function<void*(void* record)> member;
    /// Set by `Range`; floats without one keep to kContentFloatRange, integers to 32 bits.
    std::optional<NumberRange> range;
};

/// What a class's load-time check found wrong: the field and the problem, and the object they lie on
/// when that is not the checked behaviour's own (one of its children, say).
struct ContentFault {
    std::string field;
    std::string problem;
    const SceneObject* object = nullptr;
};

/// One operation callable by name: from a button binding or a delayed call.
struct OperationInfo {
    std::string name;
    bool takesInt = false;
    std::function<void(Tracked* instance, int argument)> invoke;
};

/// Everything the engine knows of a registered class.
struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    bool isAsset = false;
    /// The hooks a behaviour class overrides.
    BehaviourHooks hooks;
    /// Lower runs first in the scene-start pass; equal orders keep scene order.
    int startOrder = 0;
    std::function<std::unique_ptr<Tracked>()> create;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    /// Set by `Check`: run on each instance once its file is read and its references resolved.
    std::function<std::optional<ContentFault>(const Tracked& instance)> check;

    const FieldInfo* FindField(std::string_view fieldName) const;
    const OperationInfo* FindOperation(std::string_view operationName) const;
};

template <class R>
class RecordSchema;

namespace detail {

template <class V>
void DescribeMember(FieldInfo& field);

/// A plain struct that lists its fields in a static `Describe(RecordSchema<V>&)`.
template <class V>
concept DescribedRecord = !std::is_base_of_v<Tracked, V> && requires(RecordSchema<V> & schema) {
    V::Describe(schema);
};

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {
    using Element = T;
};
template <class T>
struct ElementOf {
    using Type = T;
};
template <class T>
struct ElementOf<std::vector<T>> {
    using Type = T;
};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};

template <class V>
void DescribeValue(FieldInfo& field) {
    if constexpr (std::is_same_v<V, bool>) {
        field.kind = FieldKind::Bool;
    } else if constexpr (std::is_same_v<V, int32_t>) {
        field.kind = FieldKind::Int;
    } else if constexpr (std::is_same_v<V, float>) {
        field.kind = FieldKind::Float;
    } else if constexpr (std::is_same_v<V, std::string>) {
        field.kind = FieldKind::String;
    } else if constexpr (std::is_same_v<V, Vec2>) {
        field.kind = FieldKind::Vec2;
    } else if constexpr (std::is_same_v<V, Vec3>) {
        field.kind = FieldKind::Vec3;
    } else if constexpr (std::is_same_v<V, Color>) {
        field.kind = FieldKind::Color;
    } else if constexpr (std::is_same_v<V, Binding>) {
        field.kind = FieldKind::Binding;
    } else if constexpr (std::is_enum_v<V>) {
        field.kind = FieldKind::Enum;
        field.setEnum = [](void* e, int value) { *static_cast<V*>(e) = static_cast<V>(value); };
        field.getEnum = [](void* e) { return static_cast<int>(*static_cast<V*>(e)); };
        if constexpr (requires { EnumWords(V{}); })
            for (const EnumWord<V>& named : EnumWords(V{}))
                field.enumWords.emplace_back(named.word, static_cast<int>(named.value));
    } else if constexpr (std::is_same_v<V, const Template*> || std::is_same_v<V, const AudioClip*>) {
        field.kind = std::is_same_v<V, const Template*> ? FieldKind::Template : FieldKind::Clip;
        field.assignRef = [](void* e, Tracked* target) {
            *static_cast<V*>(e) = static_cast<V>(target);
            return true;
        };
        field.readRef = [](void* e) -> Tracked* {
            return const_cast<Tracked*>(static_cast<const Tracked*>(*static_cast<V*>(e)));
        };
    } else if constexpr (IsRef<V>::value) {
        using Target = typename IsRef<V>::Target;
        if constexpr (std::is_same_v<Target, SceneObject>) {
            field.kind = FieldKind::Object;
        } else {
            field.kind = std::is_base_of_v<Asset, Target> ? FieldKind::Asset : FieldKind::Component;
            field.refType = typeid(Target);
        }
        field.assignRef = [](void* e, Tracked* target) {
            auto* typed = dynamic_cast<Target*>(target);
            if (target && !typed) return false;
            *static_cast<V*>(e) = Ref<Target>(typed);
            return true;
        };
        field.readRef = [](void* e) -> Tracked* { return static_cast<V*>(e)->Get(); };
        field.accepts = [](const Tracked* target) { return dynamic_cast<const Target*>(target) != nullptr; };
    } else if constexpr (DescribedRecord<V>) {
        field.kind = FieldKind::Record;
        auto fields = std::make_shared<std::vector<FieldInfo>>();
        RecordSchema<V> schema(*fields);
        V::Describe(schema);
        field.recordFields = std::move(fields);
    } else {
        static_assert(sizeof(V) == 0, "this field type cannot be registered");
    }
}

/// Describes a value or a std::vector of values; the caller sets how the value is reached.
template <class V>
void DescribeMember(FieldInfo& field) {
    if constexpr (IsVector<V>::value) {
        using Element = typename IsVector<V>::Element;
        field.isList = true;
        DescribeValue<Element>(field);
        field.listSize = [](void* list) { return static_cast<V*>(list)->size(); };
        field.listResize = [](void* list, size_t size) { static_cast<V*>(list)->resize(size); };
        field.listElement = [](void* list, size_t i) -> void* { return &(*static_cast<V*>(list))[i]; };
    } else {
        DescribeValue<V>(field);
    }
}

}  // namespace detail

/// The field table of a plain record type (a struct held by value in an asset or a behaviour),
/// filled by its static `Describe(RecordSchema<R>&)`. Records hold plain values and other records
/// only: references inside them would escape the loader's reference pass.
template <class R>
class RecordSchema {
public:
    explicit RecordSchema(std::vector<FieldInfo>& fields_) : fields(fields_) {}

    template <class V>
    RecordSchema& Field(std::string name, V R::*member) {
        FieldInfo field;
        field.name = std::move(name);
        field.member = [member](void* record) -> void* { return &(static_cast<R*>(record)->*member); };
        using Element = typename detail::ElementOf<V>::Type;
        static_assert(!detail::IsRef<Element>::value && !std::is_pointer_v<Element> &&
                          !std::is_same_v<Element, Binding>,
                      "a record field cannot hold a reference");
        detail::DescribeMember<V>(field);
        fields.push_back(std::move(field));
        return *this;
    }
    /// The numbers content may give the field described last.
    RecordSchema& Range(double low, double high) {
        fields.back().range = NumberRange{low, high};
        return *this;
    }

private:
    std::vector<FieldInfo>& fields;
};

/// The registration table of one class, filled by its static `Describe(Schema<T>&)`:
/// fields and operations by their exact names.
template <class T>
class Schema {
public:
    explicit Schema(TypeInfo& info_) : info(info_) {}

    /// `member` may be declared by a base class of T.
    template <class V, class C>
    requires std::is_base_of_v<C, T> Schema& Field(std::string name, V C::*member) {
        FieldInfo field;
        field.name = std::move(name);
        field.address = [member](Tracked* instance) -> void* {
            return &(static_cast<T*>(instance)->*member);
        };
        detail::DescribeMember<V>(field);
        info.fields.push_back(std::move(field));
        return *this;
    }

    template <class C>
    requires std::is_base_of_v<C, T> Schema& Operation(std::string name, void (C::*method)()) {
        info.operations.push_back({std::move(name), false, [method](Tracked* instance, int) {
                                       (static_cast<T*>(instance)->*method)();
                                   }});
        return *this;
    }
    template <class C>
    requires std::is_base_of_v<C, T> Schema& Operation(std::string name, void (C::*method)(int)) {
        info.operations.push_back({std::move(name), true, [method](Tracked* instance, int argument) {
                                       (static_cast<T*>(instance)->*method)(argument);
                                   }});
        return *this;
    }
    /// The numbers content may give the field described last; anything else is refused at load.
    Schema& Range(double low, double high) {
        info.fields.back().range = NumberRange{low, high};
        return *this;
    }
    Schema& Range(NumberRange range) { return Range(range.low, range.high); }
    /// What content must hold beyond each field's own kind and range (a slot that exists, a list
    /// that is not empty, children that fit together), checked when the file is loaded: a fault is
    /// the usual one-line content error, and the scene is refused.
    Schema& Check(std::optional<ContentFault> (*check)(const T& instance)) {
        info.check = [check](const Tracked& instance) { return check(static_cast<const T&>(instance)); };
        return *this;
    }
    /// Lower start orders run their Started() first; the default is 0.
    Schema& StartOrder(int order) {
        info.startOrder = order;
        return *this;
    }

private:
    TypeInfo& info;
};

}  // namespace engine
