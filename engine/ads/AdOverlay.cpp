#include "engine/ads/AdOverlay.h"

#include <algorithm>

#include "engine/ads/AdService.h"

namespace engine {

AdOverlay::Layout AdOverlay::Arrange(Vec2 screen, float dp) {
    Layout layout;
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
        pressOnClose = false;
        return false;
    }
    ScreenRect close = Arrange(screen, dp).closeButton;
    switch (action) {
        case PointerAction::Down:
            pressOnClose = close.Contains(position);
            return true;
        case PointerAction::Move:
            return true;
        case PointerAction::Up:
            if (pressOnClose && close.Contains(position)) showing->Close();
            pressOnClose = false;
            if (!sceneHeld) return true;
            // Let the scene see the end of the press it saw begin, or it would think it still held.
            sceneHeld = false;
            return false;
    }
    return true;
}

}  // namespace engine
