#pragma once

#include "engine/input/Input.h"
#include "engine/math/Vec.h"
#include "engine/ui/UiRect.h"

namespace engine {

class AdService;

/// The full-screen panel of the interstitial on screen, and who gets the pointer while it shows.
/// The scene beneath keeps running but gets no new press until the player closes the panel with
/// its close button; a press that began before the panel appeared still gets its release.
class AdOverlay {
public:
    /// Where everything sits on a screen of `screen` pixels; `dp` is pixels per density-independent
    /// pixel, so the close button stays at least 48 dp whatever the screen.
    struct Layout {
        ScreenRect card;         ///< the advertisement itself
        ScreenRect closeButton;  ///< top right of the card
        ScreenRect action;       ///< the call-to-action strip at the bottom of the card
        float scale = 1;         ///< screen pixels per reference pixel (1080 x 1920 portrait)
    };
    static Layout Arrange(Vec2 screen, float dp = 1);

    /// Offers a pointer event (window pixels) to the overlay before the scene sees it; true when
    /// the overlay took it and the scene must not get it. A release on the close button, pressed
    /// there too, closes the advertisement.
    bool Route(AdService* ads, PointerAction action, Vec2 position, Vec2 screen, float dp = 1);

private:
    bool sceneHeld = false;  // the scene saw a press that has not been released yet
    bool pressOnClose = false;
};

}  // namespace engine
