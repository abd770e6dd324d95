#include "game/shell/NextLevel.h"

#include "engine/ads/AdService.h"
#include "engine/core/Config.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneContext.h"
#include "engine/store/SettingsStore.h"
#include "game/shell/SoundManager.h"

namespace game {

void NextLevelFamily::Created() {
    gameOverAD = GetScene().Context().config.String("adUnitId");
}

// At scene start rather than on creation, so the scene's sound manager is certainly there.
void NextLevelFamily::Started() {
    SoundManager::Play(FxTypes::GAMEWIN);
}

void NextLevelFamily::NextLevel() {
    SoundManager::Play(FxTypes::BUTTONPRESS);
    AdvanceLevel();
    if (rule.requestsInterstitial) RequestInterstitial();
    ReloadScene();
}

void NextLevelFamily::AdvanceLevel() {
    // Counted in 64 bits: a stored value at the top of the range wraps instead of overflowing.
    int64_t next = int64_t{Settings().GetInt(rule.levelKey)} + 1;
    Settings().SetInt(rule.levelKey, next > rule.wrapAfter ? 1 : static_cast<int32_t>(next));
}

void NextLevelFamily::RequestInterstitial() {
    engine::AdService* service = Ads();
    if (!service) return;
    ad = service->CreateInterstitial(gameOverAD);
    if (!ad) return;
    ad->LoadAd();
    // Registered after the load request; the service delivers it even if the load already finished.
    ad->OnAdLoaded(OnAdLoaded(ad));
}

engine::InterstitialAd::Handler NextLevelFamily::OnAdLoaded(
    std::weak_ptr<engine::InterstitialAd> interstitial) {
    // Weak, so the handler held by the interstitial does not keep it alive forever; the service
    // keeps it until the notification is delivered.
    return [interstitial = std::move(interstitial)](engine::InterstitialAd&, const engine::AdEventArgs&) {
        if (auto shown = interstitial.lock()) shown->Show();
    };
}

}  // namespace game
