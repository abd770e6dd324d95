#pragma once

#include "engine/math/Ray.h"
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Schema.h"

namespace game {

/// What the three parking drag behaviours share: a horizontal plane through the truck's starting
/// height, and the point where the pointer's ray meets it. Drag calls come every frame while the
/// press that began on the truck lasts.
class TruckDrag : public engine::Behaviour {
public:
    /// World position at scene start; its height fixes the drag plane.
    engine::Vec3 startPositionCar;
    engine::Plane plane;
    /// Along the last pointer ray, to the plane.
    float distance = 0;

protected:
    template <class T>
    static void DescribeDrag(engine::Schema<T>& schema) {
        schema.Field("startPositionCar", &TruckDrag::startPositionCar)
            .Field("distance", &TruckDrag::distance);
    }

    void SetUpDragPlane();
    /// The pointer's point on the plane; false without a main camera or when the ray misses it.
    bool PointerPoint(engine::Vec3& point);
};

}  // namespace game
