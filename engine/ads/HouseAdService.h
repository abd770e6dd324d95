#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/ads/AdService.h"
#include "engine/math/Color.h"
#include "engine/scene/Schema.h"

namespace engine {

/// What a house advertisement shows: one of our own games, as a full-screen panel. The game's
/// content describes them (the fields below, by these names).
struct HouseAdCreative {
    std::string title;
    std::string text;
    std::string action;  ///< the caption of the panel's call-to-action strip
    Color background;
    Color accent;
    std::string scene;  ///< where the call to action leads: the advertised game's first scene

    static void Describe(RecordSchema<HouseAdCreative>& schema);
};

/// The built-in interstitial service: it advertises the collection's own games (the creatives the
/// game hands it, from its content), so it needs no network and no account. A load is prepared on
/// the service's own worker thread; a check posted to the main thread hands the result over at the
/// start of the first frame `loadSeconds` of game time after the request, so every run, headless or
/// not, sees it on the same frame. Offline, with no creatives, or before the engine has connected
/// it, nothing ever loads.
class HouseAdService : public AdService {
public:
    struct Options {
        double loadSeconds = 1.0;
        bool offline = false;
    };

    explicit HouseAdService(Options options);
    ~HouseAdService() override;
    HouseAdService(const HouseAdService&) = delete;
    HouseAdService& operator=(const HouseAdService&) = delete;

    /// Hands notifications to the main thread through `post` and reads `clock`.
    void Connect(const Time& clock, const MainThreadPost& post) override;

    std::shared_ptr<InterstitialAd> CreateInterstitial(std::string_view adUnitId) override;
    InterstitialAd* Showing() const override;

protected:
    void ShowWaiting() override;

public:
    /// The creatives the service rotates through, from the next load on; set before the first
    /// load (the worker reads them).
    void SetCreatives(std::vector<HouseAdCreative> shown) { creatives = std::move(shown); }
    const std::vector<HouseAdCreative>& Creatives() const { return creatives; }
    /// The creative of `ad` when it is one of ours, else null.
    static const HouseAdCreative* CreativeOf(const InterstitialAd& ad);

private:
    class Interstitial;
    friend class Interstitial;

    void Request(std::shared_ptr<Interstitial> ad);
    void Work();
    /// Picks the creative of `ad` (the worker's, or the main thread's in a build without threads).
    void Prepare(Interstitial& ad);
    void Deliver(const std::shared_ptr<Interstitial>& ad);

    Options options;
    std::vector<HouseAdCreative> creatives;
    const Time* clock = nullptr;
    MainThreadPost post;
    std::shared_ptr<Interstitial> onScreen;  // kept alive while the player sees it
    std::shared_ptr<Interstitial> waiting;   // asked to show while a finger was down
    size_t nextCreative = 0;                 // Prepare's

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::shared_ptr<Interstitial>> queue;  // loads the worker has yet to prepare
    bool stopping = false;
    std::thread worker;
};

}  // namespace engine
