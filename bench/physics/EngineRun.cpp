// The level stepped through the engine: scene objects with colliders and bodies, behaviours that
// drive them in PhysicsStep(), and the body counting its trigger events, one frame a step.
#include <unistd.h>
#include <atomic>
#include <filesystem>
#include <fstream>

#include "bench/physics/RunnerLevel.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Scene.h"

namespace physics_bench {
namespace {

using engine::Vec3;

// Like game code, the behaviours keep their rigid body from the start.
class RunnerBody : public engine::Behaviour {
public:
    float length = 0;
    long overlaps = 0;
    engine::Rigidbody* body = nullptr;

protected:
    void PhysicsStep() override {
        // The same wrap as in the bare run: once past the end, the body goes back to the start,
        // and the velocity is set again on every step.
        if (GetTransform().Position().z > length) body->SetPosition(kBodyStart);
        body->SetVelocity({0, 0, kRunSpeed});
    }
    // The first step of an overlap counts here and the following ones in TriggerStayed(), so the
    // sum is one per pair and step, comparable with the bare run's count.
    void TriggerEntered(engine::Collider&) override { ++overlaps; }
    void TriggerStayed(engine::Collider&) override { ++overlaps; }
};

class Slider : public engine::Behaviour {
public:
    // Build() fills in both fields right after adding the component, before the first step uses
    // them.
    Mover place{};
    engine::Rigidbody* body = nullptr;

protected:
    // The target is computed from the elapsed time and not from the last position, so no error
    // builds up over a long run.
    void PhysicsStep() override { body->MovePosition(MoverAt(place, ElapsedTime())); }
};

class Turner : public engine::Behaviour {
protected:
    // The spinner has no rigid body, so its transform is turned directly. The collider's centre is
    // offset from the object, which makes the arm sweep around the pivot.
    void PhysicsStep() override { GetTransform().RotateSelf({0, kSpinDegrees, 0}); }
};

class EngineRun : public LevelRun {
public:
    explicit EngineRun(const RunnerLevel& level) {
        // The counter gives each run in this process its own folder, and the process id separates
        // processes.
        static std::atomic<int> counter{0};
        folder = std::filesystem::temp_directory_path() /
                 ("toybox-bench-physics-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(folder / "scenes");
        // An empty scene is enough, because Build() adds the objects in code. It still has to be
        // written and loaded first, since Place() creates objects in the current scene.
        std::ofstream(folder / "scenes" / "Bench.json") << R"({"objects": []})";
        engine::EngineOptions options;
        options.contentDir = folder;
        engine = std::make_unique<engine::Engine>(std::move(options));
        engine->LoadSceneNow("Bench");
        Build(level);
    }
    // The engine goes before its content folder does. The error code overload reports a failed
    // removal without throwing out of the destructor.
    ~EngineRun() override {
        engine.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    void Step() override { engine->Step(kStep); }
    long Overlaps() const override { return runner->overlaps; }

private:
    engine::SceneObject& Place(const std::string& name, Vec3 position, Vec3 size, bool trigger) {
        engine::SceneObject* object = engine->CurrentScene()->CreateObject(name);
        object->transform.SetPosition(position);
        auto* box = object->AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        box->SetTrigger(trigger);
        return *object;
    }

    void Build(const RunnerLevel& level) {
        for (const BoxPlace& ground : level.grounds)
            Place("Ground", ground.center, ground.size, false);
        for (const BoxPlace& trigger : level.triggers)
            Place("Coin", trigger.center, trigger.size, true);
        for (const Mover& mover : level.movers) {
            // Placed where MoverAt() puts it at second 0, so the first step makes no jump. The
            // slide reaches 2.5 to each side: a lane at x = 3 gives 0.5 to 5.5.
            engine::SceneObject& object = Place("Traffic", MoverAt(mover, 0), mover.size, false);
            auto* body = object.AddComponent<engine::Rigidbody>();
            body->SetKinematic(true);
            body->SetUseGravity(false);
            auto* slider = object.AddComponent<Slider>();
            slider->place = mover;
            slider->body = body;
        }
        for (const Spinner& spinner : level.spinners) {
            engine::SceneObject& object = Place("Spinner", spinner.pivot, kArmSize, false);
            object.transform.SetEulerAngles({0, spinner.startDegrees, 0});
            object.GetComponent<engine::BoxCollider>()->SetCenter(kArmCenter);
            object.AddComponent<Turner>();
        }
        // A trigger with a body that is not kinematic: it moves by its velocity and passes through
        // what it meets. Gravity is off so that it keeps its height.
        engine::SceneObject& boat = Place("Boat", kBodyStart, kBodySize, true);
        auto* body = boat.AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        runner = boat.AddComponent<RunnerBody>();
        runner->length = level.length;
        runner->body = body;
    }

    std::filesystem::path folder;
    std::unique_ptr<engine::Engine> engine;
    // Owned by the scene, so it is valid only while the engine lives and this scene stays loaded.
    RunnerBody* runner = nullptr;
};

}  // namespace

std::unique_ptr<LevelRun> MakeEngineRun(const RunnerLevel& level) {
    return std::make_unique<EngineRun>(level);
}

}  // namespace physics_bench
