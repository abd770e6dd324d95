#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {

/// The door through which engine systems (physics, UI) call a behaviour's event hooks, which are
/// protected so that game code cannot call them on each other. Every call skips a behaviour that
/// is destroyed, not active and enabled, or already told Disabled() at the moment of delivery.
class Dispatch {
public:
    static void ContactBegan(Behaviour& b, const Contact& contact) {
        if (Live(b)) b.ContactBegan(contact);
    }
    static void TriggerEntered(Behaviour& b, Collider& other) {
        if (Live(b)) b.TriggerEntered(other);
    }
    static void TriggerStayed(Behaviour& b, Collider& other) {
        if (Live(b)) b.TriggerStayed(other);
    }
    static void TriggerLeft(Behaviour& b, Collider& other) {
        if (Live(b)) b.TriggerLeft(other);
    }
    static void PointerPressed(Behaviour& b) {
        if (Live(b)) b.PointerPressed();
    }
    static void PointerHeld(Behaviour& b) {
        if (Live(b)) b.PointerHeld();
    }
    static void PointerReleased(Behaviour& b) {
        if (Live(b)) b.PointerReleased();
    }

private:
    static bool Live(const Behaviour& b) { return !b.IsDestroyed() && b.IsActiveAndEnabled() && b.running; }
};

}  // namespace engine
