/*
 * Converts registered fields between live objects and JSON. ReadField and WriteField take the
 * field's address in the instance and hand it to ReadValue or WriteValue, which split lists into
 * elements; the element functions switch on the field's kind and recurse through records back into
 * the value functions. Names and paths of references are not looked up here: the caller's
 * ReferenceResolver does that. Bad values throw std::invalid_argument without file or object,
 * which the caller adds. Reading writes straight into the instance, so a failure can leave it
 * partly changed.
 */
#include "engine/content/internal/FieldCodec.h"

#include <cmath>
#include <iomanip>
#include <limits>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "engine/audio/AudioClip.h"
#include "engine/content/Asset.h"
#include "engine/content/FieldText.h"
#include "engine/content/Template.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

using nlohmann::json;

// The exception type matters: the list, record and component readers catch std::invalid_argument
// to add the place, and another type would pass them without it.
[[noreturn]] void WrongType(std::string_view expected) {
    throw std::invalid_argument("expected " + std::string(expected));
}

std::string Shown(double number) {
    std::ostringstream text;
    // The default precision of 6 would show 1234567 as 1.23457e+06; 12 digits print it in full.
    text << std::setprecision(12) << number;
    return text.str();
}

[[noreturn]] void OutOfRange(NumberRange range) {
    WrongType("a number from " + Shown(range.low) + " to " + Shown(range.high));
}

// Every float that reaches physics or drawing passes here: infinities, and numbers too large for the
// world, are refused with the rest of the bad content.
float ReadFloat(const json& value, const std::optional<NumberRange>& range) {
    if (!value.is_number()) WrongType("a number");
    double number = value.get<double>();
    // A field with no range of its own gets kContentFloatRange. The comparison is made in double,
    // before narrowing, because converting a double beyond float's range is undefined.
    NumberRange allowed = range.value_or(kContentFloatRange);
    if (!std::isfinite(number) || number < allowed.low || number > allowed.high) OutOfRange(allowed);
    return static_cast<float>(number);
}

int32_t ReadInt(const json& value, const std::optional<NumberRange>& range = std::nullopt) {
    if (!value.is_number_integer()) WrongType("an integer");
    // Unsigned values are compared as uint64_t: 18446744073709551615 read as int64_t would become
    // -1 and pass. A number written 3.0 is a float to the parser and is already refused above.
    if (value.is_number_unsigned() ? value.get<uint64_t>() > uint64_t(INT32_MAX)
                                   : (value.get<int64_t>() < INT32_MIN || value.get<int64_t>() > INT32_MAX))
        WrongType("a 32-bit integer");
    auto number = static_cast<int32_t>(value.get<int64_t>());
    if (range && (number < range->low || number > range->high)) OutOfRange(*range);
    return number;
}

// One of the enumeration's words, as its integer value.
int ReadEnumWord(const FieldInfo& field, const json& value) {
    std::string words;
    // The words are gathered on the way so that a miss can list them all. ReadElement does not
    // come here with an empty word table; it reads a plain integer instead.
    for (const auto& [word, number] : field.enumWords) {
        if (value.is_string() && value.get_ref<const std::string&>() == word) return number;
        words += (words.empty() ? "" : ", ") + std::string(word);
    }
    if (!value.is_string()) WrongType("one of " + words);
    throw std::invalid_argument("unknown word '" + value.get<std::string>() + "' (one of " + words + ")");
}

// Where two words share a number the first one wins; a number with no word is written as it is, so
// the value still shows.
json WriteEnumWord(const FieldInfo& field, int number) {
    for (const auto& [word, named] : field.enumWords)
        if (named == number) return std::string(word);
    return number;
}

void ReadFloats(const json& value, float* out, size_t count, size_t optional, std::string_view expected,
                const std::optional<NumberRange>& range) {
    // `optional` counts the trailing numbers that may be left out: count 4 with optional 1 takes 3
    // or 4. Slots not given keep what the caller put in `out`, which must point at `count`
    // contiguous floats.
    if (!value.is_array() || value.size() < count - optional || value.size() > count) WrongType(expected);
    for (size_t i = 0; i < value.size(); ++i)
        out[i] = ReadFloat(value[i], range);
}

Color ReadColor(const json& value, const std::optional<NumberRange>& range) {
    Color color;
    if (value.is_string()) {
        const std::string& hex = value.get_ref<const std::string&>();
        if ((hex.size() != 7 && hex.size() != 9) || hex[0] != '#')
            WrongType("a colour \"#rrggbb\" or [r, g, b, a]");
        // Exactly two hex digits a channel: no signs, spaces or "0x" as a number parser would take.
        auto digit = [](char c) -> int {
            if (c >= '0' && c <= '9') return c - '0';
            if (c >= 'a' && c <= 'f') return c - 'a' + 10;
            if (c >= 'A' && c <= 'F') return c - 'A' + 10;
            WrongType("a colour \"#rrggbb\" or [r, g, b, a]");
        };
        auto channel = [&](size_t at) {
            return static_cast<float>(digit(hex[at]) * 16 + digit(hex[at + 1])) / 255.0f;
        };
        // Each channel is read from its first digit, after the '#': "#ff8000" gives 255/255,
        // 128/255 and 0/255, so about (1, 0.502, 0), and alpha 1 because the text has only 7
        // characters. `range` is not applied to this form, whose channels lie in 0 to 1 by
        // construction.
        color = {channel(1), channel(3), channel(5), hex.size() == 9 ? channel(7) : 1.0f};
        return color;
    }
    // Alpha starts at 1, so a list of three numbers gives an opaque colour.
    float rgba[4] = {1, 1, 1, 1};
    ReadFloats(value, rgba, 4, 1, "a colour [r, g, b] or [r, g, b, a]", range);
    return {rgba[0], rgba[1], rgba[2], rgba[3]};
}

void ReadValue(const FieldInfo& field, void* address, const json& value, const ReferenceResolver& resolver);
json WriteValue(const FieldInfo& field, void* address);

// Rethrows a problem found at `step` inside a record ("[2]", ".minSaturation"), so the line
// names the exact spot: "[2].minSaturation: expected a number".
[[noreturn]] void Within(const std::string& step, const std::invalid_argument& problem) {
    std::string text = problem.what();
    // The first character tells whether the text already begins with a deeper step, so a message
    // thrown while reading a value must not itself start with '[' or '.'.
    bool nested = !text.empty() && (text[0] == '[' || text[0] == '.');
    throw std::invalid_argument(step + (nested ? "" : ": ") + text);
}

// Members the JSON leaves out keep the value they have in the record. The leading '.' on the
// unknown-field error lets an outer Within join it to its own step.
void ReadRecord(const FieldInfo& field, void* record, const json& value, const ReferenceResolver& resolver) {
    if (!value.is_object()) WrongType("an object of the record's fields");
    for (const auto& [key, item] : value.items()) {
        const FieldInfo* member = nullptr;
        for (const FieldInfo& candidate : *field.recordFields)
            if (candidate.name == key) member = &candidate;
        if (!member) throw std::invalid_argument("." + key + ": unknown field");
        try {
            ReadValue(*member, member->member(record), item, resolver);
        } catch (const std::invalid_argument& problem) {
            Within("." + key, problem);
        }
    }
}

json WriteRecord(const FieldInfo& field, void* record) {
    json object = json::object();
    for (const FieldInfo& member : *field.recordFields)
        object[member.name] = WriteValue(member, member.member(record));
    return object;
}

void ReadElement(const FieldInfo& field, void* element, const json& value,
                 const ReferenceResolver& resolver) {
    // Plain kinds and records finish inside the switch. The kinds that break need the resolver and
    // share the code after it.
    switch (field.kind) {
        case FieldKind::Bool:
            if (!value.is_boolean()) WrongType("true or false");
            *static_cast<bool*>(element) = value.get<bool>();
            return;
        case FieldKind::Int:
            *static_cast<int32_t*>(element) = ReadInt(value, field.range);
            return;
        case FieldKind::Enum:
            field.setEnum(element, field.enumWords.empty() ? ReadInt(value) : ReadEnumWord(field, value));
            return;
        case FieldKind::Float:
            *static_cast<float*>(element) = ReadFloat(value, field.range);
            return;
        case FieldKind::String:
            if (!value.is_string()) WrongType("a string");
            *static_cast<std::string*>(element) = value.get<std::string>();
            return;
        case FieldKind::Vec2:
            ReadFloats(value, &static_cast<Vec2*>(element)->x, 2, 0, "[x, y]", field.range);
            return;
        case FieldKind::Vec3:
            ReadFloats(value, &static_cast<Vec3*>(element)->x, 3, 0, "[x, y, z]", field.range);
            return;
        case FieldKind::Color:
            *static_cast<Color*>(element) = ReadColor(value, field.range);
            return;
        case FieldKind::Record:
            ReadRecord(field, element, value, resolver);
            return;
        case FieldKind::Object:
        case FieldKind::Component:
        case FieldKind::Asset:
        case FieldKind::Template:
        case FieldKind::Clip:
        case FieldKind::Binding:
            break;
    }
    if (field.kind == FieldKind::Binding) {
        if (!value.is_object())
            WrongType("a binding {\"target\": path, \"type\": class, \"call\": operation}");
        *static_cast<Binding*>(element) = Binding{};
        // The binding was emptied first, so a failed lookup leaves no old target and an omitted
        // "arg" leaves the default argument. The cast below relies on the resolver returning a
        // Behaviour, and the read of "call" on the resolver having checked that key;
        // ObjectBuilder::ResolveBinding does both.
        Tracked* target = resolver.resolve(value, field);
        auto& binding = *static_cast<Binding*>(element);
        binding.target = static_cast<Behaviour*>(target);
        const TypeInfo* type = binding.target->Type();
        binding.operation = type->FindOperation(value.at("call").get<std::string>());
        if (value.contains("arg")) binding.argument = ReadInt(value.at("arg"));
        return;
    }
    // Null clears the reference without asking the resolver, so it also works where the caller
    // passed an empty one.
    if (value.is_null()) {
        field.assignRef(element, nullptr);
        return;
    }
    if (!value.is_string()) WrongType("a name or path string, or null");
    if (!field.assignRef(element, resolver.resolve(value, field)))
        WrongType("a reference of the field's class");
}

json WriteElement(const FieldInfo& field, void* element) {
    switch (field.kind) {
        case FieldKind::Bool:
            return *static_cast<bool*>(element);
        case FieldKind::Int:
            return *static_cast<int32_t*>(element);
        case FieldKind::Enum:
            return field.enumWords.empty() ? json(field.getEnum(element))
                                           : WriteEnumWord(field, field.getEnum(element));
        case FieldKind::Float:
            return *static_cast<float*>(element);
        case FieldKind::String:
            return *static_cast<std::string*>(element);
        case FieldKind::Vec2: {
            auto v = *static_cast<Vec2*>(element);
            return json::array({v.x, v.y});
        }
        case FieldKind::Vec3: {
            auto v = *static_cast<Vec3*>(element);
            return json::array({v.x, v.y, v.z});
        }
        case FieldKind::Color: {
            auto c = *static_cast<Color*>(element);
            return json::array({c.r, c.g, c.b, c.a});
        }
        case FieldKind::Record:
            return WriteRecord(field, element);
        case FieldKind::Object:
        case FieldKind::Component: {
            // The reference may hold an object or a component. Both are written as an object path,
            // a component by the object it sits on, so its class does not show in the text.
            Tracked* target = field.readRef(element);
            if (!target) return nullptr;
            if (auto* object = dynamic_cast<SceneObject*>(target)) return object->Path();
            return static_cast<Behaviour*>(target)->Object().Path();
        }
        case FieldKind::Asset: {
            auto* asset = static_cast<Asset*>(field.readRef(element));
            return asset ? json(asset->Name()) : json(nullptr);
        }
        case FieldKind::Template: {
            auto* source = static_cast<const Template*>(field.readRef(element));
            return source ? json(source->Name()) : json(nullptr);
        }
        case FieldKind::Clip: {
            auto* clip = static_cast<const AudioClip*>(field.readRef(element));
            return clip ? json(clip->Name()) : json(nullptr);
        }
        case FieldKind::Binding: {
            const auto& binding = *static_cast<Binding*>(element);
            Behaviour* target = binding.target.Get();
            if (!target || !binding.operation) return nullptr;
            // nlohmann::json turns a braced list whose items are all pairs led by a string into an
            // object, not an array.
            return {{"target", target->Object().Path()},
                    {"type", std::string(target->TypeName())},
                    {"call", binding.operation->name},
                    {"arg", binding.argument}};
        }
    }
    return nullptr;
}

void ReadValue(const FieldInfo& field, void* address, const json& value, const ReferenceResolver& resolver) {
    if (!field.isList) {
        ReadElement(field, address, value, resolver);
        return;
    }
    if (!value.is_array()) WrongType("a list");
    // Sized once before the loop, so element addresses stay put while they are filled. An empty
    // list in the file empties the field.
    field.listResize(address, value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        try {
            ReadElement(field, field.listElement(address, i), value[i], resolver);
        } catch (const std::invalid_argument& problem) {
            // Only records get the index: a bad member x in the third record reads "[2].x:
            // expected a number", while a bad third float reads just "expected a number".
            if (field.kind != FieldKind::Record) throw;
            Within("[" + std::to_string(i) + "]", problem);
        }
    }
}

json WriteValue(const FieldInfo& field, void* address) {
    if (!field.isList) return WriteElement(field, address);
    json list = json::array();
    for (size_t i = 0; i < field.listSize(address); ++i)
        list.push_back(WriteElement(field, field.listElement(address, i)));
    return list;
}

}  // namespace

// Throws std::invalid_argument on a bad value. An empty resolver will do as long as the value
// holds no reference other than null.
void ReadField(const FieldInfo& field, Tracked* instance, const json& value,
               const ReferenceResolver& resolver) {
    ReadValue(field, field.address(instance), value, resolver);
}

json WriteField(const FieldInfo& field, Tracked* instance) {
    return WriteValue(field, field.address(instance));
}

std::string FieldText(const FieldInfo& field, Tracked* instance) {
    // Floats are widened to double, so 0.1f prints as 0.10000000149011612. NaN and infinity print
    // as null, and a string that is not valid UTF-8 makes dump throw.
    return WriteField(field, instance).dump();
}

}  // namespace engine
