#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vec.h"

namespace engine {

enum class TouchPhase { Began, Moved, Still, Ended, Lost };

/// Who a press belongs to, as the UI pass decides where it lands, for the press's whole life
/// (its moves and its release too): the world (nothing of the UI is under it), an on-screen stick
/// (the game steers by it; colliders get none), or a UI control or panel (the game's own readers
/// never see it).
enum class PressOwner { World, Stick, Control };

/// Which presses a reader sees: the game's (hold, steer and drag inputs of every game: no press
/// that a UI control or panel owns), or all of them (the controls that read their own presses).
enum class Presses { Game, All };

/// One finger on the screen; positions are window pixels with the origin at the top left.
struct Touch {
    int id = 0;
    Vec2 position;
    TouchPhase phase = TouchPhase::Began;
    PressOwner owner = PressOwner::World;
};

enum class PointerAction { Down, Move, Up };

/// A press or a release of the primary pointer, in the order the frame's events came.
struct PointerEdge {
    PointerAction action = PointerAction::Down;  ///< Down or Up
    Vec2 position;
    /// Whose press this is (a release: the press it ends); set for a press by the UI pass.
    PressOwner owner = PressOwner::World;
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

    /// Down now.
    bool PointerHeld(Presses seen = Presses::Game) const;
    /// Went down this frame.
    bool PointerPressed(Presses seen = Presses::Game) const;
    /// Came up this frame.
    bool PointerReleased(Presses seen = Presses::Game) const;
    /// This frame's presses and releases in the order they happened: a release and a new press in
    /// one frame are two edges, the release first, so no press loses its release.
    const std::vector<PointerEdge>& PointerEdges() const { return pointerEdges; }
    Vec2 PointerPosition() const { return pointerPosition; }
    /// Fingers on the screen, with their phase this frame.
    const std::vector<Touch>& Touches(Presses seen = Presses::Game) const {
        return seen == Presses::All ? touches : gameTouches;
    }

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

    /// The press held now, or the last one, landed on the UI (a control, a panel or a stick).
    bool PointerOverUi() const { return pointerOwner != PressOwner::World; }
    /// The UI pass, before any behaviour reads the frame: the press of edge `index` belongs to
    /// `owner`, and so do its release and the pointer until then.
    void MarkEdgeOwner(size_t index, PressOwner owner);
    /// The same for the finger `id`, which began this frame.
    void MarkTouchOwner(int id, PressOwner owner);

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
    bool pointerHeld = false, pointerPressed = false, pointerReleased = false;
    PressOwner pointerOwner = PressOwner::World;  // of the press held now, or of the last one
    Vec2 pointerPosition;
    std::vector<PointerEdge> pointerEdges;
    std::vector<Touch> touches;
    std::vector<Touch> gameTouches;  // `touches` less those a control or panel owns
    std::map<std::string, bool, std::less<>> keys, keysDown, heldOnScreen;
    std::map<std::string, AxisState, std::less<>> axes{
        {"Horizontal", {"Left", "Right", "A", "D"}},
        {"Vertical", {"Down", "Up", "S", "W"}},
    };
};

}  // namespace engine
