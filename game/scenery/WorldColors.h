#pragma once

#include "engine/render/Camera.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Schema.h"
#include "game/scenery/MultiColorPalette.h"

namespace game {

/// At scene start, gives the sky (the camera's background) and the fog one random palette colour,
/// and the fog a random density between `fogMin` and `fogMax`, whichever is larger.
class WorldColors : public engine::Behaviour {
public:
    engine::Ref<MultiColorPalette> colorPalette;
    engine::Ref<engine::Camera> myCamera;
    float fogMin = 0.05f;
    float fogMax = 0.04f;

    static void Describe(engine::Schema<WorldColors>& schema) {
        schema.Field("colorPalette", &WorldColors::colorPalette)
            .Field("myCamera", &WorldColors::myCamera)
            .Field("fogMin", &WorldColors::fogMin)
            .Field("fogMax", &WorldColors::fogMax);
    }

protected:
    void Started() override;
};

}  // namespace game
