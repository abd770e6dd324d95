/*
 * Turns queued pointer, touch and key events into per-frame state that can be polled. The Queue
 * methods only store events; BeginFrame applies them in arrival order, rebuilds the one-frame
 * records and then moves the axes toward the held keys. MarkEdgeOwner and MarkTouchOwner then
 * assign presses to owners, so they must run before pointer queries that leave out presses owned
 * by a Control.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace engine {
namespace {

// Game-pad-like smoothing: the axis moves toward the keys at this many units per second, and
// snaps through zero when the direction reverses.
constexpr float kAxisSensitivity = 3.0f;

}  // namespace

void Input::MarkEdgeOwner(size_t index, PressOwner owner) {
    if (index >= pointerEdges.size()) return;
    pointerEdges[index].owner = owner;
    // A release in the same frame ends this press: it is the same owner's.
    if (index + 1 < pointerEdges.size()) pointerEdges[index + 1].owner = owner;
    // Kept beyond this frame's edges, so a release that arrives frames later still gets the owner
    // of its press.
    pointerOwner = owner;
}

void Input::MarkTouchOwner(int id, PressOwner owner) {
    for (Touch& touch : touches)
        if (touch.id == id) touch.owner = owner;
    // BeginFrame filled gameTouches before this owner was known, so the touch has to be taken out
    // here.
    if (owner == PressOwner::Control)
        std::erase_if(gameTouches, [id](const Touch& touch) { return touch.id == id; });
}

bool Input::PointerHeld(Presses seen) const {
    return pointerHeld && (seen == Presses::All || pointerOwner != PressOwner::Control);
}

bool Input::PointerPressed(Presses seen) const {
    if (seen == Presses::All) return pointerPressed;
    // The pointerPressed flag does not tell whose press it was, so the edges are searched: with
    // one press on a Control and another elsewhere in the same frame, the answer is still true.
    return std::any_of(pointerEdges.begin(), pointerEdges.end(), [](const PointerEdge& edge) {
        return edge.action == PointerAction::Down && edge.owner != PressOwner::Control;
    });
}

bool Input::PointerReleased(Presses seen) const {
    if (seen == Presses::All) return pointerReleased;
    return std::any_of(pointerEdges.begin(), pointerEdges.end(), [](const PointerEdge& edge) {
        return edge.action == PointerAction::Up && edge.owner != PressOwner::Control;
    });
}

void Input::QueuePointer(PointerAction action, Vec2 position) {
    queued.push_back({Event::Kind::Pointer, action, position, 0, {}, false});
}

void Input::QueueTouch(int id, PointerAction action, Vec2 position) {
    queued.push_back({Event::Kind::Touch, action, position, id, {}, false});
}

void Input::QueueKey(std::string_view key, bool down) {
    queued.push_back({Event::Kind::Key, PointerAction::Down, {}, 0, std::string(key), down});
}

void Input::BeginFrame(float frameSeconds) {
    pointerPressed = pointerReleased = false;
    pointerEdges.clear();
    keysDown.clear();
    std::erase_if(touches,
                  [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Lost; });
    for (Touch& touch : touches)
        touch.phase = TouchPhase::Still;

    for (const Event& event : queued) {
        switch (event.kind) {
            case Event::Kind::Pointer:
                pointerPosition = event.position;
                // A Down while already held, or an Up while not held, updates the position but
                // makes no edge, which keeps Down and Up strictly alternating.
                if (event.action == PointerAction::Down && !pointerHeld) {
                    pointerHeld = pointerPressed = true;
                    pointerOwner = PressOwner::World;  // until the UI pass says otherwise
                    pointerEdges.push_back({PointerAction::Down, event.position});
                } else if (event.action == PointerAction::Up && pointerHeld) {
                    pointerHeld = false;
                    pointerReleased = true;
                    pointerEdges.push_back({PointerAction::Up, event.position, pointerOwner});
                }
                break;
            case Event::Kind::Touch: {
                auto it = std::find_if(touches.begin(), touches.end(),
                                       [&](const Touch& t) { return t.id == event.id; });
                if (event.action == PointerAction::Down && it == touches.end()) {
                    touches.push_back({event.id, event.position, TouchPhase::Began});
                } else if (it != touches.end()) {
                    it->position = event.position;
                    // A touch that began this frame stays Began even if it also moved, so its
                    // start is not missed; one that began and ended within the frame reads only as
                    // Ended.
                    if (event.action == PointerAction::Up)
                        it->phase = TouchPhase::Ended;
                    else if (it->phase != TouchPhase::Began)
                        it->phase = TouchPhase::Moved;
                }
                break;
            }
            case Event::Kind::Key:
                // A repeated down for a key already held is not a new press. A key pressed and
                // released within one frame still lands in keysDown, though it ends up not held.
                if (event.down && !keys[event.key]) keysDown[event.key] = true;
                keys[event.key] = event.down;
                break;
        }
    }
    queued.clear();
    gameTouches.clear();
    std::copy_if(touches.begin(), touches.end(), std::back_inserter(gameTouches),
                 [](const Touch& touch) { return touch.owner != PressOwner::Control; });

    for (auto& [name, axis] : axes) {
        float target = RawAxis(axis);
        // With frames of 0.1 seconds the step is 0.3, so a held key takes the axis from 0 through
        // 0.3, 0.6 and 0.9 to 1, where min stops it. Reversing at 0.6 first drops the value to 0,
        // then gives -0.3 in the same frame.
        if (target != 0 && axis.value * target < 0) axis.value = 0;
        float step = kAxisSensitivity * frameSeconds;
        if (axis.value < target)
            axis.value = std::min(target, axis.value + step);
        else if (axis.value > target)
            axis.value = std::max(target, axis.value - step);
    }
}

float Input::RawAxis(const AxisState& axis) const {
    float value = 0;
    // Opposite keys held together cancel out to 0, and a key held along with its alternative
    // counts once.
    if (IsKeyHeld(axis.negative) || IsKeyHeld(axis.altNegative)) value -= 1;
    if (IsKeyHeld(axis.positive) || IsKeyHeld(axis.altPositive)) value += 1;
    return value;
}

float Input::Axis(std::string_view name) const {
    auto it = axes.find(name);
    return it == axes.end() ? 0.0f : it->second.value;
}

float Input::AxisUnsmoothed(std::string_view name) const {
    auto it = axes.find(name);
    return it == axes.end() ? 0.0f : RawAxis(it->second);
}

std::string_view Input::ButtonKey(std::string_view button) {
    return button == "Jump" ? "Space" : button;
}

// On-screen holds are stored apart from the keys, so letting go of one does not end the other.
bool Input::IsButtonHeld(std::string_view button) const {
    auto it = heldOnScreen.find(button);
    return IsKeyHeld(ButtonKey(button)) || (it != heldOnScreen.end() && it->second);
}

void Input::HoldButton(std::string_view button, bool held) {
    auto it = heldOnScreen.find(button);
    if (it == heldOnScreen.end())
        heldOnScreen.emplace(std::string(button), held);
    else
        it->second = held;
}
bool Input::WasButtonPressed(std::string_view button) const {
    return WasKeyPressed(ButtonKey(button));
}

bool Input::IsKeyHeld(std::string_view key) const {
    auto it = keys.find(key);
    return it != keys.end() && it->second;
}

bool Input::WasKeyPressed(std::string_view key) const {
    return keysDown.contains(key);
}

}  // namespace engine
