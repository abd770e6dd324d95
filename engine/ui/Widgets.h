#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Binding.h"
#include "engine/scene/Schema.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };

/// A line of text drawn in its object's UiRect.
class TextLabel : public Behaviour {
public:
    std::string text;
    float fontSize = 48;  ///< reference pixels
    Color color{1, 1, 1, 1};
    TextAlignment alignment = TextAlignment::Center;

    static void Describe(Schema<TextLabel>& schema);
};

enum class FillMethod { None, Horizontal, Vertical, Radial };
enum class ImageShape { Rectangle, Circle };

/// A filled shape in its object's UiRect. With a fill method, only `fillAmount` (0 to 1) of it is
/// drawn: progress bars and timers.
class Image : public Behaviour {
public:
    Color color{1, 1, 1, 1};
    ImageShape shape = ImageShape::Rectangle;
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1;
    /// Whether the image catches the pointer, keeping it from the controls and colliders beneath.
    bool raycastTarget = true;

    static void Describe(Schema<Image>& schema);

    float ClampedFill() const { return Clamp(fillAmount, 0.0f, 1.0f); }
};

/// A control that calls its bindings when pressed and released over it.
class Button : public Behaviour {
public:
    bool interactable = true;
    std::vector<Binding> onClick;
    /// Multiplies the image's colour while the finger is down on it.
    Color pressedTint{0.78f, 0.78f, 0.78f, 1};

    static void Describe(Schema<Button>& schema);

    /// Calls every binding in order, as a completed press does.
    void Click();
    bool IsPressed() const { return pressed; }

private:
    friend class UiSystem;
    bool pressed = false;
};

}  // namespace engine
