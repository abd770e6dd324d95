/*
 * Carries out a behaviour's own requests by passing them to the scene that owns its object.
 * Switching on or off goes to the scene's wake and sleep calls, delayed operations and routines go
 * to its scheduler, and services, clock and host requests are read from the scene's context on
 * each call. Nearly everything here reaches the scene through the owner, so it needs an attached
 * behaviour; the enabled switch and the type queries also work without one.
 */
#include "engine/scene/Behaviour.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneContext.h"
#include "engine/scene/Schema.h"
#include "engine/scene/Time.h"

namespace engine {

Behaviour::~Behaviour() = default;

// The switch is stored before the hierarchy check, so a change under an inactive object is
// remembered without waking or sleeping anything. Repeated values and destroyed behaviours are
// ignored.
void Behaviour::SetEnabled(bool on) {
    if (enabled == on || IsDestroyed()) return;
    enabled = on;
    if (!owner || !owner->ActiveInHierarchy()) return;
    if (on)
        GetScene().Wake(*this);
    else
        GetScene().Sleep(*this);
}

bool Behaviour::IsActiveAndEnabled() const {
    return enabled && owner && owner->ActiveInHierarchy();
}

std::string_view Behaviour::TypeName() const {
    return type ? std::string_view(type->name) : std::string_view();
}

// The name is resolved now, so a wrong one is logged at the call and not when it falls due. With
// Now() at 12 and `seconds` 1.5, the operation is posted for 13.5.
void Behaviour::CallLater(std::string_view operation, float seconds) {
    const OperationInfo* found = type ? type->FindOperation(operation) : nullptr;
    if (!found || found->takesInt) {
        Log("CallLater: " + std::string(TypeName()) + " has no operation " + std::string(operation) +
            " without arguments");
        return;
    }
    GetScene().GetScheduler().Post(GetHandle(), *found, GetScene().Context().time.Now() + seconds);
}

void Behaviour::StartRoutine(Routine routine) {
    Routine::Handle coroutine = routine.Release();
    if (!coroutine) return;
    // False means nothing is left to schedule. The wait is read only after this first run, because
    // running up to the wait is what sets it.
    if (!ResumeRoutine(coroutine)) return;
    GetScene().GetScheduler().Adopt(GetHandle(), coroutine,
                                    GetScene().Context().time.Now() + coroutine.promise().waitSeconds);
}

Input& Behaviour::GetInput() const {
    return GetScene().Context().input;
}
SettingsStore& Behaviour::Settings() const {
    return GetScene().Context().settings;
}
AudioOutput& Behaviour::Audio() const {
    return GetScene().Context().audio;
}
AdService* Behaviour::Ads() const {
    return GetScene().Context().ads;
}
Vec2 Behaviour::ScreenSize() const {
    return GetScene().Context().screenSize;
}
bool Behaviour::LoadScene(std::string_view name) const {
    return GetScene().Context().host.LoadScene(name);
}
void Behaviour::ReloadScene() const {
    GetScene().Context().host.ReloadScene();
}
void Behaviour::QuitGame() const {
    GetScene().Context().host.Quit();
}
void Behaviour::SetPaused(bool paused) const {
    GetScene().Context().host.SetPaused(paused);
}
bool Behaviour::IsPaused() const {
    return GetScene().Context().host.IsPaused();
}
float Behaviour::FrameTime() const {
    return GetScene().Context().time.FrameTime();
}
float Behaviour::FixedStepFraction() const {
    return GetScene().Context().time.FixedStepFraction();
}
float Behaviour::PhysicsStepTime() const {
    return GetScene().Context().time.PhysicsStepTime();
}
// Narrowing costs precision as the clock grows: past 131072 seconds, neighbouring floats lie 1/64
// second apart.
float Behaviour::ElapsedTime() const {
    return static_cast<float>(GetScene().Context().time.Now());
}

SceneObject* Behaviour::Instantiate(const Instantiable& source, Vec3 position, Quat rotation,
                                    SceneObject* parent) {
    return GetScene().Instantiate(source, position, rotation, parent);
}

void Behaviour::Destroy(SceneObject* object) {
    GetScene().Destroy(object);
}
void Behaviour::Destroy(SceneObject* object, float seconds) {
    GetScene().Destroy(object, seconds);
}
void Behaviour::Destroy(Behaviour* component) {
    GetScene().Destroy(component);
}
SceneObject* Behaviour::FindByTag(std::string_view tag) const {
    return GetScene().FindByTag(tag);
}
SceneObject* Behaviour::Find(std::string_view name) const {
    return GetScene().Find(name);
}

}  // namespace engine
