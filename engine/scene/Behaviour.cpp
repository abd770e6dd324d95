#include "engine/scene/Behaviour.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Schema.h"

namespace engine {

Behaviour::~Behaviour() = default;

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

void Behaviour::CallLater(std::string_view operation, float seconds) {
    const OperationInfo* found = type ? type->FindOperation(operation) : nullptr;
    if (!found || found->takesInt) {
        Log("CallLater: " + std::string(TypeName()) + " has no operation " + std::string(operation) +
            " without arguments");
        return;
    }
    GetScene().GetScheduler().Post(GetHandle(), *found, GetEngine().GetTime().Now() + seconds);
}

void Behaviour::StartRoutine(Routine routine) {
    Routine::Handle coroutine = routine.Release();
    if (!coroutine) return;
    if (!ResumeRoutine(coroutine)) return;
    GetScene().GetScheduler().Adopt(GetHandle(), coroutine,
                                    GetEngine().GetTime().Now() + coroutine.promise().waitSeconds);
}

Engine& Behaviour::GetEngine() const {
    return GetScene().GetEngine();
}
Input& Behaviour::GetInput() const {
    return GetEngine().GetInput();
}
SettingsStore& Behaviour::Settings() const {
    return GetEngine().Settings();
}
float Behaviour::FrameTime() const {
    return GetEngine().GetTime().FrameTime();
}
float Behaviour::PhysicsStepTime() const {
    return GetEngine().GetTime().PhysicsStepTime();
}
float Behaviour::ElapsedTime() const {
    return static_cast<float>(GetEngine().GetTime().Now());
}

SceneObject* Behaviour::Instantiate(const Template& source, Vec3 position, Quat rotation,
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
SceneObject* Behaviour::FindWithTag(std::string_view tag) const {
    return GetScene().FindWithTag(tag);
}
SceneObject* Behaviour::Find(std::string_view name) const {
    return GetScene().Find(name);
}

}  // namespace engine
