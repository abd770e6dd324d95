#include "engine/ui/ScreenButton.h"

#include "engine/input/Input.h"
#include "engine/ui/UiRect.h"

namespace engine {

void ScreenButton::Describe(Schema<ScreenButton>& schema) {
    schema.Field("button", &ScreenButton::button);
}

void ScreenButton::Refresh() {
    Input& input = GetInput();
    auto* rect = Object().GetComponent<UiRect>();
    held = false;
    if (rect) {
        ScreenRect area = rect->GetScreenRect();
        // The control's own presses: every one of them, also those its own image took.
        held = input.PointerHeld(Presses::All) && area.Contains(input.PointerPosition());
        for (const Touch& touch : input.Touches(Presses::All))
            if (touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Lost)
                held = held || area.Contains(touch.position);
    }
    input.HoldButton(button, held);
}

void ScreenButton::Disabled() {
    // Let go when the control goes (scene unload included), so the button never sticks down.
    if (held) GetInput().HoldButton(button, false);
    held = false;
}

}  // namespace engine
