#pragma once

#include <vector>

#include "engine/content/Template.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Schema.h"

namespace game {

/// Puts the truck chosen in the Game 3 showroom ("CurrentTruck") at its build point on creation,
/// so the cameras, the progress bar and the run manager find it at their scene start.
class CarGeneratorGame3 : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> _buildPoint;
    engine::Ref<engine::SceneObject> newlevelCar;
    std::vector<const engine::Template*> _levelCar;

    static void Describe(engine::Schema<CarGeneratorGame3>& schema) {
        schema.Field("_buildPoint", &CarGeneratorGame3::_buildPoint)
            .Field("newlevelCar", &CarGeneratorGame3::newlevelCar)
            .Field("_levelCar", &CarGeneratorGame3::_levelCar);
    }

protected:
    void Created() override { BildCar(); }

private:
    void BildCar();
};

}  // namespace game
