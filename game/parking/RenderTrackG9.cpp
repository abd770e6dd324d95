/*
 * Draws one index into the model list at scene start and shows the model there; an empty list is
 * left alone before the draw.
 */
#include "game/parking/RenderTrackG9.h"

#include "engine/core/Random.h"
#include "game/shell/UiRefs.h"

namespace game {

void RenderTrackG9::Describe(engine::Schema<RenderTrackG9>& schema) {
    schema.Field("_trackModel", &RenderTrackG9::_trackModel);
}

void RenderTrackG9::Started() {
    if (_trackModel.empty()) return;
    int pick = engine::Random::Range(0, static_cast<int>(_trackModel.size()));
    SetShown(_trackModel, static_cast<size_t>(pick), true);
}

}  // namespace game
