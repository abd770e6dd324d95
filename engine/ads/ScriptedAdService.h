#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ads/AdService.h"

namespace engine {

/// An advertising service for tests: it remembers every interstitial created and every load
/// requested, and completes loads only when told to (CompleteLoads), announcing them there and
/// then on the calling (main) thread.
class ScriptedAdService : public AdService {
public:
    std::shared_ptr<InterstitialAd> CreateInterstitial(std::string_view adUnitId) override;
    InterstitialAd* Showing() const override;

protected:
    void ShowWaiting() override;

public:
    /// Completes every requested load not completed yet; returns how many.
    int CompleteLoads();
    /// How many loads have been requested so far.
    int Requests() const;
    /// Every interstitial created, in order.
    std::vector<std::shared_ptr<InterstitialAd>> Created() const;

private:
    class Interstitial;
    std::vector<std::shared_ptr<Interstitial>> created;
};

}  // namespace engine
