/*
 * Turns the pointer into a world point on a level plane at the truck's starting height;
 * SetUpDragPlane has to run before PointerPoint can use that plane.
 */
#include "game/parking/TruckDrag.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace game {

void TruckDrag::SetUpDragPlane() {
    startPositionCar = GetTransform().Position();
    plane = engine::Plane::Through(engine::Vec3::Up(), {0, startPositionCar.y, startPositionCar.z});
}

bool TruckDrag::PointerPoint(engine::Vec3& point) {
    engine::Ray ray;
    if (!engine::Physics::PointerRay(GetScene(), ray)) return false;
    float along = 0;
    if (!plane.Raycast(ray, along)) return false;
    // Reached only on a hit, so after a miss both distance and the caller's point keep their old
    // values.
    distance = along;
    point = ray.GetPoint(distance);
    return true;
}

}  // namespace game
