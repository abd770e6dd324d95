#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/StaticEvent.h"
#include "engine/scene/Scene.h"
#include "game/parking/DragObjectParking.h"
#include "tests/support/TestEngine.h"

namespace parking_test {

/// A finger that presses on `truck`, slides to the world point `toward` over a few frames and
/// holds there for up to `holdFrames`, until `done()` holds, then lifts.
template <class Done>
void DragTruck(testing_support::TestEngine& test, engine::SceneObject& truck, engine::Vec3 toward,
               int holdFrames, Done done) {
    engine::Input& input = test.Get().GetInput();
    engine::Vec2 from = test.ScreenPoint(truck.transform.Position());
    engine::Vec2 to = test.ScreenPoint(toward);
    input.QueuePointer(engine::PointerAction::Down, from);
    test.Frames(1);
    constexpr int kSlide = 6;
    for (int i = 1; i <= kSlide; ++i) {
        input.QueuePointer(engine::PointerAction::Move,
                           from + (to - from) * (static_cast<float>(i) / kSlide));
        test.Frames(1);
    }
    for (int frame = 0; frame < holdFrames && !done(); ++frame)
        test.Frames(1);
    input.QueuePointer(engine::PointerAction::Up, to);
    test.Frames(1);
}

/// Counts DragObjectParking::OnGameOver while it lives.
class FinishCounter {
public:
    FinishCounter() {
        game::DragObjectParking::OnGameOver.Subscribe(engine::Callback::Of<&FinishCounter::Count>(this));
    }
    ~FinishCounter() {
        game::DragObjectParking::OnGameOver.Unsubscribe(engine::Callback::Of<&FinishCounter::Count>(this));
    }
    FinishCounter(const FinishCounter&) = delete;
    FinishCounter& operator=(const FinishCounter&) = delete;

    int finishes = 0;

private:
    void Count() { ++finishes; }
};

}  // namespace parking_test
