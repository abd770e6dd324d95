/*
 * Converts between JSON text and a list of input events, and hands those events out frame by
 * frame. Parse checks every entry and gives up at the first bad one, so a script is never partly
 * loaded. Playback goes either through Feed, which scans the whole list and queues matches into an
 * Input, or through EventsOf, which walks a cursor and relies on the list being ordered by frame.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

using nlohmann::json;

const char* ActionName(PointerAction action) {
    switch (action) {
        case PointerAction::Down:
            return "down";
        case PointerAction::Move:
            return "move";
        case PointerAction::Up:
            return "up";
    }
    return "move";
}

std::optional<InputScript::Event> ReadEvent(const json& node, std::string& error) {
    InputScript::Event event;
    // The order of the tests matters: indexing a const JSON object by a missing key is undefined,
    // so contains comes first. The upper bound keeps the value within int for the conversion
    // below.
    if (!node.is_object() || !node.contains("frame") || !node["frame"].is_number_integer() ||
        node["frame"].get<int64_t>() < 0 || node["frame"].get<int64_t>() > (1 << 30)) {
        error = "every event needs a \"frame\" from 0";
        return std::nullopt;
    }
    event.frame = node["frame"].get<int>();
    // An entry with both "pointer" and "key" is read as a pointer event, and its key is ignored.
    if (auto pointer = node.find("pointer"); pointer != node.end()) {
        static const std::pair<const char*, PointerAction> actions[] = {
            {"down", PointerAction::Down}, {"move", PointerAction::Move}, {"up", PointerAction::Up}};
        bool known = false;
        for (const auto& [name, action] : actions)
            if (*pointer == name) event.action = action, known = true;
        if (!known || !node.contains("x") || !node.contains("y") || !node["x"].is_number() ||
            !node["y"].is_number()) {
            error = "a pointer event is {\"pointer\": \"down\"|\"move\"|\"up\", \"x\": X, \"y\": Y}";
            return std::nullopt;
        }
        event.position = {node["x"].get<float>(), node["y"].get<float>()};
        return event;
    }
    auto key = node.find("key");
    auto state = node.find("state");
    // A "state" that is not a string compares unequal to both words, so it is rejected here too.
    if (key == node.end() || !key->is_string() || state == node.end() ||
        (*state != "down" && *state != "up")) {
        error = "an event is either a pointer event or {\"key\": NAME, \"state\": \"down\"|\"up\"}";
        return std::nullopt;
    }
    event.isKey = true;
    event.key = key->get<std::string>();
    event.down = *state == "down";
    return event;
}

}  // namespace

std::optional<InputScript> InputScript::Parse(std::string_view text, std::string& error) {
    // With exceptions turned off, malformed text gives a discarded value instead of throwing.
    json tree = json::parse(text, nullptr, false);
    if (tree.is_discarded() || !tree.is_array()) {
        error = "input must be a JSON array of events";
        return std::nullopt;
    }
    InputScript script;
    for (size_t i = 0; i < tree.size(); ++i) {
        auto event = ReadEvent(tree[i], error);
        if (!event) {
            error = "event " + std::to_string(i) + ": " + error;
            return std::nullopt;
        }
        script.events.push_back(std::move(*event));
    }
    // Stable, so a down and an up in the same frame keep their file order.
    std::stable_sort(script.events.begin(), script.events.end(),
                     [](const Event& a, const Event& b) { return a.frame < b.frame; });
    return script;
}

std::string InputScript::ToJson() const {
    json list = json::array();
    for (const Event& event : events) {
        if (event.isKey)
            list.push_back(
                {{"frame", event.frame}, {"key", event.key}, {"state", event.down ? "down" : "up"}});
        else
            list.push_back({{"frame", event.frame},
                            {"pointer", ActionName(event.action)},
                            {"x", event.position.x},
                            {"y", event.position.y}});
    }
    return list.dump(1);
}

void InputScript::Feed(Input& input, int frame) const {
    for (const Event& event : events) {
        if (event.frame != frame) continue;
        if (event.isKey)
            input.QueueKey(event.key, event.down);
        else
            input.QueuePointer(event.action, event.position);
    }
}

// Needs events in frame order, which Parse ensures but Add does not. For frames 0, 2, 2, 5 and
// next at 0, asking for frame 2 skips one event, returns the two at index 1 and 2, and leaves next
// at 3. The span points into the script's own storage, so adding an event can invalidate it.
std::span<const InputScript::Event> InputScript::EventsOf(int frame, size_t& next) const {
    while (next < events.size() && events[next].frame < frame)
        ++next;
    const size_t first = next;
    while (next < events.size() && events[next].frame == frame)
        ++next;
    return std::span<const Event>(events).subspan(first, next - first);
}

// Looks at every event instead of taking the final one, since Add may append an earlier frame.
int InputScript::LastFrame() const {
    int last = -1;
    for (const Event& event : events)
        last = std::max(last, event.frame);
    return last;
}

}  // namespace engine
