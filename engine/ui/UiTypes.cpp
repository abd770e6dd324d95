/*
 * Enters the UI's eight component types in the caller's registry, each under a string equal to its
 * class name; the strings are written out, so renaming a class does not change them.
 */
#include "engine/ui/UiTypes.h"

#include "engine/scene/Registry.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/ScreenButton.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/Widgets.h"

namespace engine {

void RegisterUiTypes(Registry& registry) {
    registry.Register<Canvas>("Canvas");
    registry.Register<UiRect>("UiRect");
    registry.Register<LandscapeRect>("LandscapeRect");
    registry.Register<TextLabel>("TextLabel");
    registry.Register<Image>("Image");
    registry.Register<Button>("Button");
    registry.Register<FloatingJoystick>("FloatingJoystick");
    registry.Register<ScreenButton>("ScreenButton");
}

}  // namespace engine
