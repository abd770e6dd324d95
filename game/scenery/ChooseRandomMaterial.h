#pragma once

#include <vector>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Schema.h"

namespace game {

/// At scene start, gives `thisRenderer` one of the prepared materials, picked at random.
class ChooseRandomMaterial : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Material>> materialsToChooseFrom;
    engine::Ref<engine::MeshRenderer> thisRenderer;

    static void Describe(engine::Schema<ChooseRandomMaterial>& schema) {
        schema.Field("materialsToChooseFrom", &ChooseRandomMaterial::materialsToChooseFrom)
            .Field("thisRenderer", &ChooseRandomMaterial::thisRenderer);
    }

protected:
    void Started() override;
};

}  // namespace game
