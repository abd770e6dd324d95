#pragma once

#include <string>
#include <vector>

#include "engine/core/StaticEvent.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Schema.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Widgets.h"
#include "game/runners/SpeedText.h"
#include "game/shell/Counters.h"
#include "game/shell/SoundManager.h"
#include "game/shell/UiRefs.h"

namespace game {

/// A runner level's manager: turns the vehicle's static events into what the player sees — the
/// level-complete and restart panels, the coin counter, the speed readout. Coins are a wallet:
/// the counter starts from the stored total and every coin is stored at once.
///
/// `Run` says what differs between the games:
///   Run::Vehicle          declares OnGameOver, OnGameRestart and OnCoin;
///   Run::kCoinKey         the coin key of the settings store;
///   Run::SpeedFigure()    the car-physics controller's process-wide speed figure;
///   Run::kFollowsSpeed    whether the readout follows Run::SpeedEvent(), rounded, after scene start.
template <class Run>
class RunManager : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> _levelComplete;
    engine::Ref<engine::SceneObject> _levelRestart;
    engine::Ref<engine::TextLabel> coinText;
    engine::Ref<engine::TextLabel> speedCaunt;
    int32_t _numberCoin = 0;
    /// Labels on the end panels that tell the coins taken since the scene started.
    std::vector<engine::Ref<engine::TextLabel>> coinsWonTexts;

    template <class T>
    static void DescribeFields(engine::Schema<T>& schema) {
        schema.Field("_levelComplete", &T::_levelComplete)
            .Field("_levelRestart", &T::_levelRestart)
            .Field("coinText", &T::coinText)
            .Field("speedCaunt", &T::speedCaunt)
            .Field("_numberCoin", &T::_numberCoin)
            .Field("coinsWonTexts", &T::coinsWonTexts);
    }

protected:
    using Vehicle = typename Run::Vehicle;

    void Enabled() override { Listen(true); }
    void Disabled() override { Listen(false); }

    void Started() override {
        SetShown(_levelComplete, false);
        SetShown(_levelRestart, false);
        _numberCoin = Settings().GetInt(Run::kCoinKey);
        coinsAtStart = _numberCoin;
        SetText(coinText, std::to_string(_numberCoin));
        SetText(speedCaunt, SpeedText(Run::SpeedFigure()));
    }

private:
    void Listen(bool on) {
        Toggle(Vehicle::OnGameOver, engine::Callback::Of<&RunManager::LevelComplete>(this), on);
        Toggle(Vehicle::OnGameRestart, engine::Callback::Of<&RunManager::LevelRestart>(this), on);
        Toggle(Vehicle::OnCoin, engine::Callback::Of<&RunManager::CountCoin>(this), on);
        if constexpr (Run::kFollowsSpeed)
            Toggle(Run::SpeedEvent(), engine::Callback::Of<&RunManager::ShowRoundedSpeed>(this), on);
    }
    template <class Event>
    static void Toggle(Event& event, engine::Callback callback, bool on) {
        if (on)
            event.Subscribe(callback);
        else
            event.Unsubscribe(callback);
    }

    // The vehicle has stopped itself already; the panel's own behaviour plays its jingle.
    void LevelComplete() {
        ShowCoinsWon();
        SetShown(_levelComplete, true);
    }
    void LevelRestart() {
        ShowCoinsWon();
        SetShown(_levelRestart, true);
    }
    void ShowCoinsWon() {
        int32_t won = _numberCoin - coinsAtStart;
        for (auto& label : coinsWonTexts)
            SetText(label, "Coins won: " + std::to_string(won));
    }

    void CountCoin() {
        _numberCoin = NextCount(_numberCoin);
        SetText(coinText, std::to_string(_numberCoin));
        Settings().SetInt(Run::kCoinKey, _numberCoin);
        SoundManager::Play(FxTypes::COIN);
    }

    void ShowRoundedSpeed() { SetText(speedCaunt, RoundedSpeedText(Run::SpeedFigure())); }

    int32_t coinsAtStart = 0;
};

}  // namespace game
