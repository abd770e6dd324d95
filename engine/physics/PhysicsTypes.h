#pragma once

namespace engine {

class Registry;

/// Registers the physics components under the names scene files use: Rigidbody, BoxCollider,
/// BoxCollider2D, SphereCollider, CapsuleCollider, MeshCollider, WheelCollider, CarController.
void RegisterPhysicsTypes(Registry& registry);

}  // namespace engine
