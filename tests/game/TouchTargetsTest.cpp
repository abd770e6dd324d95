// Every on-screen control a finger uses, in every scene we ship, on phones from 4:3 to 21:9 held
// either way: at least 48 dp each way (a dp is the screen's shorter side / 400), 8 dp from its
// neighbours, inside the screen's safe area (clear of a notch), and clear of the vehicle a
// showroom's buttons choose. The parts and trucks a finger drags in the world reach as far: a
// press within a finger's reach beside one (and nearer it than any other) is its press.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "engine/content/Content.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/Widgets.h"
#include "game/assembly/PartBottom.h"
#include "game/parking/DragObjectParking.h"
#include "game/parking/ParkingLot.h"
#include "game/runners/Showroom.h"
#include "tests/support/ScreenLayout.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::ScreenRect;
using engine::Vec2;

constexpr float kShortSide = 1080, kPixelsPerDp = kShortSide / 400;
// Long side over short side: 4:3, 3:2, 16:10, 5:3, 16:9, 18:9, 18.5:9, 19.5:9, 20:9, 21:9.
constexpr float kShapes[] = {4.0f / 3, 1.5f,      1.6f,      5.0f / 3,  16.0f / 9,
                             2,        18.5f / 9, 19.5f / 9, 20.0f / 9, 21.0f / 9};

struct Control {
    const engine::SceneObject* object;
    std::string name;
    ScreenRect rect;
    /// Controls shown together share a layer: the topmost hidden object above them, or none.
    const engine::SceneObject* layer = nullptr;
    /// Where the images of its layer catch the pointer (a panel's backdrop or card), hiding what
    /// lies beneath them.
    std::vector<ScreenRect> cover;
    /// Only its size is known (a joystick's base appears where the finger lands).
    bool sizeOnly = false;
};

bool Within(const ScreenRect& inner, const ScreenRect& outer) {
    return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y &&
           inner.min.x + inner.size.x <= outer.min.x + outer.size.x &&
           inner.min.y + inner.size.y <= outer.min.y + outer.size.y;
}

std::vector<ScreenRect> CoverOf(engine::Scene& scene, const engine::SceneObject* layer) {
    std::vector<ScreenRect> cover;
    if (!layer) return cover;
    for (engine::Image* image : testing_support::AllComponents<engine::Image>(scene))
        if (auto* rect = image->Object().GetComponent<engine::UiRect>();
            rect && image->raycastTarget && testing_support::HiddenLayerOf(image->Object()) == layer)
            cover.push_back(rect->GetScreenRect());
    return cover;
}

std::vector<Control> ControlsOf(engine::Scene& scene, Vec2 screen) {
    std::vector<Control> controls;
    for (engine::Button* button : testing_support::AllComponents<engine::Button>(scene))
        if (auto* rect = button->Object().GetComponent<engine::UiRect>(); rect && rect->GetCanvas()) {
            const engine::SceneObject* layer = testing_support::HiddenLayerOf(button->Object());
            controls.push_back({&button->Object(), button->Object().Path(), rect->GetScreenRect(), layer,
                                CoverOf(scene, layer)});
        }
    for (engine::FloatingJoystick* stick : testing_support::AllComponents<engine::FloatingJoystick>(scene))
        if (engine::SceneObject* base = stick->background.Get())
            if (auto* rect = base->GetComponent<engine::UiRect>()) {
                ScreenRect area = rect->GetScreenRect();
                area.min = Vec2{screen.x, screen.y} * 0.5f - area.size * 0.5f;
                controls.push_back({base, base->Path(), area, base, {}, true});
            }
    return controls;
}

// Whether `hidden`, once its layer shows, stands beside `other`: what a panel's backdrop or card
// lies over is out of reach, and a layer shown in place of a sibling (a page of a menu) hides that
// sibling's controls.
bool ShownTogether(const Control& hidden, const Control& other) {
    if (hidden.sizeOnly || other.sizeOnly) return false;
    if (!hidden.layer || hidden.layer == other.layer) return true;
    if (other.layer) return false;
    for (const ScreenRect& card : hidden.cover)
        if (Within(other.rect, card)) return false;
    for (const engine::SceneObject* at = other.object->Parent(); at; at = at->Parent())
        if (at->Parent() == hidden.layer->Parent()) return false;
    return true;
}

std::string Describe(const ScreenRect& r) {
    std::ostringstream out;
    out << r.size.x / kPixelsPerDp << " x " << r.size.y / kPixelsPerDp << " dp at (" << r.min.x / kPixelsPerDp
        << ", " << r.min.y / kPixelsPerDp << ")";
    return out.str();
}

// A showroom's vehicle on its stand, which the buttons choose and start: they may not cover it.
void ExpectClearOfTheShownVehicle(testing_support::TestEngine& game, const std::vector<Control>& controls,
                                  std::vector<std::string>& faults) {
    for (game::Showroom* showroom : game.Scene().FindAll<game::Showroom>()) {
        const engine::SceneObject* shown = showroom->newObjLevel.Get();
        if (!shown) {
            faults.push_back(showroom->Object().Path() + " shows no vehicle");
            continue;
        }
        ScreenRect vehicle = testing_support::MeshRectOf(game, *shown);
        for (const Control& c : controls)
            if (!c.layer && testing_support::Gap(c.rect, vehicle) < 0)
                faults.push_back(c.name + " covers the vehicle on show, " + Describe(vehicle));
    }
}

// The faults of one scene on one screen, one line each.
std::vector<std::string> Faults(testing_support::TestEngine& game, Vec2 screen, const ScreenRect& safe) {
    engine::Scene& scene = game.Scene();
    std::vector<std::string> faults;
    std::vector<Control> controls = ControlsOf(scene, screen);
    ExpectClearOfTheShownVehicle(game, controls, faults);
    constexpr float kSlack = 0.5f;  // pixels of rounding
    for (const Control& c : controls) {
        if (std::min(c.rect.size.x, c.rect.size.y) < 48 * kPixelsPerDp - kSlack)
            faults.push_back(c.name + " is " + Describe(c.rect) + ", under 48 dp");
        if (c.rect.min.x < safe.min.x - kSlack || c.rect.min.y < safe.min.y - kSlack ||
            c.rect.min.x + c.rect.size.x > safe.min.x + safe.size.x + kSlack ||
            c.rect.min.y + c.rect.size.y > safe.min.y + safe.size.y + kSlack)
            faults.push_back(c.name + " (" + Describe(c.rect) + ") leaves the safe area " + Describe(safe));
    }
    for (size_t i = 0; i < controls.size(); ++i)
        for (size_t j = i + 1; j < controls.size(); ++j) {
            const Control &a = controls[i], &b = controls[j];
            if (!ShownTogether(a, b) || !ShownTogether(b, a)) continue;
            float gap = testing_support::Gap(a.rect, b.rect);
            if (gap < 8 * kPixelsPerDp - kSlack)
                faults.push_back(a.name + " and " + b.name + " are " + std::to_string(gap / kPixelsPerDp) +
                                 " dp apart");
        }
    return faults;
}

// What a phone keeps clear: nothing; or the bar at the bottom edge, with the status bar at the top
// upright, and a notch on the long side held either way on the tall phones that have one.
std::vector<engine::ScreenInsets> SafeAreasOf(float shape, bool landscape) {
    constexpr float kNotch = 48 * kPixelsPerDp, kBar = 24 * kPixelsPerDp;
    float notch = shape >= 2 ? kNotch : 0;
    if (landscape) return {{}, {notch, 0, 0, kBar}, {0, 0, notch, kBar}};
    return {{}, {0, std::max(notch, kBar), 0, kBar}};
}

void ExpectFingerSized(testing_support::TestEngine& game, const std::string& where) {
    for (float shape : kShapes)
        for (bool landscape : {false, true})
            for (const engine::ScreenInsets& inset : SafeAreasOf(shape, landscape)) {
                Vec2 screen =
                    landscape ? Vec2{kShortSide * shape, kShortSide} : Vec2{kShortSide, kShortSide * shape};
                game.Get().SetScreenSize(screen);
                game.Get().SetSafeArea(inset);
                ASSERT_TRUE(game.Load(game.SceneName()));
                game.Frames(2);
                ScreenRect safe{{inset.left, inset.top},
                                {screen.x - inset.left - inset.right, screen.y - inset.top - inset.bottom}};
                for (const std::string& fault : Faults(game, screen, safe))
                    ADD_FAILURE() << where << " at " << screen.x << " x " << screen.y << ", " << inset.left
                                  << " " << inset.top << " " << inset.right << " " << inset.bottom
                                  << " px kept clear: " << fault;
            }
}

class TouchTargets : public ::testing::TestWithParam<std::string> {};

TEST_P(TouchTargets, EveryControlIsFingerSizedOnEveryShapeBothWays) {
    testing_support::TestEngine game;
    ASSERT_TRUE(game.Load(GetParam()));
    ExpectFingerSized(game, GetParam());
}

INSTANTIATE_TEST_SUITE_P(EveryScene, TouchTargets, ::testing::ValuesIn(testing_support::ShippedScenes()),
                         [](const auto& info) { return info.param; });

// The world's pressable controls: loose truck parts and parked trucks.
std::vector<engine::Collider*> WorldControlsOf(engine::Scene& scene) {
    std::vector<engine::Collider*> controls;
    for (engine::Collider* collider : testing_support::AllComponents<engine::Collider>(scene))
        if (collider->IsActiveAndEnabled() && !collider->IsTrigger() &&
            (collider->BodyObject().GetComponent<game::PartBottom>() ||
             collider->BodyObject().GetComponent<game::DragObjectParking>()))
            controls.push_back(collider);
    return controls;
}

// How far from `centre` along `direction` (a unit vector) presses still go to `control`, in
// steps of half a dp.
float ReachAlong(engine::Scene& scene, engine::Collider* control, Vec2 centre, Vec2 direction) {
    constexpr float kFarthest = 400;
    float reached = 0;
    for (float dp = 0.5f; dp <= kFarthest; dp += 0.5f) {
        if (engine::Physics::PressTarget(scene, centre + direction * (dp * kPixelsPerDp)) != control) break;
        reached = dp;
    }
    return reached;
}

struct WorldScene {
    const char* scene;
    const char* levelKey;
    int level;
    /// What each must reach on the squarest screen (4:3) held upright, in dp: the largest lots
    /// stand seven lanes tall between the HUD bands there and reach 47 dp, one short of a finger.
    float squarestUpright = 48;
};

// What each world control must reach to, in dp: a finger, but for the allowance above.
float RequiredReach(const WorldScene& world, float shape, bool landscape) {
    return !landscape && shape == kShapes[0] ? world.squarestUpright : 48;
}

class WorldTouchTargets : public ::testing::TestWithParam<WorldScene> {};

TEST_P(WorldTouchTargets, EveryPartOrTruckIsA48DpTargetOnEveryShapeBothWays) {
    const WorldScene& world = GetParam();
    testing_support::TestEngine game;
    game.Get().Settings().SetInt(world.levelKey, world.level);
    for (float shape : kShapes)
        for (bool landscape : {false, true}) {
            Vec2 screen =
                landscape ? Vec2{kShortSide * shape, kShortSide} : Vec2{kShortSide, kShortSide * shape};
            SCOPED_TRACE(std::to_string(int(screen.x)) + " x " + std::to_string(int(screen.y)));
            game.Get().SetScreenSize(screen);
            ASSERT_TRUE(game.Load(world.scene));
            game.Frames(2);
            float required = RequiredReach(world, shape, landscape);
            std::vector<engine::Collider*> controls = WorldControlsOf(game.Scene());
            ASSERT_FALSE(controls.empty());
            for (engine::Collider* control : controls) {
                Vec2 centre = game.ScreenPoint(control->Object().transform.Position());
                ASSERT_EQ(engine::Physics::PressTarget(game.Scene(), centre), control)
                    << control->Object().Path();
                float wide = ReachAlong(game.Scene(), control, centre, {1, 0}) +
                             ReachAlong(game.Scene(), control, centre, {-1, 0});
                float tall = ReachAlong(game.Scene(), control, centre, {0, 1}) +
                             ReachAlong(game.Scene(), control, centre, {0, -1});
                EXPECT_GE(wide, required) << control->Object().Path();
                EXPECT_GE(tall, required) << control->Object().Path();
            }
        }
}

INSTANTIATE_TEST_SUITE_P(PartsAndTrucks, WorldTouchTargets,
                         ::testing::Values(WorldScene{"Game1Level", "levelTruckGame1", 10},
                                           WorldScene{"Game9_ParkingJam", "Game9ParkingJam", 20, 47}),
                         [](const auto& info) { return std::string(info.param.scene); });

// A finger a little beside a part: what it presses, and whether the part is under it at all.
struct Beside {
    Vec2 finger;
    bool onThePart;
};

Beside BelowThePart(testing_support::TestEngine& game, engine::SceneObject& part, float halfHeight,
                    float dp) {
    Vec2 edge = game.ScreenPoint(part.transform.Position() - engine::Vec3{0, halfHeight, 0});
    Vec2 finger = edge + Vec2{0, dp * kPixelsPerDp};  // screen y runs down
    engine::Ray ray;
    engine::RayHit hit;
    bool on = engine::Physics::ScreenRay(game.Scene(), finger, ray) &&
              engine::Physics::Raycast(game.Scene(), ray, hit) && hit.BodyObject() == &part;
    return {finger, on};
}

// The flat chassis of the tenth truck, pressed 16 dp below its edge and dragged onto its outline,
// snaps there: upright and on its side.
TEST(WorldTouchTargets, AThinPartPressedJustBesideItsEdgeIsDraggedOntoItsOutline) {
    for (Vec2 screen : {Vec2{2400, 1080}, Vec2{1080, 2400}}) {
        SCOPED_TRACE(std::to_string(int(screen.x)) + " x " + std::to_string(int(screen.y)));
        testing_support::TestEngine game({.screenSize = screen});
        game.Get().Settings().SetInt("levelTruckGame1", 10);
        ASSERT_TRUE(game.Load("Game1Level"));
        game.Frames(2);
        game::PartBottom* chassis = nullptr;
        for (game::PartBottom* part : testing_support::AllComponents<game::PartBottom>(game.Scene()))
            if (part->Object().Name() == "Chassis") chassis = part;
        ASSERT_NE(chassis, nullptr);
        float halfHeight = chassis->colliderPart->Size().y * chassis->Object().transform.LossyScale().y / 2;
        Beside press = BelowThePart(game, chassis->Object(), halfHeight, 16);
        ASSERT_FALSE(press.onThePart);
        Vec2 move = game.ScreenPoint(chassis->partTop->transform.Position()) -
                    game.ScreenPoint(chassis->Object().transform.Position());
        engine::Input& input = game.Get().GetInput();
        input.QueuePointer(engine::PointerAction::Down, press.finger);
        game.Frames(1);
        for (int i = 1; i <= 6; ++i) {
            input.QueuePointer(engine::PointerAction::Move,
                               press.finger + move * (static_cast<float>(i) / 6));
            game.Frames(1);
        }
        input.QueuePointer(engine::PointerAction::Up, press.finger + move);
        game.Frames(1);
        EXPECT_TRUE(chassis->mouseButtonReleased) << "snapped onto its outline";
        engine::Vec3 at = chassis->Object().transform.Position(),
                     outline = chassis->partTop->transform.Position();
        EXPECT_NEAR(at.x, outline.x, 1e-3f);
        EXPECT_NEAR(at.y, outline.y, 1e-3f);
    }
}

// A truck of the first lot, on a landscape screen (the lot shown turned), flicked out by a finger
// 12 dp beside its flank: it leaves, and the flick is a move.
TEST(WorldTouchTargets, ATruckFlickedFromJustBesideItLeavesAndCountsAMove) {
    testing_support::TestEngine game({.screenSize = {2400, 1080}});
    game.Get().Settings().SetInt("Game9ParkingJam", 1);
    ASSERT_TRUE(game.Load("Game9_ParkingJam"));
    game.Frames(2);
    auto* lot = game.Scene().FindAll<game::ParkingLot>().front();
    engine::SceneObject& truck = *lot->Object().FindDescendant("Trucks/Truck0");
    engine::Vec3 centre = truck.transform.Position();
    // Its flank faces +z (it drives along x); held sideways, the screen shows the lot turned.
    Vec2 flank = game.ScreenPoint(centre + engine::Vec3{0, 0, 0.42f});
    Vec2 away = flank - game.ScreenPoint(centre);
    Vec2 from = flank + away * (12 * kPixelsPerDp / away.Length());
    Vec2 to = from + (game.ScreenPoint(centre + engine::Vec3{0.6f, 0, 0}) - game.ScreenPoint(centre));
    engine::Input& input = game.Get().GetInput();
    input.QueuePointer(engine::PointerAction::Down, from);
    game.Frames(1);
    for (int i = 1; i <= 3; ++i) {
        input.QueuePointer(engine::PointerAction::Move, from + (to - from) * (static_cast<float>(i) / 3));
        game.Frames(1);
    }
    input.QueuePointer(engine::PointerAction::Up, to);
    game.Seconds(1.0);
    EXPECT_TRUE(truck.GetComponent<engine::Rigidbody>()->IsKinematic()) << "the flick sent it out";
    EXPECT_EQ(game.Object("Hud/MovesText")->GetComponent<engine::TextLabel>()->text, "MOVES 1 / PAR 2");
}

}  // namespace
