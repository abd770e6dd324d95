#include "engine/ads/HouseAdService.h"

#include <future>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Threads.h"
#include "engine/scene/Time.h"

namespace engine {

class HouseAdService::Interstitial : public InterstitialAd {
public:
    Interstitial(HouseAdService& service_, std::string unit) : service(service_), adUnitId(std::move(unit)) {}

    void LoadAd() override {
        if (requested) return;
        requested = true;
        service.Request(std::static_pointer_cast<Interstitial>(self.lock()));
    }
    void OnAdLoaded(Handler handler) override {
        handlers.push_back(std::move(handler));
        // A load that finished before the handler came is still announced, at the next frame.
        if (loaded && service.post)
            service.post([ad = self.lock(), index = handlers.size() - 1] {
                static_cast<Interstitial&>(*ad).Notify(index);
            });
    }
    bool IsLoaded() const override { return loaded; }
    void Show() override {
        if (!loaded) return;
        if (service.FingerDown()) {
            service.waiting = std::static_pointer_cast<Interstitial>(self.lock());
            return;
        }
        // One advertisement on screen at a time: a newer one takes the place of the older.
        if (service.onScreen && service.onScreen.get() != this) service.onScreen->showing = false;
        showing = true;
        service.onScreen = std::static_pointer_cast<Interstitial>(self.lock());
    }
    bool IsShowing() const override { return showing; }
    void Close() override {
        showing = false;
        // The service may hold the last reference to this advertisement: nothing of it is read
        // once the service lets go.
        HouseAdService& owner = service;
        if (owner.waiting.get() == this) return owner.waiting.reset();
        if (owner.onScreen.get() == this) owner.onScreen.reset();
    }
    const std::string& AdUnitId() const override { return adUnitId; }

    void Notify(size_t index) {
        if (index < handlers.size()) handlers[index](*this, AdEventArgs{});
    }

    HouseAdService& service;
    std::string adUnitId;
    std::weak_ptr<InterstitialAd> self;
    std::vector<Handler> handlers;
    HouseAdCreative creative;  // written by the worker, then `prepared` is set
    std::promise<void> preparing;
    std::shared_future<void> prepared = preparing.get_future().share();
    double due = 0;  // game time at which the load completes
    bool requested = false, loaded = false, showing = false;
};

void HouseAdCreative::Describe(RecordSchema<HouseAdCreative>& schema) {
    schema.Field("title", &HouseAdCreative::title)
        .Field("text", &HouseAdCreative::text)
        .Field("action", &HouseAdCreative::action)
        .Field("background", &HouseAdCreative::background)
        .Field("accent", &HouseAdCreative::accent)
        .Field("scene", &HouseAdCreative::scene);
}

HouseAdService::HouseAdService(Options options_) : options(options_) {
    if (!options.offline && kThreadsAvailable) worker = std::thread([this] { Work(); });
}

HouseAdService::~HouseAdService() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    if (worker.joinable()) worker.join();
}

void HouseAdService::Connect(const Time& clock_, const MainThreadPost& post_) {
    clock = &clock_;
    post = post_;
}

std::shared_ptr<InterstitialAd> HouseAdService::CreateInterstitial(std::string_view adUnitId) {
    auto ad = std::make_shared<Interstitial>(*this, std::string(adUnitId));
    ad->self = ad;
    return ad;
}

void HouseAdService::ShowWaiting() {
    if (std::shared_ptr<Interstitial> ad = std::exchange(waiting, nullptr)) ad->Show();
}

InterstitialAd* HouseAdService::Showing() const {
    return onScreen && onScreen->IsShowing() ? onScreen.get() : nullptr;
}

void HouseAdService::Request(std::shared_ptr<Interstitial> ad) {
    // Offline (or never connected, or with nothing to show) a load simply never completes, as with
    // no network.
    if (options.offline || !clock || creatives.empty()) return;
    ad->due = clock->Now() + options.loadSeconds;
    post([this, ad] { Deliver(ad); });
    if (!worker.joinable()) {
        Prepare(*ad);  // no threads: prepared at once, still handed over when it is due
        return;
    }
    {
        std::lock_guard lock(mutex);
        queue.push_back(std::move(ad));
    }
    wake.notify_one();
}

void HouseAdService::Work() {
    for (;;) {
        std::shared_ptr<Interstitial> ad;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return stopping || !queue.empty(); });
            if (stopping) return;
            ad = std::move(queue.front());
            queue.pop_front();
        }
        Prepare(*ad);
    }
}

void HouseAdService::Prepare(Interstitial& ad) {
    ad.creative = creatives[nextCreative++ % creatives.size()];
    ad.preparing.set_value();
}

void HouseAdService::Deliver(const std::shared_ptr<Interstitial>& ad) {
    // Completion follows the game clock, not the worker's speed, so every run sees it on the same
    // frame: when it is due, the main thread takes the worker's result, waiting if it must.
    if (clock->Now() + 1e-9 < ad->due) {
        post([this, ad] { Deliver(ad); });
        return;
    }
    ad->prepared.wait();
    ad->loaded = true;
    // Handlers registered by a handler are announced by OnAdLoaded itself.
    size_t registered = ad->handlers.size();
    for (size_t i = 0; i < registered; ++i)
        ad->Notify(i);
}

const HouseAdCreative* HouseAdService::CreativeOf(const InterstitialAd& ad) {
    auto* house = dynamic_cast<const HouseAdService::Interstitial*>(&ad);
    return house ? &house->creative : nullptr;
}

}  // namespace engine
