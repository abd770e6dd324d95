#pragma once

#include <cstdint>

#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Schema.h"

namespace game {

class LevelGeneratorGame9ParkingJam;

/// The Hint button's behaviour: solves the lot as it stands (each truck snapped to its cells) and
/// draws the first drag of a shortest plan on it, an arrow from the truck to where the finger
/// should go, until that truck moves. A drag toward the lane's end beyond the lot's centre line
/// (backing a truck up, or sending a two-exit truck out by its far end) is drawn across the line.
class ParkingHint : public engine::Behaviour {
public:
    engine::Ref<LevelGeneratorGame9ParkingJam> levelGenerator;
    /// The arrow: its "Tail" child marks where to press, its "Shaft" and "Head" the way to drag.
    engine::Ref<engine::SceneObject> arrow;
    /// The truck the hint is about (index into the lot's trucks), -1 while no hint shows.
    int32_t hintTruck = -1;
    int32_t hintToward = 0;

    static void Describe(engine::Schema<ParkingHint>& schema);
    /// Bound to the Hint button.
    void ShowHint();

protected:
    void Started() override;
    void Frame() override;

private:
    void Hide();
    void DrawArrow(engine::Vec3 from, engine::Vec3 to);

    engine::Vec3 hintFrom;
};

}  // namespace game
