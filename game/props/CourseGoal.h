#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Schema.h"
#include "engine/ui/Widgets.h"

namespace game {

/// The end of the course: it times the run from scene start on `clockText`, and when the runner
/// enters its trigger volume it stops the clock and the runner and shows `finishPanel` with the
/// time taken on `timeText`.
class CourseGoal : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> finishPanel;
    engine::Ref<engine::TextLabel> timeText;
    engine::Ref<engine::TextLabel> clockText;

    static void Describe(engine::Schema<CourseGoal>& schema);

    /// Runs the course again from the start.
    void PlayAgain();
    bool IsFinished() const { return finished; }
    float RunTime() const { return runTime; }

protected:
    void Frame() override;
    void TriggerEntered(engine::Collider& other) override;

private:
    float runTime = 0;
    bool finished = false;
};

}  // namespace game
