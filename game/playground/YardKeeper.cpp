/*
 * Times how long a car has been outside its yard and, once the delay is reached, returns it to the
 * pose stored at creation.
 */
#include "game/playground/YardKeeper.h"

#include <cmath>

namespace game {

void YardKeeper::Created() {
    body = Object().GetComponent<engine::Rigidbody>();
    startPosition = GetTransform().Position();
    startRotation = GetTransform().Rotation();
}

void YardKeeper::Frame() {
    // One frame inside clears the time: with a delay of 1, two trips of 0.6 seconds do not add up.
    outside = InYard(GetTransform().Position()) ? 0 : outside + FrameTime();
    if (outside >= delay) PutBack();
}

bool YardKeeper::InYard(engine::Vec3 position) const {
    return std::fabs(position.x) <= halfWidth && std::fabs(position.z) <= halfDepth && position.y >= lowest;
}

void YardKeeper::PutBack() {
    outside = 0;
    engine::Rigidbody* rigidbody = body.Get();
    if (!rigidbody) {
        GetTransform().SetPosition(startPosition);
        GetTransform().SetRotation(startRotation);
        return;
    }
    rigidbody->SetPosition(startPosition);
    rigidbody->SetRotation(startRotation);
    // Otherwise the car would carry its old speed and spin into the start position.
    rigidbody->SetVelocity({});
    rigidbody->SetAngularVelocity({});
}

}  // namespace game
