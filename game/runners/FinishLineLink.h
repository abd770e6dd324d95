#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Schema.h"
#include "game/runners/ProgressBar.h"

namespace game {

/// Points a progress bar at a finish that exists only once the track is laid: at scene start,
/// ahead of the bar's own, its end becomes the first object tagged `finishTag`. A scene file
/// cannot name that object, since the track generator makes it when the level is built.
class FinishLineLink : public engine::Behaviour {
public:
    engine::Ref<LevelProgressUI> progressBar;
    std::string finishTag = "FinishBox";

    static void Describe(engine::Schema<FinishLineLink>& schema) {
        schema.Field("progressBar", &FinishLineLink::progressBar)
            .Field("finishTag", &FinishLineLink::finishTag)
            .StartOrder(-1);
    }

protected:
    void Started() override;
};

}  // namespace game
