#pragma once

#include <optional>
#include <string>

#include "engine/input/Input.h"
#include "engine/math/Vec.h"
#include "engine/ui/UiRect.h"

namespace engine {

class AdService;

/// The full-screen panel of the interstitial on screen, and who gets the pointer while it shows.
/// The scene beneath keeps running but gets no new press until the player closes the panel with
/// its close button or Back. The service holds an advertisement back while a finger is down on the
/// scene (AdService::SetFingerDown); should the panel appear under a press all the same, that
/// press is ended for the scene at once (EndSceneHold), as a lift of the finger would end it. The call to
/// action of a house ad closes it and names the advertised game's scene (TakeOpenedScene).
class AdOverlay {
public:
    /// Where everything sits on a screen of `screen` pixels; `dp` is pixels per density-independent
    /// pixel (at least the short side / 360 of a phone), so the close button stays at least 48 dp
    /// whatever the screen's shape.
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
    /// Once a frame, before the scene runs: when an advertisement shows over a press the scene
    /// still holds, the place (window pixels) where the scene must get that press's release now.
    std::optional<Vec2> EndSceneHold(AdService* ads);
    /// Back (Escape): closes the advertisement on screen; false when none shows.
    bool Back(AdService* ads);
    /// The scene the player asked for through an advertisement's call to action, once.
    std::optional<std::string> TakeOpenedScene();

private:
    enum class Press { None, Close, Action };

    bool sceneHeld = false;  // the scene saw a press that has not been released yet
    Vec2 scenePointer;       // where the scene last saw the pointer
    Press press = Press::None;
    std::optional<std::string> openedScene;
};

}  // namespace engine
