#pragma once

#include "game/parking/TruckDrag.h"

namespace game {

/// The plain z-axis drag: the truck sits under the pointer on z while `movebelZ` holds. Any z lane
/// sensor that meets a truck or barrier clears `movebelZ` on every DragObjectZ of the scene; a
/// release on a truck sets its own again.
class DragObjectZ : public TruckDrag {
public:
    bool movebelZ = true;

    static void Describe(engine::Schema<DragObjectZ>& schema);

protected:
    void Started() override;
    void Enabled() override;
    void Disabled() override;
    void PointerHeld() override;
    void PointerReleased() override;

private:
    void MoveTriggerForward();
    void MoveTriggerBack();
};

}  // namespace game
