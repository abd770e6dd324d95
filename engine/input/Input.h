#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vec.h"

namespace engine {

enum class TouchPhase { Began, Moved, Still, Ended, Lost };

/// One finger on the screen; positions are window pixels with the origin at the top left.
struct Touch {
    int id = 0;
    Vec2 position;
    TouchPhase phase = TouchPhase::Began;
};

enum class PointerAction { Down, Move, Up };

/// A press or a release of the primary pointer, in the order the frame's events came.
struct PointerEdge {
    PointerAction action = PointerAction::Down;  ///< Down or Up
    Vec2 position;
    bool overUi = false;  ///< a press the UI took (set by the UI pass): colliders get none
};

/// What the player did this frame: the primary pointer (mouse or first finger), touches, keys, and
/// the axes and buttons derived from them. Backends and tests queue events; the engine applies them
/// at the start of each frame, so everything a behaviour reads stays fixed within the frame.
class Input {
public:
    // Feeding (backend or test); applied at the next frame's start.
    void QueuePointer(PointerAction action, Vec2 position);
    void QueueTouch(int id, PointerAction action, Vec2 position);
    /// Keys by name: "Left", "Right", "Up", "Down", "A", "D", "W", "S", "Space", "Escape".
    void QueueKey(std::string_view key, bool down);
    /// Applies the queued events and advances axis smoothing by `frameSeconds`.
    void BeginFrame(float frameSeconds);

    bool PointerHeld() const { return pointerHeld; }
    /// Went down this frame.
    bool PointerPressed() const { return pointerPressed; }
    /// Came up this frame.
    bool PointerReleased() const { return pointerReleased; }
    /// This frame's presses and releases in the order they happened: a release and a new press in
    /// one frame are two edges, the release first, so no press loses its release.
    const std::vector<PointerEdge>& PointerEdges() const { return pointerEdges; }
    Vec2 PointerPosition() const { return pointerPosition; }
    /// Fingers on the screen, with their phase this frame.
    const std::vector<Touch>& Touches() const { return touches; }

    /// "Horizontal" or "Vertical", smoothed toward the keys like a game-pad axis, in [−1, 1].
    float Axis(std::string_view axis) const;
    /// The same without smoothing: −1, 0 or 1.
    float AxisUnsmoothed(std::string_view axis) const;
    /// A named button ("Jump") or a key held now, from the keyboard or an on-screen control.
    bool IsButtonHeld(std::string_view button) const;
    /// An on-screen control holds the named button ("Jump") down, or lets it go. IsButtonHeld sees
    /// it at once; WasButtonPressed stays with the keys.
    void HoldButton(std::string_view button, bool held);
    /// Went down this frame.
    bool WasButtonPressed(std::string_view button) const;
    bool IsKeyHeld(std::string_view key) const;
    bool WasKeyPressed(std::string_view key) const;

    /// Set by the UI while the pointer pressed on a control: colliders then get no press.
    bool PointerOverUi() const { return pointerOverUi; }
    /// The UI took the press of edge `index` (and the pointer is over the UI until it is released).
    void MarkEdgeOverUi(size_t index, bool over);

private:
    struct Event {
        enum class Kind { Pointer, Touch, Key } kind;
        PointerAction action;
        Vec2 position;
        int id;
        std::string key;
        bool down;
    };
    struct AxisState {
        std::string negative, positive, altNegative, altPositive;
        float value = 0;
    };
    static std::string_view ButtonKey(std::string_view button);
    float RawAxis(const AxisState& axis) const;

    std::vector<Event> queued;
    bool pointerHeld = false, pointerPressed = false, pointerReleased = false, pointerOverUi = false;
    Vec2 pointerPosition;
    std::vector<PointerEdge> pointerEdges;
    std::vector<Touch> touches;
    std::map<std::string, bool, std::less<>> keys, keysDown, heldOnScreen;
    std::map<std::string, AxisState, std::less<>> axes{
        {"Horizontal", {"Left", "Right", "A", "D"}},
        {"Vertical", {"Down", "Up", "S", "W"}},
    };
};

}  // namespace engine
