#include "game/scenery/WorldColors.h"

#include "engine/core/Random.h"
#include "engine/render/RenderSettings.h"
#include "game/scenery/RandomIndex.h"

namespace game {

using engine::Random;

void WorldColors::Started() {
    if (!colorPalette || colorPalette->outputColors.empty() || !myCamera) return;
    const auto& colors = colorPalette->outputColors;
    engine::Color color = colors[RandomIndex(colors.size())];
    myCamera->backgroundColor = color;
    auto& look = engine::RenderSettings::Of(GetScene());
    look.fogColor = color;
    // The range maps onto the span between the ends in either order.
    look.fogDensity = Random::Range(fogMin, fogMax);
}

}  // namespace game
