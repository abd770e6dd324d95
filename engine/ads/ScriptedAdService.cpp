/*
 * Interstitials whose loads finish on demand: LoadAd only marks a request, and CompleteLoads later
 * marks the requested ones loaded and runs their handlers inside that call. The service keeps the
 * advertisements it creates in one list, which Showing, ShowWaiting and Requests scan. No clock or
 * worker thread takes part.
 */
#include "engine/ads/ScriptedAdService.h"

namespace engine {

class ScriptedAdService::Interstitial : public InterstitialAd {
public:
    Interstitial(const AdService& service_, std::string unit)
        : service(service_), adUnitId(std::move(unit)) {}

    void LoadAd() override { requested = true; }
    void OnAdLoaded(Handler handler) override {
        handlers.push_back(std::move(handler));
        // After the load, a late handler runs at once, within this call.
        if (loaded) handlers.back()(*this, AdEventArgs{});
    }
    bool IsLoaded() const override { return loaded; }
    void Show() override {
        if (!loaded) return;
        // Asked while a finger is down: it shows when the finger lifts.
        waiting = service.FingerDown();
        showing = !waiting;
    }
    bool IsShowing() const override { return showing; }
    void Close() override { showing = waiting = false; }
    const std::string& AdUnitId() const override { return adUnitId; }

    void Complete() {
        // Set before the handlers run, so that one of them can call Show.
        loaded = true;
        // A handler added during the loop has already been run by OnAdLoaded; counting it here
        // would run it twice.
        size_t registered = handlers.size();
        for (size_t i = 0; i < registered; ++i)
            handlers[i](*this, AdEventArgs{});
    }

    const AdService& service;
    std::string adUnitId;
    std::vector<Handler> handlers;
    bool requested = false, loaded = false, showing = false, waiting = false;
};

std::shared_ptr<InterstitialAd> ScriptedAdService::CreateInterstitial(std::string_view adUnitId) {
    created.push_back(std::make_shared<Interstitial>(*this, std::string(adUnitId)));
    return created.back();
}

void ScriptedAdService::ShowWaiting() {
    // SetFingerDown clears its flag before calling this, so Show now displays the advertisement
    // and clears `waiting`.
    for (const auto& ad : created)
        if (ad->waiting) ad->Show();
}

InterstitialAd* ScriptedAdService::Showing() const {
    // With several showing, the earliest created wins.
    for (const auto& ad : created)
        if (ad->IsShowing()) return ad.get();
    return nullptr;
}

int ScriptedAdService::CompleteLoads() {
    int completed = 0;
    // Copied: a handler may create and request another interstitial.
    std::vector<std::shared_ptr<Interstitial>> current = created;
    for (const auto& ad : current)
        if (ad->requested && !ad->loaded) {
            ad->Complete();
            ++completed;
        }
    return completed;
}

// Counts advertisements, not calls: two LoadAd calls on one add 1.
int ScriptedAdService::Requests() const {
    int count = 0;
    for (const auto& ad : created)
        count += ad->requested ? 1 : 0;
    return count;
}

std::vector<std::shared_ptr<InterstitialAd>> ScriptedAdService::Created() const {
    return {created.begin(), created.end()};
}

}  // namespace engine
