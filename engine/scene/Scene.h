#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Quat.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Scheduler.h"

namespace engine {

class Behaviour;
class Instantiable;
struct SceneContext;

/// A part of the engine that lives with one scene and takes part in its frame (physics, UI).
/// Systems are created on demand by the components that need them: Scene::GetSystem<T>().
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    /// Once the loaded scene's objects are built and awake, before its first frame: the time
    /// to take in a whole level at once.
    virtual void SceneBuilt() {}
    /// After the behaviours' PhysicsStep(): advance the world by `seconds` and deliver its events.
    virtual void FixedStep(float /*seconds*/) {}
    /// The UI's turn at the frame's input, before any behaviour's PhysicsStep() or Frame() reads
    /// it: the presses and fingers that land on a control are taken (Input::MarkEdgeOwner).
    virtual void TakeInput() {}
    /// Pointer events on colliders, after the physics steps of the frame.
    virtual void RoutePointer() {}
    /// After every behaviour's Frame(): what a system does a frame for many objects at once.
    virtual void Frame() {}
};

/// One loaded scene: its objects, their behaviours, its scheduler and its systems. Destroyed whole
/// when another scene is loaded or this one reloaded.
///
/// One frame, in this order (Engine::Step):
///   1. input is applied;
///   2. pending Started() run, by start order, then scene order;
///   3. the UI takes the presses that land on it and clicks its buttons (TakeInput);
///   4. each fixed physics step: every PhysicsStep(), then each system's FixedStep (world step and
///      contact/trigger delivery);
///   5. pointer events on colliders;
///   6. every Frame(), then each system's Frame();
///   7. due delayed calls and routines;
///   8. deferred destruction (the safe point), then a requested scene load, whose Created() and
///      Started() run before the frame is drawn (with the Started() of what they create).
/// Every pass walks the behaviours attached when it began and skips entries destroyed or disabled
/// earlier in the same pass, so handlers may create, destroy and toggle anything.
class Scene {
public:
    /// `context` outlives the scene.
    Scene(const SceneContext& context, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name; }
    /// The clock, input, settings, audio, registry and screen of whoever runs the scene.
    const SceneContext& Context() const { return context; }
    Scheduler& GetScheduler() { return scheduler; }

    /// A new empty object, active, under `parent` (a root when null). Behaviours added to it are
    /// created at once if it is active.
    SceneObject* CreateObject(std::string objectName, SceneObject* parent = nullptr);
    /// A copy of `source` at the world `position` and `rotation`, under `parent`; its behaviours
    /// are created and enabled before this returns. Named like the template plus " copy".
    SceneObject* Instantiate(const Instantiable& source, Vec3 position, Quat rotation,
                             SceneObject* parent = nullptr);
    /// Marks `object` and everything under it for removal at the next safe point.
    void Destroy(SceneObject* object);
    void Destroy(SceneObject* object, float seconds);
    void Destroy(Behaviour* component);

    const std::vector<SceneObject*>& Roots() const { return roots; }
    /// Counts behaviours attached that hear contacts or triggers: a change tells the physics world
    /// to look again at which colliders someone listens to.
    uint64_t ListenersAttached() const { return listenersAttached; }
    /// Every live object in tree order (roots in order, each followed by its subtree).
    std::vector<SceneObject*> Objects() const;
    /// The first active object tagged `tag`, in tree order.
    SceneObject* FindByTag(std::string_view tag) const;
    std::vector<SceneObject*> FindAllByTag(std::string_view tag) const;
    /// The first active object named `objectName`, or the object at a path "A/B/C".
    SceneObject* Find(std::string_view objectName) const;
    /// The object at `path` whether active or not.
    SceneObject* FindPath(std::string_view path) const;

    /// Every behaviour of class T on active objects, in tree order.
    template <class T>
    std::vector<T*> FindAll() const {
        std::vector<T*> found;
        for (SceneObject* object : Objects())
            if (object->ActiveInHierarchy())
                for (const auto& component : object->Components())
                    if (auto* typed = dynamic_cast<T*>(component.get())) found.push_back(typed);
        return found;
    }

    /// The scene's system of class T, created on first use.
    template <class T>
    T& GetSystem() {
        for (const auto& system : systems)
            if (auto* typed = dynamic_cast<T*>(system.get())) return *typed;
        auto created = std::make_unique<T>(*this);
        T& ref = *created;
        systems.push_back(std::move(created));
        return ref;
    }
    template <class T>
    T* FindSystem() const {
        for (const auto& system : systems)
            if (auto* typed = dynamic_cast<T*>(system.get())) return typed;
        return nullptr;
    }

    // The frame's phases, called by the Engine in the order above.
    void RunPendingStarts();
    /// Whether some Started() waits, for instance of an object created by another's Started().
    bool HasPendingStarts() const { return !pendingStarts.empty(); }
    void TakeInput();
    void RunPhysicsStep(float seconds);
    void RoutePointer();
    void RunFrame();
    void RunScheduler(double now);
    void DestroyPending();
    /// Activates every root at scene load: Created() and Enabled() in tree order.
    void Awaken();
    /// Tells every running behaviour that the player left the game (Interrupted()); between frames.
    void Interrupt();
    /// Disables every behaviour of the scene before it is destroyed.
    void Shutdown();

    /// A system that mirrors where `object` stands (the physics world, for a collider or a body on
    /// it) watches it: from then on, each time its world placement may change (it moves, a parent
    /// moves, it gets other parents) it is listed once for TakeMoved. Counted: each Watch is
    /// ended by one Unwatch.
    void Watch(SceneObject& object);
    void Unwatch(SceneObject& object);
    /// Whether a watched object may stand elsewhere since the last TakeMoved.
    bool AnyMoved() const { return !moved.empty(); }
    /// Hands over, in `into`, the watched objects that may stand elsewhere since the last call,
    /// each once, and starts a new list. What only moved within an unwatched subtree costs nothing.
    void TakeMoved(std::vector<SceneObject*>& into);
    /// Lists `object` when it is watched; called as its world placement goes out of date.
    void NoteMoved(SceneObject& object);
    /// Takes `object` off the list: its watcher moved it itself (physics writing a body's step
    /// back) and knows where it stands. What lies below it stays listed.
    void Unlist(SceneObject& object);

    /// True while a pass is walking behaviours: structural edits are queued then.
    bool IsIterating() const { return iterating > 0; }
    /// True from the start of Shutdown(): behaviours are being disabled because the scene goes.
    bool IsUnloading() const { return unloading; }

private:
    friend class SceneObject;
    friend class Behaviour;

    void Adopt(std::unique_ptr<SceneObject> object, SceneObject* parent);
    SceneObject* BuildAndActivate(const Instantiable& source, Vec3 position, Quat rotation,
                                  SceneObject* parent);
    void Activate(SceneObject& object);
    void Deactivate(SceneObject& object);
    void Wake(Behaviour& behaviour);
    void Sleep(Behaviour& behaviour);
    void OnAttached(Behaviour& behaviour);
    void MarkDestroyed(SceneObject& object);
    void Remove(SceneObject& object);
    template <class Hook>
    void ForEachRunning(std::vector<Behaviour*>& list, bool Behaviour::*skips, Hook hook);

    struct TimedDestroy {
        double due;
        Handle object;
    };

    const SceneContext& context;
    std::string name;
    std::vector<std::unique_ptr<SceneObject>> owned;  // every object, in creation order
    std::vector<SceneObject*> roots;
    std::vector<Behaviour*> behaviours;  // every attached behaviour, in attachment order
    // The same, less those known to have no Frame() / PhysicsStep() of their own.
    std::vector<Behaviour*> frameHooks;
    std::vector<Behaviour*> stepHooks;
    std::vector<Handle> pendingStarts;
    std::vector<Handle> pendingDestroys;
    std::vector<Handle> pendingComponentDestroys;
    std::vector<TimedDestroy> timedDestroys;
    std::vector<std::unique_ptr<SceneSystem>> systems;
    Scheduler scheduler;
    int iterating = 0;
    std::vector<SceneObject*> moved;  // watched objects whose placement may have changed
    int building = 0;                 // a template is being copied in: its hooks wait for Activate
    int instantiating = 0;            // Instantiate calls under way, nested through Created()
    bool awake = false;               // lifecycle hooks run; false while a scene file is being built
    bool unloading = false;
    uint64_t listenersAttached = 0;
};

}  // namespace engine
