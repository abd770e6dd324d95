#pragma once

#include <string>
#include <vector>
#include "engine/ui/Widgets.h"

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Schema.h"

namespace game {

class CameraFollow;

/// Takes turns among several vehicles of one scene: the chase camera follows `targets[i]`, only
/// `controls[i]` (that vehicle's on-screen control) is shown, and `label` names the vehicle.
class CameraTargetSwitch : public engine::Behaviour {
public:
    engine::Ref<CameraFollow> follow;
    std::vector<engine::Ref<engine::SceneObject>> targets;
    std::vector<engine::Ref<engine::SceneObject>> controls;
    std::vector<std::string> names;
    engine::Ref<engine::TextLabel> label;

    static void Describe(engine::Schema<CameraTargetSwitch>& schema);

    /// Moves on to the next vehicle, after the last back to the first.
    void NextTarget();
    size_t Current() const { return current; }

protected:
    void Started() override;

private:
    void Select(size_t index);
    size_t current = 0;
};

}  // namespace game
