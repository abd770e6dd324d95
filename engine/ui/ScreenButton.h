#pragma once

#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Schema.h"

namespace engine {

/// An on-screen stand-in for a named input button: while a finger rests inside its object's
/// UiRect, GetButton(`button`) reads as held, as a key would. A finger that stays down across a
/// scene load keeps holding it in the new scene's control.
class ScreenButton : public Behaviour {
public:
    std::string button = "Jump";

    static void Describe(Schema<ScreenButton>& schema);

    bool IsHeld() const { return held; }

protected:
    void Frame() override;
    void Disabled() override;

private:
    bool held = false;
};

}  // namespace engine
