#pragma once

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/math/Quat.h"
#include "tests/support/TestEngine.h"

namespace shooter_test {

/// A one-scene scratch content folder for the sandbox behaviours: write templates, then Start()
/// the scene made of `objects` (JSON object list without the brackets).
class ScratchScene {
public:
    void Template(const std::string& name, const std::string& json) const {
        content.Write("templates/" + name + ".json", json);
    }
    testing_support::TestEngine& Start(const std::string& objects) {
        content.Write("scenes/Scratch.json", R"({"objects": [)" + objects + "]}");
        engine = std::make_unique<testing_support::TestEngine>(
            testing_support::TestEngineOptions{.content = content.Root()});
        EXPECT_TRUE(engine->Load("Scratch"));
        return *engine;
    }

private:
    testing_support::ScratchContent content;
    std::unique_ptr<testing_support::TestEngine> engine;
};

/// Degrees between two rotations.
inline float AngleBetween(engine::Quat a, engine::Quat b) {
    return 2 * std::acos(std::min(1.0f, std::abs(a.Dot(b)))) * 180 / 3.14159265f;
}

/// How many objects of the scene bear `name`.
inline int CountNamed(testing_support::TestEngine& test, const std::string& name) {
    auto objects = test.Scene().Objects();
    return static_cast<int>(std::count_if(objects.begin(), objects.end(), [&](const engine::SceneObject* o) {
        return o->Name() == name && !o->IsDestroyed();
    }));
}

}  // namespace shooter_test
