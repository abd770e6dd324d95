/*
 * Declares a behaviour that reads a palette's outputColors and does not call Generate itself, so
 * the colours have to be there before Started runs.
 */
#pragma once

#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Schema.h"
#include "game/scenery/MultiColorPalette.h"

namespace game {

/// At scene start, tints `renderers` with one random colour of `colorPalette`.
class CreatePaletteMaterial : public engine::Behaviour {
public:
    engine::Ref<MultiColorPalette> colorPalette;
    // Empty slots are allowed, since ApplyMaterial skips them.
    std::vector<engine::Ref<engine::MeshRenderer>> renderers;

    static void Describe(engine::Schema<CreatePaletteMaterial>& schema) {
        schema.Field("colorPalette", &CreatePaletteMaterial::colorPalette)
            .Field("renderers", &CreatePaletteMaterial::renderers);
    }

protected:
    void Started() override;
};

}  // namespace game
