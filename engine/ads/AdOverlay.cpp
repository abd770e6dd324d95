#include "engine/ads/AdOverlay.h"

#include <algorithm>
#include <utility>

#include "engine/ads/AdService.h"
#include "engine/ads/HouseAdService.h"

namespace engine {

AdOverlay::Layout AdOverlay::Arrange(Vec2 screen, float dp) {
    Layout layout;
    // A phone's short side is about 360 dp, whatever its shape: a window that knows no finer
    // density (pixel ratio 1) is measured as that phone.
    dp = std::max(dp, std::min(screen.x, screen.y) / 360.0f);
    layout.scale = std::min(screen.x / 1080.0f, screen.y / 1920.0f);
    // The card keeps a phone's proportions and fills most of the screen in either orientation.
    float width = std::min(screen.x * 0.9f, screen.y * 0.9f * 0.62f);
    float height = std::min(screen.y * 0.9f, width / 0.62f);
    layout.card = {{(screen.x - width) * 0.5f, (screen.y - height) * 0.5f}, {width, height}};
    float close = std::max(width * 0.13f, 48.0f * dp);
    float margin = close * 0.25f;
    layout.closeButton = {{layout.card.min.x + width - close - margin, layout.card.min.y + margin},
                          {close, close}};
    float actionHeight = std::max(height * 0.1f, 48.0f * dp);
    layout.action = {{layout.card.min.x + width * 0.12f, layout.card.min.y + height - actionHeight * 1.6f},
                     {width * 0.76f, actionHeight}};
    return layout;
}

bool AdOverlay::Route(AdService* ads, PointerAction action, Vec2 position, Vec2 screen, float dp) {
    InterstitialAd* showing = ads ? ads->Showing() : nullptr;
    if (!showing) {
        if (action == PointerAction::Down) sceneHeld = true;
        if (action == PointerAction::Up) sceneHeld = false;
        scenePointer = position;
        press = Press::None;
        return false;
    }
    Layout layout = Arrange(screen, dp);
    switch (action) {
        case PointerAction::Down:
            press = layout.closeButton.Contains(position) ? Press::Close
                    : layout.action.Contains(position)    ? Press::Action
                                                          : Press::None;
            return true;
        case PointerAction::Move:
            // scenePointer is left alone here, so EndSceneHold still reports a place the scene
            // knows.
            return true;
        case PointerAction::Up:
            if (press == Press::Close && layout.closeButton.Contains(position)) showing->Close();
            if (press == Press::Action && layout.action.Contains(position)) {
                // The scene name is copied before Close, which may drop the last reference to the
                // advertisement and its creative. Other services' advertisements have no creative
                // and just close.
                if (const HouseAdCreative* creative = HouseAdService::CreativeOf(*showing))
                    openedScene = creative->scene;
                showing->Close();
            }
            press = Press::None;
            if (!sceneHeld) return true;
            // Not ended by EndSceneHold yet: let the scene see the end of the press it saw begin.
            sceneHeld = false;
            return false;
    }
    return true;
}

std::optional<Vec2> AdOverlay::EndSceneHold(AdService* ads) {
    if (!sceneHeld || !ads || !ads->Showing()) return std::nullopt;
    // Cleared so the release is reported once; Route then swallows the real lift while the panel
    // shows.
    sceneHeld = false;
    return scenePointer;
}

bool AdOverlay::Back(AdService* ads) {
    InterstitialAd* showing = ads ? ads->Showing() : nullptr;
    if (!showing) return false;
    showing->Close();
    // Forgets a half-made press, so its release cannot act on an advertisement shown next.
    press = Press::None;
    return true;
}

std::optional<std::string> AdOverlay::TakeOpenedScene() {
    // The exchange empties the member, which a plain move would leave engaged.
    return std::exchange(openedScene, std::nullopt);
}

}  // namespace engine
