#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Input.h"

namespace engine {

/// Recorded or scripted input: a JSON array of events, each
///   {"frame": N, "pointer": "down"|"move"|"up", "x": X, "y": Y}   (window pixels, origin top left)
///   {"frame": N, "key": "Space", "state": "down"|"up"}
/// with frames counted from 0. Headless runs and scene tests play the same files.
class InputScript {
public:
    struct Event {
        int frame = 0;
        bool isKey = false;
        PointerAction action = PointerAction::Down;  // pointer events
        Vec2 position;
        std::string key;  // key events
        bool down = false;
    };

    /// Parses `text`; on failure returns nothing and says why in `error`. Events are kept ordered
    /// by frame, in file order within a frame.
    static std::optional<InputScript> Parse(std::string_view text, std::string& error);
    /// The script as JSON text, the same format Parse reads.
    std::string ToJson() const;

    void Add(Event event) { events.push_back(std::move(event)); }
    /// Queues into `input` every event of `frame`, in file order.
    void Feed(Input& input, int frame) const;
    /// The events of `frame`, in file order, for a player that walks the frames upwards: `next`
    /// (0 at the start) is where the last call stopped, so each event is looked at once. Events
    /// of frames already passed are skipped.
    std::span<const Event> EventsOf(int frame, size_t& next) const;
    const std::vector<Event>& Events() const { return events; }
    /// The last frame with an event, or −1 for an empty script.
    int LastFrame() const;

private:
    std::vector<Event> events;
};

}  // namespace engine
