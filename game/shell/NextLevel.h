#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/ads/AdService.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Schema.h"
#include "game/shell/SettingsKeys.h"

namespace game {

/// What tells the games' next-level behaviours apart.
struct NextLevelRule {
    std::string_view levelKey;
    /// A level advanced past this one is stored as 1.
    int32_t wrapAfter;
    bool requestsInterstitial;
};

/// The behaviour on a level-complete panel: plays the winning jingle when the panel is first shown;
/// its NextLevel advances the game's stored level, requests an interstitial where the game shows
/// them, and reloads the level scene, which builds the next level.
class NextLevelFamily : public engine::Behaviour {
public:
    /// The interstitial ad-unit id: the content setting "adUnitId", one value for every game.
    std::string gameOverAD;
    /// The interstitial requested by the last NextLevel; empty until then.
    std::shared_ptr<engine::InterstitialAd> ad;

    const NextLevelRule& Rule() const { return rule; }

    void NextLevel();

    /// The loaded handler of `interstitial`: it shows it and touches nothing else, since the
    /// panel that asked for it has been destroyed by the reload when the notification comes.
    static engine::InterstitialAd::Handler OnAdLoaded(std::weak_ptr<engine::InterstitialAd> interstitial);

protected:
    explicit NextLevelFamily(NextLevelRule rule_) : rule(rule_) {}

    template <class T>
    static void DescribeFamily(engine::Schema<T>& schema) {
        schema.Operation("NextLevel", &NextLevelFamily::NextLevel);
    }

    void Created() override;
    void Started() override;

private:
    void AdvanceLevel();
    void RequestInterstitial();

    NextLevelRule rule;
};

class NextLevelGame1 : public NextLevelFamily {
public:
    NextLevelGame1() : NextLevelFamily({keys::levelTruckGame1, keys::levelTruckGame1WrapsAfter, true}) {}
    static void Describe(engine::Schema<NextLevelGame1>& schema) { DescribeFamily(schema); }
};

class NextLevelG2 : public NextLevelFamily {
public:
    NextLevelG2() : NextLevelFamily({keys::levelTruckGame2, keys::levelTruckGame2WrapsAfter, true}) {}
    static void Describe(engine::Schema<NextLevelG2>& schema) { DescribeFamily(schema); }
};

class NextLevelGame3 : public NextLevelFamily {
public:
    NextLevelGame3() : NextLevelFamily({keys::levelTruckGame3, keys::levelTruckGame3WrapsAfter, false}) {}
    static void Describe(engine::Schema<NextLevelGame3>& schema) { DescribeFamily(schema); }
};

class NextLevelGame9ParkingJam : public NextLevelFamily {
public:
    NextLevelGame9ParkingJam()
        : NextLevelFamily({keys::Game9ParkingJam, keys::Game9ParkingJamWrapsAfter, true}) {}
    static void Describe(engine::Schema<NextLevelGame9ParkingJam>& schema) { DescribeFamily(schema); }
};

}  // namespace game
