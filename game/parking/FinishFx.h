#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Schema.h"

namespace game {

/// A finish gate's confetti: hidden at scene start, shown when a truck drives through, hidden
/// again 1.5 s later.
class FinishFx : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::SceneObject>> confettiExplosion;

    static void Describe(engine::Schema<FinishFx>& schema);

    void ExplodeFinish();
    void ExplodeActiveFinish();

protected:
    void Started() override;

private:
    void ShowConfetti(bool shown);
};

}  // namespace game
