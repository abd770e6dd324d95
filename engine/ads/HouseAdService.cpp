#include "engine/ads/HouseAdService.h"

#include <future>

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
        // One advertisement on screen at a time: a newer one takes the place of the older.
        if (service.onScreen && service.onScreen.get() != this) service.onScreen->showing = false;
        showing = true;
        service.onScreen = std::static_pointer_cast<Interstitial>(self.lock());
    }
    bool IsShowing() const override { return showing; }
    void Close() override {
        showing = false;
        if (service.onScreen.get() == this) service.onScreen.reset();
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

const std::vector<HouseAdCreative>& HouseAdService::Creatives() {
    static const std::vector<HouseAdCreative> creatives{
        {"Truck Builder",
         "Snap every part into place and roll out a brand-new truck!",
         "PLAY NOW",
         {1.0f, 0.62f, 0.16f, 1},
         {0.16f, 0.56f, 0.95f, 1},
         "Game1Menu"},
        {"Boat Run",
         "Steer through the waves, grab the coins, reach the finish!",
         "RACE NOW",
         {0.13f, 0.67f, 0.93f, 1},
         {1.0f, 0.83f, 0.2f, 1},
         "Game2Menu"},
        {"Parking Jam",
         "Slide the trucks out of the jammed lot, one by one.",
         "SOLVE IT",
         {0.42f, 0.78f, 0.33f, 1},
         {0.98f, 0.36f, 0.42f, 1},
         "Game9_ParkingJam"},
        {"Truck Run",
         "Hold to drive your monster truck over hills and jumps!",
         "DRIVE NOW",
         {0.55f, 0.36f, 0.96f, 1},
         {1.0f, 0.6f, 0.2f, 1},
         "Game3Menu"},
    };
    return creatives;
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

InterstitialAd* HouseAdService::Showing() const {
    return onScreen && onScreen->IsShowing() ? onScreen.get() : nullptr;
}

void HouseAdService::Request(std::shared_ptr<Interstitial> ad) {
    // Offline (or never connected) a load simply never completes, as with no network.
    if (options.offline || !clock) return;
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
    ad.creative = Creatives()[nextCreative++ % Creatives().size()];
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
