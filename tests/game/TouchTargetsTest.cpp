// Every on-screen control a finger uses, in every scene we ship, on phones from 4:3 to 21:9 held
// either way: at least 48 dp each way (a dp is the screen's shorter side / 400), 8 dp from its
// neighbours, inside the screen's safe area (clear of a notch), and clear of the vehicle a
// showroom's buttons choose.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "engine/content/Content.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/Widgets.h"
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

}  // namespace
