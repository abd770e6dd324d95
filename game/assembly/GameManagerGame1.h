#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Schema.h"

namespace engine {
class Image;
class TextLabel;
}  // namespace engine

namespace game {

/// Runs a truck puzzle level: builds the stored level's template, fills the progress bar as parts
/// snap and shows the completion panel, confetti and sound buttons 0.5 s after the last one.
class GameManagerGame1 : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> _buildPoint;
    engine::Ref<engine::SceneObject> newlevelGame;
    /// Item n is level n; item 0 is never built by a level of 1 or more.
    std::vector<const engine::Template*> _levelGame;
    engine::Ref<engine::TextLabel> leveText;
    engine::Ref<engine::TextLabel> startText;
    engine::Ref<engine::TextLabel> endText;
    engine::Ref<engine::Image> uiFillImage;
    std::vector<engine::Ref<engine::SceneObject>> bgFon;
    std::vector<engine::Ref<engine::SceneObject>> plitaFon;
    std::vector<engine::Ref<engine::SceneObject>> confettiExplosion;
    engine::Ref<engine::SceneObject> buttonMotor;
    engine::Ref<engine::SceneObject> buttonSignal;
    /// Placed parts that complete a level: the part count of every level template.
    int32_t _endPart = 0;
    std::vector<engine::Ref<engine::SceneObject>> _levelComplete;
    int32_t _startPart = 0;

    static void Describe(engine::Schema<GameManagerGame1>& schema);

    void LevelComplete();

protected:
    void Enabled() override;
    void Disabled() override;
    void Started() override;

private:
    int32_t StoredLevel() const;
    void BildLevel();
    void OnSizeUpdated();
    void ShowProgress();
};

}  // namespace game
