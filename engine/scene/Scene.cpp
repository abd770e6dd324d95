#include "engine/scene/Scene.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Instantiable.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneContext.h"
#include "engine/scene/Schema.h"
#include "engine/scene/Time.h"

namespace engine {

/// Marks a pass over behaviours, so that edits know they must be queued.
class PassGuard {
public:
    explicit PassGuard(int& counter_) : counter(counter_) { ++counter; }
    ~PassGuard() { --counter; }
    PassGuard(const PassGuard&) = delete;
    PassGuard& operator=(const PassGuard&) = delete;

private:
    int& counter;
};

Scene::Scene(const SceneContext& context_, std::string name_) : context(context_), name(std::move(name_)) {}

// The order is spelled out because members die in reverse order of declaration, which would take
// `systems` before `owned`.
Scene::~Scene() {
    // Components may still talk to their systems while they go, so objects go first.
    roots.clear();
    behaviours.clear();
    frameHooks.clear();
    stepHooks.clear();
    owned.clear();
    systems.clear();
}

SceneObject* Scene::CreateObject(std::string objectName, SceneObject* parent) {
    auto object = std::make_unique<SceneObject>(*this, std::move(objectName));
    SceneObject* raw = object.get();
    Adopt(std::move(object), parent);
    return raw;
}

void Scene::Adopt(std::unique_ptr<SceneObject> object, SceneObject* parent) {
    object->parent = parent;
    object->transform.worldStale = parent != nullptr;
    (parent ? parent->children : roots).push_back(object.get());
    owned.push_back(std::move(object));
}

SceneObject* Scene::Instantiate(const Instantiable& source, Vec3 position, Quat rotation,
                                SceneObject* parent) {
    // A copy's Created() may instantiate again at once; a tree that copies itself from there would
    // recurse until the stack ran out.
    constexpr int kMaxInstantiateNesting = 32;
    // The outermost call finds 0 here; a chain nested through Created() is cut at its 33rd level,
    // which finds 32 and returns null, so callers must expect null.
    if (instantiating >= kMaxInstantiateNesting) {
        Log("Instantiate: '" + source.Name() + "' refused: instantiations nest deeper than 32 (does it " +
            "instantiate itself when created?)");
        return nullptr;
    }
    ++instantiating;
    SceneObject* root = BuildAndActivate(source, position, rotation, parent);
    --instantiating;
    return root;
}

SceneObject* Scene::BuildAndActivate(const Instantiable& source, Vec3 position, Quat rotation,
                                     SceneObject* parent) {
    // Hooks wait until every field of the copy is set and its references resolved.
    ++building;
    SceneObject* root = source.Build(*this, parent);
    --building;
    if (!root) return nullptr;
    root->SetName(source.Name() + " copy");
    root->transform.SetPosition(position);
    root->transform.SetRotation(rotation);
    if (root->ActiveInHierarchy()) Activate(*root);
    return root;
}

// Marks the whole subtree but queues only its top, since DestroyPending deactivates from there
// down. A second call on a marked object does nothing.
void Scene::Destroy(SceneObject* object) {
    if (!object || object->destroyed) return;
    MarkDestroyed(*object);
    pendingDestroys.push_back(object->GetHandle());
}

// An object removed before its time resolves to null, which the other overload ignores. With the
// clock at 10 and `seconds` 2.5, it is marked by the first RunScheduler whose `now` reaches 12.5.
void Scene::Destroy(SceneObject* object, float seconds) {
    if (!object) return;
    timedDestroys.push_back({context.time.Now() + seconds, object->GetHandle()});
}

void Scene::Destroy(Behaviour* component) {
    if (!component || component->IsDestroyed()) return;
    component->destroyed = true;
    pendingComponentDestroys.push_back(component->GetHandle());
}

void Scene::MarkDestroyed(SceneObject& object) {
    object.destroyed = true;
    for (SceneObject* child : object.children)
        MarkDestroyed(*child);
}

// Depth-first walk with a stack filled in reverse, so the first sibling is popped first. Roots A
// and D, with B and C under A, come out as A B C D. A marked object is dropped with its subtree.
std::vector<SceneObject*> Scene::Objects() const {
    std::vector<SceneObject*> ordered;
    ordered.reserve(owned.size());
    std::vector<SceneObject*> stack(roots.rbegin(), roots.rend());
    while (!stack.empty()) {
        SceneObject* object = stack.back();
        stack.pop_back();
        if (object->destroyed) continue;
        ordered.push_back(object);
        stack.insert(stack.end(), object->children.rbegin(), object->children.rend());
    }
    return ordered;
}

SceneObject* Scene::FindByTag(std::string_view tag) const {
    for (SceneObject* object : Objects())
        if (object->tag == tag && object->ActiveInHierarchy()) return object;
    return nullptr;
}

std::vector<SceneObject*> Scene::FindAllByTag(std::string_view tag) const {
    std::vector<SceneObject*> found;
    for (SceneObject* object : Objects())
        if (object->tag == tag && object->ActiveInHierarchy()) found.push_back(object);
    return found;
}

// A plain name passes over inactive objects to a later active match, while a path settles on its
// first match and gives null if that one is inactive.
SceneObject* Scene::Find(std::string_view objectName) const {
    if (objectName.find('/') != std::string_view::npos) {
        SceneObject* object = FindPath(objectName);
        return object && object->ActiveInHierarchy() ? object : nullptr;
    }
    for (SceneObject* object : Objects())
        if (object->name == objectName && object->ActiveInHierarchy()) return object;
    return nullptr;
}

// For "A/B/C" the root name is "A" and "B/C" goes to FindDescendant. Only the first live root of
// that name is tried, even if a later one holds the rest of the path.
SceneObject* Scene::FindPath(std::string_view path) const {
    size_t slash = std::min(path.find('/'), path.size());
    std::string_view rootName = path.substr(0, slash);
    for (SceneObject* root : roots)
        if (!root->destroyed && root->name == rootName)
            return slash < path.size() ? root->FindDescendant(path.substr(slash + 1)) : root;
    return nullptr;
}

// The hook flags are read after TakeHooks; a class that is not registered has a null type and
// keeps the hooks it came with. The lists are filled before Wake, because Created() may attach
// more behaviours, which belong after this one.
void Scene::OnAttached(Behaviour& behaviour) {
    behaviour.type = context.registry.Find(typeid(behaviour));
    if (behaviour.type) behaviour.TakeHooks(behaviour.type->hooks);
    if (behaviour.hearsPhysics) ++listenersAttached;
    behaviours.push_back(&behaviour);
    if (!behaviour.skipsFrame) frameHooks.push_back(&behaviour);
    if (!behaviour.skipsPhysicsStep) stepHooks.push_back(&behaviour);
    if (awake && building == 0 && behaviour.owner->ActiveInHierarchy()) Wake(behaviour);
}

// `created` and `running` are set before their hooks, so a nested Wake does not repeat them and a
// Sleep from within Enabled() still calls Disabled().
void Scene::Wake(Behaviour& behaviour) {
    if (!behaviour.created) {
        behaviour.created = true;
        behaviour.Created();
    }
    // Created() may have hidden, disabled or destroyed its own object.
    if (behaviour.IsDestroyed() || !behaviour.IsActiveAndEnabled() || behaviour.running) return;
    behaviour.running = true;
    behaviour.Enabled();
    // startQueued keeps a single entry when a behaviour is disabled and enabled again before its
    // start.
    if (!behaviour.started && !behaviour.startQueued) {
        behaviour.startQueued = true;
        pendingStarts.push_back(behaviour.GetHandle());
    }
}

void Scene::Sleep(Behaviour& behaviour) {
    if (!behaviour.running) return;
    behaviour.running = false;
    behaviour.Disabled();
}

void Scene::Activate(SceneObject& root) {
    if (!awake) return;
    // Index loops: Created() may add components or children while we walk.
    for (size_t i = 0; i < root.components.size(); ++i) {
        // Checked again for each component, since the hook just run may have hidden or destroyed
        // the object.
        if (root.destroyed || !root.ActiveInHierarchy()) return;
        Behaviour& behaviour = *root.components[i];
        if (!behaviour.IsDestroyed()) Wake(behaviour);
    }
    for (size_t i = 0; i < root.children.size(); ++i) {
        SceneObject& child = *root.children[i];
        if (child.activeSelf && !child.destroyed) Activate(child);
    }
}

void Scene::Deactivate(SceneObject& root) {
    for (size_t i = 0; i < root.components.size(); ++i)
        Sleep(*root.components[i]);
    for (size_t i = 0; i < root.children.size(); ++i)
        Deactivate(*root.children[i]);
}

// `awake` is set first, or Activate would return at once. Roots that hooks add meanwhile are not
// in the copied list; their behaviours are woken as they are attached or instantiated.
void Scene::Awaken() {
    awake = true;
    std::vector<SceneObject*> startRoots = roots;
    for (SceneObject* root : startRoots)
        if (root->activeSelf && !root->destroyed) Activate(*root);
    for (size_t i = 0; i < systems.size(); ++i)
        systems[i]->SceneBuilt();
}

void Scene::Shutdown() {
    unloading = true;
    PassGuard guard(iterating);
    for (SceneObject* root : std::vector<SceneObject*>(roots))
        Deactivate(*root);
    awake = false;
}

void Scene::Watch(SceneObject& object) {
    // Read now, its world values are up to date: from here on, whenever they go out of date it
    // is listed (a move stops marking at what is out of date already).
    if (object.watchers++ == 0) (void)object.transform.Position();
}

void Scene::Unwatch(SceneObject& object) {
    if (object.watchers > 0) --object.watchers;
}

void Scene::NoteMoved(SceneObject& object) {
    if (object.watchers == 0 || object.listedMoved) return;
    object.listedMoved = true;
    moved.push_back(&object);
}

void Scene::Unlist(SceneObject& object) {
    if (!object.listedMoved) return;
    // Left in the list, it is passed over there. Read now, it is listed again when next moved.
    object.listedMoved = false;
    (void)object.transform.Position();
}

void Scene::TakeMoved(std::vector<SceneObject*>& into) {
    into.clear();
    std::swap(into, moved);
    std::erase_if(into, [](SceneObject* object) {
        bool listed = std::exchange(object->listedMoved, false);
        return !listed || object->watchers == 0;
    });
    // Each one read brings its world values up to date, so its next move lists it again.
    for (SceneObject* object : into)
        (void)object->transform.Position();
}

// The queue is emptied before any Started() runs, so behaviours enabled by one start at the next
// call. The sort is stable: A, B, C with start orders 0, -5, 0 run as B, A, C.
void Scene::RunPendingStarts() {
    if (pendingStarts.empty()) return;
    std::vector<Behaviour*> due;
    for (Handle handle : pendingStarts)
        if (auto* behaviour = static_cast<Behaviour*>(Tracked::Resolve(handle))) due.push_back(behaviour);
    pendingStarts.clear();
    std::stable_sort(due.begin(), due.end(), [](const Behaviour* a, const Behaviour* b) {
        int orderA = a->type ? a->type->startOrder : 0, orderB = b->type ? b->type->startOrder : 0;
        return orderA < orderB;
    });
    PassGuard guard(iterating);
    for (Behaviour* behaviour : due) {
        behaviour->startQueued = false;
        // A behaviour disabled before its start is queued again when it is next enabled.
        if (behaviour->started || behaviour->IsDestroyed() || !behaviour->running) continue;
        behaviour->started = true;
        behaviour->Started();
    }
}

// Calls `hook` on running, started entries and compacts the list on the way. If B of A, B, C has
// no hook, `kept` ends at 2 and the erase removes slot 2 only, so a D attached meanwhile in slot 3
// survives.
template <class Hook>
void Scene::ForEachRunning(std::vector<Behaviour*>& list, bool Behaviour::*skips, Hook hook) {
    PassGuard guard(iterating);
    // Behaviours attached during the pass wait for the next one; removals happen only at the safe
    // points, so indices stay valid without copying the list.
    const size_t count = list.size();
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = list[i];
        if (behaviour->running && behaviour->started && !behaviour->IsDestroyed()) hook(*behaviour);
        // One without the hook says so on its first call, and leaves the list (most have none).
        if (!(behaviour->*skips)) list[kept++] = behaviour;
    }
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(kept),
               list.begin() + static_cast<std::ptrdiff_t>(count));
}

void Scene::RunPhysicsStep(float seconds) {
    ForEachRunning(stepHooks, &Behaviour::skipsPhysicsStep,
                   [](Behaviour& behaviour) { behaviour.PhysicsStep(); });
    // Systems call behaviours too (contacts, triggers): the same queued-edit rules hold.
    PassGuard guard(iterating);
    for (size_t i = 0; i < systems.size(); ++i)
        systems[i]->FixedStep(seconds);
}

void Scene::TakeInput() {
    for (size_t i = 0; i < systems.size(); ++i)
        systems[i]->TakeInput();
}

void Scene::RoutePointer() {
    for (size_t i = 0; i < systems.size(); ++i)
        systems[i]->RoutePointer();
}

void Scene::Interrupt() {
    PassGuard guard(iterating);
    // Attaching appends and removal waits for a safe point: the indices stay valid.
    const size_t count = behaviours.size();
    for (size_t i = 0; i < count; ++i)
        if (behaviours[i]->running && !behaviours[i]->IsDestroyed()) behaviours[i]->Interrupted();
}

void Scene::RunFrame() {
    ForEachRunning(frameHooks, &Behaviour::skipsFrame, [](Behaviour& behaviour) { behaviour.Frame(); });
    PassGuard guard(iterating);
    for (size_t i = 0; i < systems.size(); ++i)
        systems[i]->Frame();
}

void Scene::RunScheduler(double now) {
    PassGuard guard(iterating);
    // Timed destroys come first, so objects that expire now are already marked when delayed calls
    // and routines run. Destroy calls no hook here, so the list cannot grow under the loop.
    for (size_t i = 0; i < timedDestroys.size();) {
        if (timedDestroys[i].due <= now) {
            Destroy(static_cast<SceneObject*>(Tracked::Resolve(timedDestroys[i].object)));
            timedDestroys.erase(timedDestroys.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    scheduler.RunDue(now);
}

void Scene::DestroyPending() {
    for (size_t i = 0; i < pendingComponentDestroys.size(); ++i) {
        auto* component = static_cast<Behaviour*>(Tracked::Resolve(pendingComponentDestroys[i]));
        if (!component) continue;
        Sleep(*component);
        SceneObject& owner = *component->owner;
        std::erase(behaviours, component);
        std::erase(frameHooks, component);
        std::erase(stepHooks, component);
        std::erase_if(owner.components, [&](const auto& c) { return c.get() == component; });
    }
    pendingComponentDestroys.clear();

    // Disabled() handlers may destroy more objects: keep going until nothing new is marked.
    std::vector<SceneObject*> going;
    for (size_t i = 0; i < pendingDestroys.size(); ++i)
        if (auto* object = static_cast<SceneObject*>(Tracked::Resolve(pendingDestroys[i]))) {
            Deactivate(*object);
            going.push_back(object);
        }
    if (pendingDestroys.empty()) return;
    pendingDestroys.clear();

    // Each destroyed tree leaves its parent (one destroyed too goes whole with it).
    for (SceneObject* object : going) {
        SceneObject* parent = object->parent;
        if (!parent)
            std::erase(roots, object);
        else if (!parent->destroyed)
            std::erase(parent->children, object);
    }
    if (!moved.empty()) std::erase_if(moved, [](const SceneObject* object) { return object->destroyed; });
    auto gone = [](Behaviour* behaviour) { return behaviour->owner->destroyed; };
    std::erase_if(behaviours, gone);
    std::erase_if(frameHooks, gone);
    std::erase_if(stepHooks, gone);
    std::erase_if(owned, [](const auto& object) { return object->destroyed; });
}

}  // namespace engine
