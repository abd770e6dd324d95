// The wheel-collider drivers' gearbox and engine pitch, on a body that keeps a chosen velocity.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "game/runners/cars/CarScriptKelvoHummer.h"
#include "tests/support/TestEngine.h"

namespace {

using testing_support::ScratchContent;
using testing_support::TestEngine;
using testing_support::TestEngineOptions;

// A floating body with no collider keeps its velocity: the speed stays as chosen.
std::string GearboxScene(const std::string& driver) {
    return R"({"objects": [{"name": "Car", "components": [
        {"type": "Rigidbody", "useGravity": false},
        {"type": "AudioSource"},
        )" +
           driver + R"(]}]})";
}

class Gearbox : public ::testing::Test {
protected:
    void Drive(const std::string& driver, float velocity) {
        content.Write("scenes/Gearbox.json", GearboxScene(driver));
        test = std::make_unique<TestEngine>(TestEngineOptions{.content = content.Root()});
        ASSERT_TRUE(test->Load("Gearbox"));
        test->Object("Car")->GetComponent<engine::Rigidbody>()->SetVelocity({0, 0, velocity});
        test->Seconds(3);  // the gear moves a step a frame and the band share settles in about 1 s
    }
    float Pitch() { return test->Object("Car")->GetComponent<engine::AudioSource>()->pitch; }
    game::CarScriptKelvoHummer& Hummer() {
        return *test->Object("Car")->GetComponent<game::CarScriptKelvoHummer>();
    }

    ScratchContent content;
    std::unique_ptr<TestEngine> test;
};

TEST_F(Gearbox, TheHummerShiftsAndPitchesByItsShareOfMaxSpeed) {
    // Gearbox speed S = |velocity| × 3 / maxSpeed; with N gears, gear g spans [g/N, (g+1)/N].
    const struct {
        const char* name;
        int numGears;
        float velocity;
        int gear;
        float rpm, pitch;
    } cases[] = {
        {"at rest", 5, 0, 0, 0, 0.25f},
        {"S 0.3, inside gear 1", 5, 20, 1, 0.6f, 1.0f},
        {"S 0.5, inside gear 2", 5, 100.0f / 3, 2, 0.7f, 1.125f},
        {"S 0.5 in reverse", 5, -100.0f / 3, 2, 0.7f, 1.125f},
        {"S 1, the top of the last band", 5, 200.0f / 3, 4, 1, 1.5f},
        {"S 1.5, beyond maxSpeed", 5, 100, 4, 1, 1.5f},
        {"one gear, S 0.5", 1, 100.0f / 3, 0, 0.5f, 0.875f},
        {"one gear, S 1.5: the start gear is kept, full revs", 1, 100, 1, 1, 1.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Drive(R"({"type": "CarScriptKelvoHummer", "rb": "Car", "highAccel": "Car", "numGears": )" +
                  std::to_string(c.numGears) + "}",
              c.velocity);
        EXPECT_EQ(Hummer().currentGear, c.gear);
        EXPECT_NEAR(Hummer().rpm, c.rpm, 1e-3f);
        EXPECT_NEAR(Pitch(), c.pitch, 1e-3f);
    }
}

TEST_F(Gearbox, TheKelvoReadsItsSpeedUndividedAndTopsOutAtAFewTenthsOfAUnitASecond) {
    const struct {
        float velocity;
        float pitch;
    } cases[] = {
        {0, 0.25f},
        {0.1f, 1.0f},    // S 0.3: gear 1, half its band, rpm 0.6
        {0.3f, 1.375f},  // S 0.9: gear 4, half its band, rpm 0.9
        {5, 1.5f},       // a slow roll for any car is full revs here
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.velocity);
        Drive(R"({"type": "CarScriptKelvo", "highAccel": "Car"})", c.velocity);
        EXPECT_NEAR(Pitch(), c.pitch, 1e-3f);
    }
}

TEST_F(Gearbox, WithoutASpeedBodyTheGearboxStandsStill) {
    Drive(R"({"type": "CarScriptKelvoHummer", "highAccel": "Car"})", 30);
    EXPECT_EQ(Hummer().currentGear, 1);
    EXPECT_EQ(Hummer().rpm, 0);
    EXPECT_EQ(Pitch(), 1) << "the pitch is left as the scene set it";
}

TEST_F(Gearbox, AGearboxOfNoGearsCountsAsOneInsteadOfDividingByZero) {
    Drive(R"({"type": "CarScriptKelvoHummer", "rb": "Car", "highAccel": "Car", "numGears": 0})", 20);
    EXPECT_EQ(Hummer().currentGear, 0);
    EXPECT_NEAR(Hummer().rpm, 0.3f, 1e-3f);
    EXPECT_NEAR(Pitch(), 0.625f, 1e-3f);
}

TEST_F(Gearbox, TheGearMovesOneStepAFrame) {
    Drive(R"({"type": "CarScriptKelvoHummer", "rb": "Car", "highAccel": "Car"})", 200.0f / 3);
    ASSERT_EQ(Hummer().currentGear, 4);
    test->Object("Car")->GetComponent<engine::Rigidbody>()->SetVelocity({});
    for (int expected : {3, 2, 1, 0, 0}) {
        test->Frames(1);
        EXPECT_EQ(Hummer().currentGear, expected);
    }
}

}  // namespace
