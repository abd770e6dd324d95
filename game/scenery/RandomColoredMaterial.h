#pragma once

#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Schema.h"

namespace game {

/// At scene start, tints `renderers` with one random warm colour: a hue from red to yellow-green.
class RandomColoredMaterial : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::MeshRenderer>> renderers;

    static void Describe(engine::Schema<RandomColoredMaterial>& schema) {
        schema.Field("renderers", &RandomColoredMaterial::renderers);
    }

protected:
    void Started() override;
};

}  // namespace game
