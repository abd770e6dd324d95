#pragma once

// A small world built in code for each physics test: an empty scene, objects added one by one
// (so their order, and the order of events, is the order of the test's lines), one fixed step
// per frame, and a recording behaviour that keeps what each object heard.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Registry.h"
#include "tests/support/TestEngine.h"

namespace physics_test {

constexpr float kStep = 0.02f;

/// Keeps every trigger, contact and pointer event of its object, with the step it came in.
class Recorder : public engine::Behaviour {
public:
    struct Heard {
        std::string what;   // "entered", "stayed", "left", "contact", "pressed", "held", "released"
        std::string other;  // the other collider's object ("" for pointer events)
        long step = 0;
    };

    std::vector<Heard> heard;
    /// Also gets every line, for objects the test lets be destroyed.
    std::vector<std::string>* copyTo = nullptr;
    std::vector<engine::ContactPoint> firstContactPoints;
    std::vector<engine::Vec3> stepPositions;  // the object's position at each of its PhysicsStep()s
    std::function<void(Recorder& self, const std::string& what, engine::Collider& other)> onTrigger;
    std::function<void(Recorder& self, const engine::Contact& contact)> onContact;

    static void Describe(engine::Schema<Recorder>&) {}

    int Count(const std::string& what) const {
        int n = 0;
        for (const Heard& h : heard)
            n += h.what == what;
        return n;
    }
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const Heard& h : heard)
            lines.push_back(h.what + (h.other.empty() ? "" : " " + h.other));
        return lines;
    }
    long Step() const { return std::lround(ElapsedTime() / PhysicsStepTime()); }

    using engine::Behaviour::Destroy;

protected:
    void PhysicsStep() override { stepPositions.push_back(GetTransform().Position()); }
    void TriggerEntered(engine::Collider& other) override { Trigger("entered", other); }
    void TriggerStayed(engine::Collider& other) override { Trigger("stayed", other); }
    void TriggerLeft(engine::Collider& other) override { Trigger("left", other); }
    void ContactBegan(const engine::Contact& contact) override {
        Hear("contact", contact.OtherObject().Name());
        if (firstContactPoints.empty()) firstContactPoints = contact.points;
        if (onContact) onContact(*this, contact);
    }
    void PointerPressed() override { Hear("pressed", ""); }
    void PointerHeld() override { Hear("held", ""); }
    void PointerReleased() override { Hear("released", ""); }

private:
    void Hear(const std::string& what, const std::string& other) {
        heard.push_back({what, other, Step()});
        if (copyTo) copyTo->push_back(what + (other.empty() ? "" : " " + other));
    }
    void Trigger(const std::string& what, engine::Collider& other) {
        Hear(what, other.Object().Name());
        if (onTrigger) onTrigger(*this, what, other);
    }
};

inline void RegisterRecorder(engine::Registry& registry) {
    registry.Register<Recorder>("Recorder");
}

class PhysicsFixture : public ::testing::Test {
protected:
    PhysicsFixture() {
        content.Write("scenes/Empty.json", R"({"objects": []})");
        content.Write("config.json", R"({"physicsStep": 0.02})");
        engine = std::make_unique<testing_support::TestEngine>(
            testing_support::TestEngineOptions{.content = content.Root(), .registerTypes = RegisterRecorder});
        engine->Load("Empty");
    }

    engine::Scene& Scene() { return engine->Scene(); }

    engine::SceneObject& Object(const std::string& name, engine::Vec3 position = {},
                                engine::SceneObject* parent = nullptr) {
        engine::SceneObject* object = Scene().CreateObject(name, parent);
        object->transform.SetPosition(position);
        return *object;
    }
    engine::BoxCollider& Box(engine::SceneObject& object, engine::Vec3 size, bool trigger = false) {
        auto* box = object.AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        box->SetTrigger(trigger);
        return *box;
    }
    engine::SphereCollider& Sphere(engine::SceneObject& object, float radius, bool trigger = false) {
        auto* sphere = object.AddComponent<engine::SphereCollider>();
        sphere->SetRadius(radius);
        sphere->SetTrigger(trigger);
        return *sphere;
    }
    engine::Rigidbody& Body(engine::SceneObject& object, bool gravity = true, bool kinematic = false) {
        auto* body = object.AddComponent<engine::Rigidbody>();
        body->SetUseGravity(gravity);
        body->SetKinematic(kinematic);
        return *body;
    }
    Recorder& Record(engine::SceneObject& object) { return *object.AddComponent<Recorder>(); }

    /// One fixed step per frame.
    void Steps(int count) { engine->Frames(count, kStep); }

    testing_support::ScratchContent content;
    std::unique_ptr<testing_support::TestEngine> engine;
};

}  // namespace physics_test
