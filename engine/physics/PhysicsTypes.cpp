/*
 * Ties the physics component classes to their registered names, in one list.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CarController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/Registry.h"

namespace engine {

// The strings are what scene files refer to: changing one breaks the files that use it, while a
// class can be renamed in C++ as long as its string stays.
void RegisterPhysicsTypes(Registry& registry) {
    registry.Register<Rigidbody>("Rigidbody");
    registry.Register<BoxCollider>("BoxCollider");
    registry.Register<BoxCollider2D>("BoxCollider2D");
    registry.Register<SphereCollider>("SphereCollider");
    registry.Register<CapsuleCollider>("CapsuleCollider");
    registry.Register<MeshCollider>("MeshCollider");
    registry.Register<WheelCollider>("WheelCollider");
    registry.Register<CarController>("CarController");
}

}  // namespace engine
