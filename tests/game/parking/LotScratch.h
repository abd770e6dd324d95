#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "engine/physics/Rigidbody.h"
#include "tests/game/shell/ShellScratch.h"

namespace parking_test {

using Json = nlohmann::json;

/// A camera looking straight down at a lot 10 units across, and the sound manager.
inline Json LotBase() {
    return Json::array({
        {{"name", "Main Camera"},
         {"position", {0, 30, 0}},
         {"rotation", {90, 0, 0}},
         {"components",
          {{{"type", "Camera"}, {"main", true}, {"orthographic", true}, {"orthographicSize", 5}}}}},
        {{"name", "SoundManager"}, {"template", "SoundManager"}},
    });
}

inline Json Box(Json size, bool trigger = false) {
    return {{"type", "BoxCollider"}, {"size", std::move(size)}, {"isTrigger", trigger}};
}

/// A truck as the lots carry one: no gravity, held to its axis, a solid box, the drag and the exit
/// drive, and optionally a lane sensor of each end on its own kinematic body.
inline Json Truck(const std::string& name, Json position, const std::string& axis, bool sensors = false,
                  float mass = 1) {
    bool x = axis == "MoveX";
    Json children = Json::array();
    if (sensors) {
        std::string suffix = x ? "X" : "Z";
        for (auto [end, offset, field] :
             {std::tuple{"Back", -0.6f, "moveCarBack"}, {"Forward", 0.6f, "moveCarForward"}})
            children.push_back({{"name", std::string("Sensor") + end},
                                {"position", x ? Json{offset, 0, 0} : Json{0, 0, offset}},
                                {"components",
                                 {{{"type", "Rigidbody"}, {"isKinematic", true}, {"useGravity", false}},
                                  Box({0.3, 0.4, 0.3}, true),
                                  {{"type", std::string("Collision") + end + suffix}, {field, name}}}}});
    }
    return {{"name", name},
            {"tag", "Truck"},
            {"position", std::move(position)},
            {"components",
             {{{"type", "Rigidbody"},
               {"mass", mass},
               {"useGravity", false},
               {"freezePositionY", true},
               {x ? "freezePositionZ" : "freezePositionX", true},
               {"freezeRotationX", true},
               {"freezeRotationY", true},
               {"freezeRotationZ", true}},
              Box(x ? Json{1.8, 0.5, 0.8} : Json{0.8, 0.5, 1.8}),
              {{"type", "DragObjectParking"}, {"enemyType", axis}},
              {{"type", "MoveCarParking"}, {"waypoints", {nullptr, nullptr}}}}},
            {"children", children}};
}

inline Json Static(const std::string& name, const std::string& tag, Json position, Json size, bool trigger,
                   Json extra = Json::array()) {
    Json components = Json::array({Box(std::move(size), trigger)});
    for (Json& component : extra)
        components.push_back(std::move(component));
    return {{"name", name}, {"tag", tag}, {"position", std::move(position)}, {"components", components}};
}

/// A path of waypoints along `points`.
inline Json Path(const std::string& name, const std::vector<std::array<float, 3>>& points) {
    Json children = Json::array();
    for (size_t i = 0; i < points.size(); ++i)
        children.push_back({{"name", "Waypoint" + std::to_string(i)}, {"position", points[i]}});
    return {{"name", name}, {"components", {{{"type", "Waypoints"}}}}, {"children", children}};
}

/// Writes `objects` as the scene "Lot" into a scratch folder with the game's sounds.
class LotScratch : public shell_test::ShellScratch {
public:
    explicit LotScratch(const Json& objects) { Write("scenes/Lot.json", Json{{"objects", objects}}.dump()); }
};

}  // namespace parking_test
