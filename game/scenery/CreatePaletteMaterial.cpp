/*
 * Draws one colour from the palette's output and passes it to ApplyMaterial; without a palette or
 * colours, nothing changes.
 */
#include "game/scenery/CreatePaletteMaterial.h"

#include "game/scenery/ApplyMaterial.h"
#include "game/scenery/RandomIndex.h"

namespace game {

void CreatePaletteMaterial::Started() {
    if (!colorPalette || colorPalette->outputColors.empty()) return;
    const auto& colors = colorPalette->outputColors;
    ApplyMaterial(renderers, colors[RandomIndex(colors.size())]);
}

}  // namespace game
