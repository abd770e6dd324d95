#pragma once

#include <string_view>
#include <type_traits>

#include "engine/math/Quat.h"
#include "engine/scene/Hooks.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Tracked.h"

namespace engine {

class AdService;
class AudioOutput;
class Collider;
class Input;
class Instantiable;
class SettingsStore;
struct Contact;
struct TypeInfo;

/// Base of all game code and of the engine's own components. The engine calls the hooks below at
/// fixed moments (see Scene.h for the order within a frame):
///
///   Created()   once, the first time the object is active in the hierarchy ("on creation");
///               objects instantiated inside another's Created() get theirs at once.
///   Enabled()   each time the behaviour becomes enabled and active; Disabled() each time it stops
///               being so, including on destruction and scene unload. Subscribe to events here.
///   Started()   once, before its first Frame(), after every Created() of the scene load
///               ("at scene start"); scene order, unless the class declares a start order.
///   Frame()     every frame; PhysicsStep() every fixed step.
///   ContactBegan / TriggerEntered / TriggerStayed (every step) / TriggerLeft: after each step.
///   PointerPressed / PointerHeld (every frame while pressed) / PointerReleased: on this object's
///               collider, the nearest solid one under the pointer, or one within a finger's reach
///               of it (see Physics::PressTarget).
///   Interrupted() the player left the game (its page or window went out of sight or lost
///               focus): sound is off and no frame runs until they are back; a level pauses here.
class Behaviour : public Tracked {
public:
    ~Behaviour() override;

    SceneObject& Object() const { return *owner; }
    Transform& GetTransform() const { return owner->transform; }
    /// The behaviour's own switch; it runs only while enabled and its object is active.
    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool on);
    bool IsActiveAndEnabled() const;
    /// Destruction was requested (of the behaviour or its object).
    bool IsDestroyed() const { return destroyed || (owner && owner->IsDestroyed()); }

    /// The registered class name ("SoundManager"), or "" for an unregistered class.
    std::string_view TypeName() const;
    const TypeInfo* Type() const { return type; }

    /// Runs the registered operation `operation` of this behaviour after `seconds`; an unknown
    /// name is one log line. Dropped when the behaviour is destroyed.
    void CallLater(std::string_view operation, float seconds);
    /// Runs `routine` until its first wait now; it ends with this behaviour.
    void StartRoutine(Routine routine);
    /// Whether its class overrides a contact or trigger hook; true when the class is unknown.
    /// The physics world pairs trigger volumes only where such a behaviour can hear of them.
    bool HearsPhysicsEvents() const { return hearsPhysics; }
    /// Whether its class overrides a pointer hook; true when the class is unknown. The pointer
    /// pass hands a press that lands beside a collider only to one such a behaviour hears.
    bool HearsPointer() const { return hearsPointer; }

protected:
    Behaviour() = default;

    virtual void Created() {}
    virtual void Enabled() {}
    virtual void Disabled() {}
    virtual void Started() {}
    // The passes call only the behaviours whose class overrides Frame() or PhysicsStep(), which
    // most classes do not. The base versions do nothing and say so, for a class the scene could
    // not see into (a final one): the passes skip it from its first call on. An override
    // therefore never calls these.
    virtual void Frame() { skipsFrame = true; }
    virtual void PhysicsStep() { skipsPhysicsStep = true; }
    virtual void ContactBegan(const Contact&) {}
    virtual void TriggerEntered(Collider&) {}
    virtual void TriggerStayed(Collider&) {}
    virtual void TriggerLeft(Collider&) {}
    virtual void PointerPressed() {}
    virtual void PointerHeld() {}
    virtual void PointerReleased() {}
    virtual void Interrupted() {}

    Scene& GetScene() const { return owner->GetScene(); }
    Input& GetInput() const;
    SettingsStore& Settings() const;
    AudioOutput& Audio() const;
    /// The interstitial service, or null when the game has none.
    AdService* Ads() const;
    /// The window's size in pixels.
    Vec2 ScreenSize() const;
    /// Requests `name` to replace the scene at the end of this frame; false (one log line) when
    /// no scene bears that name.
    bool LoadScene(std::string_view name) const;
    /// Requests a fresh load of this scene at the end of this frame.
    void ReloadScene() const;
    /// Asks whoever runs the game to end it after this frame.
    void QuitGame() const;
    /// Stops or restarts game time and sound until the next scene load (the player's pause).
    void SetPaused(bool paused) const;
    bool IsPaused() const;
    /// Seconds of this frame (of the fixed step, inside PhysicsStep and contact handlers).
    float FrameTime() const;
    float PhysicsStepTime() const;
    float ElapsedTime() const;
    /// How far the clock has run past the last physics step, in steps (0 up to 1): what a
    /// drawing drawn between two steps' poses lerps by.
    float FixedStepFraction() const;

    SceneObject* Instantiate(const Instantiable& source, Vec3 position, Quat rotation,
                             SceneObject* parent = nullptr);
    /// Removes `object` (and its children) at the frame's next safe point.
    void Destroy(SceneObject* object);
    /// Removes `object` after `seconds`.
    void Destroy(SceneObject* object, float seconds);
    /// Removes one behaviour (a collider, say) at the next safe point; its object stays.
    void Destroy(Behaviour* component);
    SceneObject* FindByTag(std::string_view tag) const;
    SceneObject* Find(std::string_view name) const;

private:
    friend class Scene;
    friend class SceneObject;
    friend class Dispatch;
    friend class ObjectBuilder;

    SceneObject* owner = nullptr;
    const TypeInfo* type = nullptr;
    bool enabled = true;
    bool created = false;
    bool started = false;
    bool startQueued = false;
    bool running = false;  // Enabled() has been called without a matching Disabled()
    bool destroyed = false;
    bool skipsFrame = false;
    bool skipsPhysicsStep = false;
    bool hearsPhysics = true;
    bool hearsPointer = true;

    void TakeHooks(const BehaviourHooks& hooks) {
        skipsFrame = !hooks.frame;
        skipsPhysicsStep = !hooks.physicsStep;
        hearsPhysics = hooks.physicsEvents;
        hearsPointer = hooks.pointer;
    }
};

namespace scene_detail {

// Derived from T so that T's protected overrides can be named: a hook that T does not override
// is still Behaviour's own member. A hook it overrides privately cannot be named: it counts.
template <class T>
struct HookProbe : T {
    static constexpr bool KeepsBaseFrame() {
        return requires {
            requires std::is_same_v<decltype(&HookProbe::Frame), void (Behaviour::*)()>;
        };
    }
    static constexpr bool KeepsBasePhysicsStep() {
        return requires {
            requires std::is_same_v<decltype(&HookProbe::PhysicsStep), void (Behaviour::*)()>;
        };
    }
    static constexpr bool KeepsBaseEventHooks() {
        return requires {
            requires std::is_same_v<decltype(&HookProbe::ContactBegan), void (Behaviour::*)(const Contact&)>;
            requires std::is_same_v<decltype(&HookProbe::TriggerEntered), void (Behaviour::*)(Collider&)>;
            requires std::is_same_v<decltype(&HookProbe::TriggerStayed), void (Behaviour::*)(Collider&)>;
            requires std::is_same_v<decltype(&HookProbe::TriggerLeft), void (Behaviour::*)(Collider&)>;
        };
    }
    static constexpr bool KeepsBasePointerHooks() {
        return requires {
            requires std::is_same_v<decltype(&HookProbe::PointerPressed), void (Behaviour::*)()>;
            requires std::is_same_v<decltype(&HookProbe::PointerHeld), void (Behaviour::*)()>;
            requires std::is_same_v<decltype(&HookProbe::PointerReleased), void (Behaviour::*)()>;
        };
    }
};

/// The hooks that behaviours of class T override (a final class is assumed to override all).
template <class T>
constexpr BehaviourHooks HooksOf() {
    if constexpr (std::is_final_v<T>)
        return {};
    else
        return {!HookProbe<T>::KeepsBaseFrame(), !HookProbe<T>::KeepsBasePhysicsStep(),
                !HookProbe<T>::KeepsBaseEventHooks(), !HookProbe<T>::KeepsBasePointerHooks()};
}

}  // namespace scene_detail

}  // namespace engine
