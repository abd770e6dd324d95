#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Schema.h"
#include "engine/ui/Widgets.h"
#include "game/shell/Counters.h"

namespace game {

/// A run's progress toward the finish as a fill image. The fill follows squared distances, so
/// halfway in a straight line reads 0.75; past the finish line (in z) it keeps its last value.
/// `LevelProgressUI` takes its ends from the scene file; `LevelProgressUIGame3` finds them by tag
/// and name and labels itself with the stored Game 3 level.
class ProgressBar : public engine::Behaviour {
public:
    engine::Ref<engine::Image> uiFillImage;
    engine::Ref<engine::TextLabel> uiStartText;
    engine::Ref<engine::TextLabel> uiEndText;
    engine::Ref<engine::SceneObject> playerTransform;
    engine::Ref<engine::SceneObject> endLineTransform;
    engine::Vec3 endLinePosition;
    float fullDistance = 0;

    template <class T>
    static void DescribeFields(engine::Schema<T>& schema) {
        schema.Field("uiFillImage", &T::uiFillImage)
            .Field("uiStartText", &T::uiStartText)
            .Field("uiEndText", &T::uiEndText)
            .Field("playerTransform", &T::playerTransform)
            .Field("endLineTransform", &T::endLineTransform)
            .Field("endLinePosition", &T::endLinePosition)
            .Field("fullDistance", &T::fullDistance);
    }

protected:
    void Started() override;
    void Frame() override;
    /// Runs first at scene start: where the bar finds its two ends.
    virtual void FindEnds() {}
    /// Runs last at scene start.
    virtual void LabelEnds() {}
    void WriteLevelTexts(int32_t startLevel, int32_t endLevel);

private:
    float GetDistance() const;
    void UpdateProgressFill(float value);
};

class LevelProgressUI : public ProgressBar {
public:
    static void Describe(engine::Schema<LevelProgressUI>& schema) {
        DescribeFields(schema);
        schema.Operation("SetLevelTexts", &LevelProgressUI::SetLevelTexts);
    }

    /// Labels the bar `level` at its start and `level` + 1 at its end.
    void SetLevelTexts(int level) { WriteLevelTexts(level, NextCount(level)); }
};

class LevelProgressUIGame3 : public ProgressBar {
public:
    static void Describe(engine::Schema<LevelProgressUIGame3>& schema) {
        DescribeFields(schema);
        schema.Operation("SetLevelTexts", &LevelProgressUIGame3::SetLevelTexts);
    }

    /// Labels the bar with the stored Game 3 level n and n + 1.
    void SetLevelTexts();

protected:
    void FindEnds() override;
    void LabelEnds() override { SetLevelTexts(); }
};

}  // namespace game
