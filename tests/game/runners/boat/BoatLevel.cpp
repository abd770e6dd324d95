/*
 * Loads the real boat level for a test and drives it through queued pointer input and fixed-length
 * frames. The constructor hooks free functions to the controller's static events, and these count
 * into whichever level is current, so only one instance may live at a time. Holding, releasing and
 * clearing the track each play at least one frame, so simulated time moves on during them.
 */
#include "tests/game/runners/boat/BoatLevel.h"

#include <gtest/gtest.h>

#include "engine/content/Content.h"
#include "engine/core/Random.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Widgets.h"
#include "game/runners/OppContact.h"

namespace testing_support {

namespace {
// The event callbacks are plain functions without a context argument, so they reach the live level
// through this pointer.
BoatLevel* current = nullptr;
void CountGameOver() {
    ++current->gameOvers;
}
void CountRestart() {
    ++current->restarts;
}
void CountCoin() {
    ++current->coins;
}
constexpr float kHandleRange = 150;  // the scene's joystick, at a canvas scale of 1
}  // namespace

BoatLevel::BoatLevel(int boat, uint32_t seed) {
    current = this;
    game::PlayerControllerG2::OnGameOver.Subscribe(engine::Callback::Of(&CountGameOver));
    game::PlayerControllerG2::OnGameRestart.Subscribe(engine::Callback::Of(&CountRestart));
    game::PlayerControllerG2::OnCoin.Subscribe(engine::Callback::Of(&CountCoin));
    // The boat choice and the seed are set before the load, so the level starts from them.
    test.Get().Settings().SetInt("CurrentBoat", boat);
    engine::Random::Seed(seed);
    EXPECT_TRUE(test.Load("Game2Level"));
    test.Frames(1, kStep);
}

// The events are static and outlive the level; a callback left subscribed would dereference the
// null pointer set here.
BoatLevel::~BoatLevel() {
    game::PlayerControllerG2::OnGameOver.Unsubscribe(engine::Callback::Of(&CountGameOver));
    game::PlayerControllerG2::OnGameRestart.Unsubscribe(engine::Callback::Of(&CountRestart));
    game::PlayerControllerG2::OnCoin.Unsubscribe(engine::Callback::Of(&CountCoin));
    current = nullptr;
}

engine::SceneObject& BoatLevel::Boat() {
    return *test.Scene().FindByTag("Player");
}
game::PlayerControllerG2& BoatLevel::Controller() {
    return *Boat().GetComponent<game::PlayerControllerG2>();
}
engine::Rigidbody& BoatLevel::Body() {
    return *Boat().GetComponent<engine::Rigidbody>();
}

void BoatLevel::Hold(float h, float v) {
    engine::Input& input = test.Get().GetInput();
    // A first hold plays two frames, one for the press and one for the move; later holds play only
    // the move.
    if (!down) {
        input.QueuePointer(engine::PointerAction::Down, origin);
        test.Frames(1, kStep);
        down = true;
    }
    // Screen y grows downwards, hence the minus: Hold(0, 1) moves the finger from (540, 1300) to
    // (540, 1150).
    input.QueuePointer(engine::PointerAction::Move, origin + engine::Vec2{h, -v} * kHandleRange);
    test.Frames(1, kStep);
}

void BoatLevel::Release() {
    test.Get().GetInput().QueuePointer(engine::PointerAction::Up, origin);
    down = false;
    test.Frames(1, kStep);
}

void BoatLevel::Steps(int count) {
    test.Frames(count, kStep);
}

void BoatLevel::ClearTrack() {
    for (engine::SceneObject* object : test.Scene().Objects()) {
        // The finish box matches none of these, so tests can still find it afterwards.
        bool laid = object->HasTag("Obstacle") || object->HasTag("Barrier") || object->HasTag("Coin") ||
                    object->GetComponent<game::OppContact>();
        if (laid) test.Scene().Destroy(object);
    }
    test.Frames(1, kStep);
}

engine::SceneObject* BoatLevel::Place(std::string_view templateName, engine::Vec3 position) {
    const engine::Template& source = test.Get().GetContent().GetTemplate(templateName);
    return test.Scene().Instantiate(source, position, engine::Quat::Identity());
}

void BoatLevel::PutBoat(engine::Vec3 position) {
    Body().SetPosition(position);
}

std::string BoatLevel::Text(std::string_view path) {
    return test.Object(path)->GetComponent<engine::TextLabel>()->text;
}

}  // namespace testing_support
