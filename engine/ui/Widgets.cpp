/*
 * Maps the widgets' public members to schema field names and runs a button's bindings on a click.
 * Button::pressed has no field here, since UiSystem sets and clears it at run time.
 */
#include "engine/ui/Widgets.h"

#include "engine/core/Log.h"

namespace engine {

void TextLabel::Describe(Schema<TextLabel>& schema) {
    schema.Field("text", &TextLabel::text)
        .Field("fontSize", &TextLabel::fontSize)
        .Field("color", &TextLabel::color)
        .Field("alignment", &TextLabel::alignment);
}

void Image::Describe(Schema<Image>& schema) {
    schema.Field("color", &Image::color)
        .Field("shape", &Image::shape)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillAmount", &Image::fillAmount)
        .Field("raycastTarget", &Image::raycastTarget);
}

void Button::Describe(Schema<Button>& schema) {
    schema.Field("interactable", &Button::interactable)
        .Field("onClick", &Button::onClick)
        .Field("pressedTint", &Button::pressedTint);
}

void Button::Click() {
    // A binding may reload the scene or destroy this button: copy what we call first.
    std::vector<Binding> calls = onClick;
    // A binding that reports failure is logged and the loop goes on, so one lost target does not
    // hold back the bindings after it.
    for (const Binding& call : calls)
        if (!call.Invoke()) Log("Button '" + Object().Path() + "': its click target is gone");
}

}  // namespace engine
