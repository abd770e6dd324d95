/*
 * Drags a loose part with the pointer and settles it on release. Pressing records the grip offset,
 * holding moves and enlarges the part, and releasing either snaps it to its outline or puts it
 * back at the place and scale Started recorded. Snapping sets mouseButtonReleased, which shuts out
 * all three pointer handlers, and raises OnPartSum, from which GameManagerGame1 counts progress.
 */
#include "game/assembly/PartBottom.h"

#include <cmath>

#include "engine/math/Ray.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics.h"
#include "game/shell/SoundManager.h"

namespace game {

void PartBottom::Describe(engine::Schema<PartBottom>& schema) {
    schema.Field("partTop", &PartBottom::partTop)
        .Field("scalePart", &PartBottom::scalePart)
        .Field("scaleLevel", &PartBottom::scaleLevel)
        .Field("colliderPart", &PartBottom::colliderPart)
        .Field("mousePos", &PartBottom::mousePos)
        .Field("startPosition", &PartBottom::startPosition)
        .Field("deltaX", &PartBottom::deltaX)
        .Field("deltaY", &PartBottom::deltaY)
        .Field("mouseButtonReleased", &PartBottom::mouseButtonReleased);
}

void PartBottom::Started() {
    engine::Vec3 position = GetTransform().Position();
    startPosition = {position.x, position.y};
    mouseButtonReleased = false;
    colliderPart = Object().GetComponent<engine::BoxCollider2D>();
    // Only x is read, so the resting scale is taken to be the same on x and y.
    scalePart = GetTransform().LocalScale().x;
}

void PartBottom::PointerPressed() {
    if (mouseButtonReleased) return;
    engine::Vec2 pointer;
    if (!PointerOnPlane(pointer)) return;
    engine::Vec3 position = GetTransform().Position();
    // The offset keeps the part from jumping to the pointer. Gripped at x 5 with the part at 4.2,
    // it is 0.8, so a pointer at 7 puts the part at 6.2.
    deltaX = pointer.x - position.x;
    deltaY = pointer.y - position.y;
}

void PartBottom::PointerHeld() {
    if (mouseButtonReleased) return;
    // With no point to follow, the part stays where the last frame left it.
    if (!PointerOnPlane(mousePos)) return;
    GetTransform().SetPosition({mousePos.x - deltaX, mousePos.y - deltaY, kHeldDepth});
    GetTransform().SetLocalScale({scaleLevel, scaleLevel, 1});
}

void PartBottom::PointerReleased() {
    // A snapped part stays on its outline, even should its collider still catch the pointer.
    if (mouseButtonReleased) return;
    if (WithinReachOfOutline())
        Snap();
    else
        ReturnToRest();
}

bool PartBottom::WithinReachOfOutline() const {
    // A part without an outline can never snap and goes back on each release.
    if (!partTop) return false;
    engine::Vec3 part = GetTransform().Position();
    engine::Vec3 outline = partTop->transform.Position();
    // Each axis is tested alone, so the reach is a square: an offset of (1.5, -1.5) snaps, (0.2,
    // 1.6) does not.
    return std::fabs(part.x - outline.x) <= kSnapReach && std::fabs(part.y - outline.y) <= kSnapReach;
}

void PartBottom::Snap() {
    // partTop is used unchecked because WithinReachOfOutline has already ruled out null.
    engine::Vec3 outline = partTop->transform.Position();
    // Depth returns to 0, but the scale is not reset, so a dragged part keeps scaleLevel on its
    // outline.
    GetTransform().SetPosition({outline.x, outline.y, 0});
    // Set before the event is raised, so listeners already see this part as placed.
    mouseButtonReleased = true;
    OnPartSum.Raise();
    if (colliderPart) colliderPart->SetEnabled(false);
    SoundManager::Play(FxTypes::PLACEPART);
}

void PartBottom::ReturnToRest() {
    GetTransform().SetPosition({startPosition.x, startPosition.y, 0});
    GetTransform().SetLocalScale({scalePart, scalePart, 1});
}

bool PartBottom::PointerOnPlane(engine::Vec2& point) const {
    engine::Ray ray;
    if (!engine::Physics::PointerRay(GetScene(), ray)) return false;
    // A camera looking along z meets the puzzle plane; one looking across it keeps the near point.
    // The plane counts even behind the ray's origin, so Raycast's verdict is not needed here.
    float along = 0;
    // If the ray never meets the plane, along is expected to stay 0 and GetPoint gives the ray's
    // own origin.
    engine::Plane{engine::Vec3::Forward(), 0}.Raycast(ray, along);
    engine::Vec3 hit = ray.GetPoint(along);
    point = {hit.x, hit.y};
    return true;
}

}  // namespace game
