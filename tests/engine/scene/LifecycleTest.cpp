// Plays small scenes written by each test and checks the order in which the engine calls
// behaviours, the safe points of destruction and the scheduler.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/content/Content.h"
#include "engine/content/Template.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Schema.h"
#include "tests/support/TestEngine.h"

namespace {

using testing_support::ScratchContent;
using testing_support::TestEngine;

// Records the behaviours' hooks and operations as lines of text, so that a test can compare the
// whole order of calls with a list. Probe appends "label.Hook" here, with labels read from the
// scene files each test writes. A test writes its files, makes the engine, loads the scene, steps
// frames and then reads the journal, often clearing it between phases. The list is shared by all
// probes, which is what makes the order between objects visible, and SetUp empties it so that
// tests stay apart. The last test counts calls in its own classes instead.
std::vector<std::string> journal;

// A behaviour driven by its scene fields that journals what the engine calls on it. It repeats
// CallLater and Destroy as public so that tests can call them from outside.
class Probe : public engine::Behaviour {
public:
    std::string label;
    // Reads as unset once its object is really destroyed, not when Destroy is called.
    engine::Ref<engine::SceneObject> victim;
    const engine::Template* spawn = nullptr;  // instantiated inside Created()
    // Compared with a count that is at least 1 by then, so -1 means never.
    int32_t destroyVictimAtFrame = -1;
    // Counts this probe's own Frame calls, not the engine's frames, and is left out of the schema,
    // so scene files do not set it.
    int frames = 0;

    // The operation names given here are the strings CallLater looks up; a method not listed
    // cannot be called by name.
    static void Describe(engine::Schema<Probe>& schema) {
        schema.Field("label", &Probe::label)
            .Field("victim", &Probe::victim)
            .Field("destroyVictimAtFrame", &Probe::destroyVictimAtFrame)
            .Field("spawn", &Probe::spawn)
            .Operation("Ping", &Probe::Ping)
            .Operation("Pong", &Probe::Pong)
            .Operation("Count", &Probe::Count);
    }
    void Ping() { journal.push_back(label + ".Ping@" + std::to_string(frames)); }
    void Pong() { journal.push_back(label + ".Pong@" + std::to_string(frames)); }
    void Count(int n) { journal.push_back(label + ".Count" + std::to_string(n)); }

    using engine::Behaviour::CallLater;
    using engine::Behaviour::Destroy;

protected:
    // Label and spawn already hold their scene values here. "Spawned" is written after Instantiate
    // returns, so whatever the new object journals at once lands between the two lines.
    void Created() override {
        journal.push_back(label + ".Created");
        if (spawn) {
            Instantiate(*spawn, {}, engine::Quat::Identity());
            journal.push_back(label + ".Spawned");
        }
    }
    void Enabled() override { journal.push_back(label + ".Enabled"); }
    void Disabled() override { journal.push_back(label + ".Disabled"); }
    void Started() override { journal.push_back(label + ".Started"); }
    void Frame() override {
        ++frames;
        // The count is raised first, so a value of 2 acts in the second Frame call. Equality makes
        // it happen once.
        if (frames == destroyVictimAtFrame && victim) {
            Destroy(victim.Get());
            // Still there until the frame's safe point.
            journal.push_back(label + (victim ? ".victimStillSet" : ".victimGone"));
        }
    }
};

// Starts ahead of plain probes through its lower start order; its creation still follows scene
// order.
class EarlyProbe : public Probe {
public:
    static void Describe(engine::Schema<EarlyProbe>& schema) {
        schema.Field("label", &EarlyProbe::label).StartOrder(-10);
    }
};

void RegisterProbes(engine::Registry& registry) {
    registry.Register<Probe>("Probe");
    registry.Register<EarlyProbe>("EarlyProbe");
}

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        journal.clear();
        // The second scene that the scene-change test switches to.
        content.Write("scenes/Other.json",
                      R"({"objects": [{"name": "O", "components": [{"type": "Probe", "label": "O"}]}]})");
    }
    // Called once the test's files are written. Registering the probes lets scene files name them
    // as component types.
    TestEngine MakeEngine() {
        return TestEngine({.content = content.Root(), .registerTypes = RegisterProbes});
    }

    ScratchContent content;
};

TEST_F(LifecycleTest, LoadCreatesEnablesThenStartsByStartOrderThenSceneOrder) {
    content.Write("scenes/A.json", R"({"objects": [
        {"name": "First", "components": [{"type": "Probe", "label": "A"}]},
        {"name": "Hidden", "active": false, "components": [{"type": "Probe", "label": "H"}]},
        {"name": "Second", "components": [{"type": "Probe", "label": "B"}, {"type": "EarlyProbe", "label": "E"}]}]})");
    TestEngine test = MakeEngine();
    ASSERT_TRUE(test.Load("A"));
    // Each component is created and enabled before the next one is created. E comes last despite
    // its start order, and the inactive H gets no call at all.
    EXPECT_EQ(journal, (std::vector<std::string>{"A.Created", "A.Enabled", "B.Created", "B.Enabled",
                                                 "E.Created", "E.Enabled"}));
    journal.clear();
    test.Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"E.Started", "A.Started", "B.Started"}));

    journal.clear();
    // The first activation brings the Created that loading skipped, followed at once by Enabled;
    // Started waits for the next frame. First, shown again later, gets Enabled without a second
    // Created.
    test.Object("Hidden")->SetActive(true);
    test.Object("First")->SetActive(false);
    test.Frames(1);
    test.Object("First")->SetActive(true);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"H.Created", "H.Enabled", "A.Disabled", "H.Started", "A.Enabled"}));
}

TEST_F(LifecycleTest, DestroyWaitsForTheSafePointAndReferencesThenReadUnset) {
    content.Write("scenes/A.json", R"({"objects": [
        {"name": "Killer", "components": [{"type": "Probe", "label": "K", "victim": "Target", "destroyVictimAtFrame": 2}]},
        {"name": "Target", "components": [{"type": "Probe", "label": "T"}]}]})");
    TestEngine test = MakeEngine();
    ASSERT_TRUE(test.Load("A"));
    auto* killer = test.Object("Killer")->GetComponent<Probe>();
    // The second frame both asks for the destruction and reaches its safe point, so the target is
    // gone when this returns.
    test.Frames(2);
    EXPECT_EQ(test.Object("Target"), nullptr);
    EXPECT_FALSE(killer->victim);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "K.victimStillSet"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "T.Disabled"), 1);
}

TEST_F(LifecycleTest, DelayedCallsByNameRunWhenDueAndDieWithTheirBehaviour) {
    content.Write("scenes/A.json",
                  R"({"objects": [{"name": "P", "components": [{"type": "Probe", "label": "P"}]}]})");
    TestEngine test = MakeEngine();
    ASSERT_TRUE(test.Load("A"));
    auto* probe = test.Object("P")->GetComponent<Probe>();
    probe->CallLater("Ping", 0.1f);
    // The same name posted twice is two calls, not one replaced, so two pings are expected.
    probe->CallLater("Ping", 0.1f);
    test.Frames(5);  // 0.083 s
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "P.Ping@6"), 0);
    test.Frames(1);  // 0.1 s
    // The count in the text reads 6, so due calls run after the Frame hook of the sixth frame;
    // before it they would say 5.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "P.Ping@6"), 2);

    probe->CallLater("Ping", 0.5f);
    probe->CallLater("NoSuchOperation", 0.1f);
    // An unknown name is reported when posted: no frame has run since.
    EXPECT_EQ(test.Log().Matching("NoSuchOperation").size(), 1u);
    probe->Destroy(&probe->Object());
    test.Seconds(1);
    // The ping due after 0.5 s went with its owner, though a full second passed. Counting pings of
    // every frame also shows that the first two ran no more than once.
    EXPECT_EQ(std::count_if(journal.begin(), journal.end(), [](auto& s) { return s.starts_with("P.Ping@"); }),
              2);
}

TEST_F(LifecycleTest, DelayedCallsDueAtTheSameMomentRunInPostingOrder) {
    content.Write("scenes/A.json",
                  R"({"objects": [{"name": "P", "components": [{"type": "Probe", "label": "P"}]}]})");
    TestEngine test = MakeEngine();
    ASSERT_TRUE(test.Load("A"));
    test.Frames(1);
    journal.clear();
    auto* probe = test.Object("P")->GetComponent<Probe>();
    // Due between frames (at 0.127 s and 0.227 s), so the frame each call runs in is unambiguous.
    probe->CallLater("Pong", 0.21f);
    probe->CallLater("Ping", 0.11f);
    probe->CallLater("Ping", 0.11f);
    probe->CallLater("Pong", 0.11f);
    test.Seconds(0.5);
    // One frame has passed, so the clock stands at 0.0167 s. 0.0167 + 0.11 = 0.127 s falls between
    // frames 7 (0.117 s) and 8 (0.133 s), so those three run in frame 8; 0.227 s likewise gives
    // frame 14. The Pong posted first runs last because due time comes before posting order.
    EXPECT_EQ(journal, (std::vector<std::string>{"P.Ping@8", "P.Ping@8", "P.Pong@8", "P.Pong@14"}));
}

TEST_F(LifecycleTest, RoutinesResumeAfterTheirWaitAndEndWithTheirOwner) {
    content.Write("scenes/A.json",
                  R"({"objects": [{"name": "P", "components": [{"type": "Probe", "label": "P"}]}]})");
    TestEngine test = MakeEngine();
    ASSERT_TRUE(test.Load("A"));
    auto* probe = test.Object("P")->GetComponent<Probe>();
    int steps = 0;
    // The counter is a parameter, not a capture: a coroutine keeps its parameters in its own
    // frame, while captures live in the lambda object.
    auto routine = [](int& counter) -> engine::Routine {
        for (;;) {
            ++counter;
            co_await engine::Wait(0.5);
        }
    };
    probe->StartRoutine(routine(steps));
    // Starting runs the routine at once up to its first wait, without a frame passing.
    EXPECT_EQ(steps, 1);
    test.Seconds(0.45);
    EXPECT_EQ(steps, 1);
    test.Seconds(0.1);
    // 0.45 + 0.1 = 0.55 s is past the 0.5 s wait but short of a second one, so exactly one resume
    // has happened.
    EXPECT_EQ(steps, 2);
    probe->Destroy(&probe->Object());
    test.Seconds(2);
    EXPECT_EQ(steps, 2);
}

TEST_F(LifecycleTest, SceneLoadDisablesTheOldSceneBeforeTheNewOneWakes) {
    content.Write("scenes/A.json",
                  R"({"objects": [{"name": "P", "components": [{"type": "Probe", "label": "A"}]}]})");
    TestEngine test = MakeEngine();
    ASSERT_TRUE(test.Load("A"));
    test.Frames(1);
    journal.clear();
    // True means that the scene exists and the change is queued; the old scene stays current until
    // the safe point.
    EXPECT_TRUE(test.Get().LoadScene("Other"));
    EXPECT_EQ(test.SceneName(), "A");  // not before the frame's safe point
    test.Frames(1);
    EXPECT_EQ(test.SceneName(), "Other");
    // The new scene starts in the frame that loads it, so that its first picture is whole.
    EXPECT_EQ(journal, (std::vector<std::string>{"A.Disabled", "O.Created", "O.Enabled", "O.Started"}));

    journal.clear();
    // Reloading goes through the same steps as a change: the old probe is disabled before its
    // replacement is created.
    test.Get().ReloadScene();
    test.Frames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"O.Disabled", "O.Created", "O.Enabled", "O.Started"}));

    // A scene that cannot be found is refused at once with one log line, and the current scene
    // plays on.
    EXPECT_FALSE(test.Get().LoadScene("Nowhere"));
    test.Frames(1);
    EXPECT_EQ(test.SceneName(), "Other");
    EXPECT_EQ(test.Log().Matching("Nowhere").size(), 1u);
}

TEST_F(LifecycleTest, ObjectsInstantiatedInsideCreatedGetTheirHooksAtOnce) {
    content.Write("templates/Crate.json",
                  R"({"name": "Crate", "components": [{"type": "Probe", "label": "C"}]})");
    content.Write("templates/Nest.json",
                  R"({"name": "Nest", "components": [{"type": "Probe", "label": "N", "spawn": "Crate"}]})");
    content.Write("scenes/A.json", R"({"objects": [
        {"name": "Spawner", "components": [{"type": "Probe", "label": "S", "spawn": "Nest"}]},
        {"name": "Next", "components": [{"type": "Probe", "label": "X"}]}]})");
    TestEngine test = MakeEngine();
    ASSERT_TRUE(test.Load("A"));
    // The calls nest. S spawns N, N spawns C, and C has both its hooks before N's Instantiate
    // returns. N and S are each enabled only when their own Created has ended, and X, next in the
    // scene, waits for all of them.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"S.Created", "N.Created", "C.Created", "C.Enabled", "N.Spawned",
                                        "N.Enabled", "S.Spawned", "S.Enabled", "X.Created", "X.Enabled"}));
    journal.clear();
    test.Frames(1);
    // All four start in the first frame, spawned ones included; their order among themselves is
    // left open.
    EXPECT_THAT(journal, testing::UnorderedElementsAre("S.Started", "X.Started", "N.Started", "C.Started"));
}

TEST_F(LifecycleTest, TemplatesInstantiateAtAPlaceAndCanKeepTheirName) {
    content.Write("scenes/A.json",
                  R"({"objects": [{"name": "P", "components": [{"type": "Probe", "label": "P"}]}]})");
    content.Write("templates/Crate.json",
                  R"({"name": "Crate", "children": [{"name": "Lid", "position": [0, 1, 0],
        "components": [{"type": "Probe", "label": "Lid", "victim": ".."}]}]})");
    content.Write("templates/Box.json", R"({"name": "Box", "children": [{"name": "Lid", "position": [0, 1, 0],
        "components": [{"type": "Probe", "label": "Lid", "victim": "."}]}]})");
    TestEngine test = MakeEngine();
    ASSERT_TRUE(test.Load("A"));
    engine::Scene& scene = test.Scene();
    // Crate differs from Box only in its name and in the reference "..", which leads outside the
    // template. Fetching it already fails, before any copy is made.
    EXPECT_THROW(test.Get().GetContent().GetTemplate("Crate"), std::exception);
    const engine::Template& box = test.Get().GetContent().GetTemplate("Box");
    journal.clear();
    engine::SceneObject* copy = scene.Instantiate(box, {5, 0, 0}, engine::Quat::Euler(0, 90, 0));
    EXPECT_EQ(journal, (std::vector<std::string>{"Lid.Created", "Lid.Enabled"}));
    EXPECT_EQ(copy->Name(), "Box copy");
    // The copy was named "Box copy", so it must be renamed before the path "Box/Lid" can find its
    // child.
    copy->SetName(box.Name());
    engine::SceneObject* lid = scene.Find("Box/Lid");
    ASSERT_NE(lid, nullptr);
    // The reference "." points to the root of this copy, not to anything in the template.
    EXPECT_EQ(lid->GetComponent<Probe>()->victim.Get(), copy);
    // The lid's offset (0, 1, 0) lies along the axis of the 90 degree turn, so the turn leaves it
    // in place: (5, 0, 0) + (0, 1, 0) = (5, 1, 0).
    engine::Vec3 lidAt = lid->transform.Position();
    EXPECT_NEAR(lidAt.x, 5, 1e-5);
    EXPECT_NEAR(lidAt.y, 1, 1e-5);
}

}  // namespace

namespace {
// Has no Frame of its own, so a check of the class alone, without its bases, would miss it.
struct InheritedFrame : Probe {};
struct PrivateStep : engine::Behaviour {
    int steps = 0;

private:
    void PhysicsStep() override { ++steps; }
};
struct SealedFrame final : engine::Behaviour {
    int frames = 0;

protected:
    void Frame() override { ++frames; }
};
}  // namespace

// The passes call only classes that override their hook: one that inherits it, overrides it
// privately or is final (and so cannot be looked into) is called all the same.
TEST_F(LifecycleTest, FrameAndPhysicsStepReachEveryClassThatHasThem) {
    content.Write("scenes/A.json", R"({"objects": [{"name": "Host"}]})");
    TestEngine test = MakeEngine();
    ASSERT_TRUE(test.Load("A"));
    engine::SceneObject& host = *test.Scene().Find("Host");
    auto* inherited = host.AddComponent<InheritedFrame>();
    auto* privateStep = host.AddComponent<PrivateStep>();
    auto* sealed = host.AddComponent<SealedFrame>();
    test.Frames(4);
    EXPECT_EQ(inherited->frames, 4);
    // Physics steps do not line up with frames, so the count is only bounded: 4 frames are 0.067
    // s, which holds three whole steps of 0.02 s.
    EXPECT_GE(privateStep->steps, 3);
    EXPECT_EQ(sealed->frames, 4);
}
