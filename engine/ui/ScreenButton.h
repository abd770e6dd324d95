#pragma once

#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Schema.h"

namespace engine {

/// An on-screen stand-in for a named input button: while a finger rests inside its object's
/// UiRect, IsButtonHeld(`button`) reads as held, as a key would. The control looks at the fingers when
/// it starts and in every frame, so a finger that stays down across a scene load holds the button
/// from the new scene's first frame on.
class ScreenButton : public Behaviour {
public:
    std::string button = "Jump";

    static void Describe(Schema<ScreenButton>& schema);

    bool IsHeld() const { return held; }

protected:
    void Started() override { Refresh(); }
    void Frame() override { Refresh(); }
    void Disabled() override;

private:
    void Refresh();

    bool held = false;
};

}  // namespace engine
