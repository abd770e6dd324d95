#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "game/assembly/PartBottom.h"
#include "tests/support/TestEngine.h"

namespace assembly_test {

/// Where the main camera shows the world point `world`, in window pixels.
inline engine::Vec2 ScreenPoint(testing_support::TestEngine& test, engine::Vec3 world) {
    return test.ScreenPoint(world);
}

/// A finger pressing at `from`, sliding to `to` over a few frames, and lifting there.
inline void Drag(testing_support::TestEngine& test, engine::Vec2 from, engine::Vec2 to, int steps = 6) {
    engine::Input& input = test.Get().GetInput();
    input.QueuePointer(engine::PointerAction::Down, from);
    test.Frames(1);
    for (int i = 1; i <= steps; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(steps);
        input.QueuePointer(engine::PointerAction::Move, from + (to - from) * t);
        test.Frames(1);
    }
    input.QueuePointer(engine::PointerAction::Up, to);
    test.Frames(1);
}

/// Drags `part` by its centre onto the world point `target`.
inline void DragPartTo(testing_support::TestEngine& test, engine::SceneObject& part, engine::Vec3 target) {
    Drag(test, ScreenPoint(test, part.transform.Position()), ScreenPoint(test, target));
}

inline engine::Vec2 XY(engine::Vec3 v) {
    return {v.x, v.y};
}

/// The loose parts under `root`, in tree order.
inline std::vector<game::PartBottom*> PartsUnder(engine::SceneObject& root) {
    std::vector<game::PartBottom*> parts;
    std::vector<engine::SceneObject*> stack{&root};
    while (!stack.empty()) {
        engine::SceneObject* object = stack.back();
        stack.pop_back();
        if (auto* part = object->GetComponent<game::PartBottom>()) parts.push_back(part);
        for (auto it = object->Children().rbegin(); it != object->Children().rend(); ++it)
            stack.push_back(*it);
    }
    return parts;
}

/// Counts OnPartSum while it lives.
class SnapCounter {
public:
    SnapCounter() { game::PartBottom::OnPartSum.Subscribe(engine::Callback::Of<&SnapCounter::Count>(this)); }
    ~SnapCounter() {
        game::PartBottom::OnPartSum.Unsubscribe(engine::Callback::Of<&SnapCounter::Count>(this));
    }
    SnapCounter(const SnapCounter&) = delete;
    SnapCounter& operator=(const SnapCounter&) = delete;

    int snaps = 0;

private:
    void Count() { ++snaps; }
};

}  // namespace assembly_test
