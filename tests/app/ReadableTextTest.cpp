// Every label of every scene's HUD, menus and panels, read off frames drawn by the real renderer:
// its text stands out from what is drawn around it by at least 4.5 : 1 (3 : 1 for large text),
// and no text is drawn smaller than 12 dp (a dp is the screen's shorter side / 400).
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <tuple>

#include "engine/backend/Font.h"
#include "engine/backend/GlRenderer.h"
#include "engine/backend/Window.h"
#include "engine/content/Content.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/Widgets.h"
#include "tests/support/ScreenLayout.h"
#include "tests/support/TestEngine.h"

namespace {

/// The index of pixel (x, y) in a row-major image `width` pixels wide.
size_t Cell(int x, int y, int width) {
    return static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
}

using engine::ScreenRect;
using engine::Vec2;

// Large text, bold as all of ours is, from 14 pt (18.7 CSS pixels).
constexpr float kLargeTextDp = 18.67f, kSmallestDp = 12;

struct Frame {
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;

    // Relative luminance of the pixel at (x, y), from its sRGB value.
    double Luminance(int x, int y) const {
        const uint8_t* p =
            &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
        auto linear = [](uint8_t c) {
            double v = c / 255.0;
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(p[0]) + 0.7152 * linear(p[1]) + 0.0722 * linear(p[2]);
    }
};

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

struct Box {
    int x0, y0, x1, y1;  // pixels, x1 and y1 excluded
};

Box PixelsAround(const ScreenRect& rect, int margin, const Frame& frame) {
    return {std::max(0, static_cast<int>(rect.min.x) - margin),
            std::max(0, static_cast<int>(rect.min.y) - margin),
            std::min(frame.width, static_cast<int>(rect.min.x + rect.size.x) + margin + 1),
            std::min(frame.height, static_cast<int>(rect.min.y + rect.size.y) + margin + 1)};
}

double RelativeLuminance(engine::Color c) {
    auto linear = [](float v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double Contrast(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The contrast of a label's text against what surrounds its letters, from the frame with the label
// (`shown`) and the same frame without it (`bare`): the letters are the pixels the label changed to
// about its colour, their surroundings the pixels within `ring` of them, its outline included.
double TextContrast(const Frame& shown, const Frame& bare, const Box& box, engine::Color color, int ring) {
    int w = box.x1 - box.x0, h = box.y1 - box.y0;
    if (w <= 0 || h <= 0) return 0;
    double text = RelativeLuminance(color);
    // The pixels the label changed, and among them those nearest its colour (which its alpha
    // blends with what lies under the letters): the letters.
    std::vector<double> likeness(static_cast<size_t>(w) * static_cast<size_t>(h), 1e9);
    double best = 1e9;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double now = shown.Luminance(box.x0 + x, box.y0 + y),
                   before = bare.Luminance(box.x0 + x, box.y0 + y);
            if (Contrast(now, before) < 1.05) continue;
            double& like = likeness[Cell(x, y, w)];
            like = Contrast(now, text);
            best = std::min(best, like);
        }
    std::vector<char> letter(likeness.size());
    for (size_t i = 0; i < likeness.size(); ++i)
        letter[i] = likeness[i] <= std::max(1.25, best * 1.2) ? 1 : 0;
    // Distance (in pixels, square) from each pixel to the nearest letter pixel, up to ring + 1.
    std::vector<int> near(letter.size(), ring + 1);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!letter[Cell(x, y, w)]) continue;
            for (int ny = std::max(0, y - ring); ny <= std::min(h - 1, y + ring); ++ny)
                for (int nx = std::max(0, x - ring); nx <= std::min(w - 1, x + ring); ++nx) {
                    int& n = near[Cell(nx, ny, w)];
                    n = std::min(n, std::max(std::abs(nx - x), std::abs(ny - y)));
                }
        }
    std::vector<double> letters, around;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            size_t i = Cell(x, y, w);
            double lum = shown.Luminance(box.x0 + x, box.y0 + y);
            if (letter[i])
                letters.push_back(lum);
            else if (near[i] <= ring)
                around.push_back(lum);
        }
    if (letters.empty()) return 1;  // nothing of the label's colour reached the screen
    return Contrast(Median(letters), Median(around));
}

struct Label {
    engine::TextLabel* label;
    ScreenRect rect;
};

bool IsWithin(const engine::SceneObject& object, const engine::SceneObject& root) {
    for (const engine::SceneObject* at = &object; at; at = at->Parent())
        if (at == &root) return true;
    return false;
}

// A label drawn under a later one with the same text, a few pixels off, is that one's shadow.
bool IsShadow(size_t a, const std::vector<Label>& all) {
    for (size_t b = a + 1; b < all.size(); ++b)
        if (all[b].label->text == all[a].label->text &&
            std::abs(all[b].rect.min.x - all[a].rect.min.x) +
                    std::abs(all[b].rect.min.y - all[a].rect.min.y) <
                all[b].rect.size.y * 0.2f)
            return true;
    return false;
}

// Cases run one size after the other; the window, the renderer and the font (whose baking is
// the slow part) last from one case to the next.
class ReadableText : public ::testing::TestWithParam<std::tuple<Vec2, std::string>> {
protected:
    void SetUp() override {
        if (!SDL_getenv("SDL_VIDEODRIVER")) SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
        Vec2 size = std::get<0>(GetParam());
        std::string searched, error;
        if (!font) {
            std::filesystem::path file = engine::Font::FindDefault(searched);
            if (file.empty()) GTEST_SKIP() << "no DejaVu Sans font";
            font = engine::Font::Load(file, error);
            if (!font) GTEST_SKIP() << error;
        }
        if (!window || window->PixelSize().x != size.x || window->PixelSize().y != size.y) {
            renderer.reset();
            window.reset();
            window = engine::Window::Open(
                {static_cast<int>(size.x), static_cast<int>(size.y), true, false, "test"}, error);
            if (!window) GTEST_SKIP() << "no offscreen OpenGL here: " << error;
            renderer =
                engine::GlRenderer::Create(std::make_unique<engine::Font>(*font), window->IsGles(), error);
        }
        if (!renderer) GTEST_SKIP() << "the renderer cannot start: " << error;
    }
    static void TearDownTestSuite() {
        renderer.reset();
        window.reset();
        font.reset();
        SDL_Quit();
    }

    Frame Draw(engine::Engine& engine) {
        window->BeginFrame();
        renderer->Draw(engine, window->PixelSize(), 1);
        window->Present();
        return {window->ReadFrame(), static_cast<int>(window->PixelSize().x),
                static_cast<int>(window->PixelSize().y)};
    }

    // Checks the labels shown now of `layer` (a panel shown over the rest, or null for what shows
    // at first); `where` names the scene and the panel.
    void ExpectReadable(testing_support::TestEngine& game, const engine::SceneObject* layer,
                        const std::string& where) {
        Vec2 screen = window->PixelSize();
        float dp = std::min(screen.x, screen.y) / 400;
        // The labels of the panel; any other (covered by it, or one of its alternatives) is left out.
        std::vector<Label> labels;
        std::vector<engine::TextLabel*> others;
        for (engine::TextLabel* label : game.Scene().FindAll<engine::TextLabel>()) {
            auto* rect = label->Object().GetComponent<engine::UiRect>();
            if (!label->IsEnabled() || label->text.empty() || !rect || !rect->GetCanvas() ||
                label->color.a <= 0)
                continue;
            if (layer && !IsWithin(label->Object(), *layer))
                others.push_back(label);
            else
                labels.push_back({label, rect->GetScreenRect()});
        }
        for (engine::TextLabel* other : others)
            other->SetEnabled(false);
        Frame shown = Draw(game.Get());
        for (const Label& l : labels)
            l.label->SetEnabled(false);
        Frame bare = Draw(game.Get());
        for (const Label& l : labels)
            l.label->SetEnabled(true);
        for (size_t i = 0; i < labels.size(); ++i) {
            const Label& l = labels[i];
            if (IsShadow(i, labels)) continue;
            std::string name = where + ": " + l.label->Object().Path() + " \"" + l.label->text + "\"";
            float asked = l.label->fontSize *
                          l.label->Object().GetComponent<engine::UiRect>()->GetCanvas()->ScaleFactor();
            float drawn =
                font->Fit(engine::Font::Decode(l.label->text), asked, l.rect.size.x, l.rect.size.y).pixelSize;
            EXPECT_GE(drawn / dp, kSmallestDp - 0.05f) << name << " is drawn " << drawn / dp << " dp tall";
            // Letters of another label nearby would count as this one's: draw the frame without it alone.
            Box box = PixelsAround(l.rect, 4, shown);
            bool alone = std::none_of(labels.begin(), labels.end(), [&](const Label& other) {
                Box o = PixelsAround(other.rect, 4, shown);
                return other.label != l.label && o.x0 < box.x1 && box.x0 < o.x1 && o.y0 < box.y1 &&
                       box.y0 < o.y1;
            });
            Frame without;
            if (!alone) {
                l.label->SetEnabled(false);
                without = Draw(game.Get());
                l.label->SetEnabled(true);
            }
            int ring = std::max(2, static_cast<int>(drawn * 0.07f));
            double contrast = TextContrast(shown, alone ? bare : without, box, l.label->color, ring);
            double needed = drawn / dp >= kLargeTextDp ? 3.0 : 4.5;
            EXPECT_GE(contrast, needed) << name << " stands out " << contrast << " : 1";
        }
        for (engine::TextLabel* other : others)
            other->SetEnabled(true);
    }

    static inline std::unique_ptr<engine::Window> window;
    static inline std::unique_ptr<engine::Font> font;
    static inline std::unique_ptr<engine::GlRenderer> renderer;
};

TEST_P(ReadableText, EveryLabelOfTheSceneAndOfEachPanelItHides) {
    const std::string& scene = std::get<1>(GetParam());
    testing_support::TestEngine game({.screenSize = std::get<0>(GetParam())});
    ASSERT_TRUE(game.Load(scene));
    game.Frames(3);
    ExpectReadable(game, nullptr, scene);
    // Then each panel the scene keeps hidden (pause, level complete, restart), shown on its own.
    std::vector<std::string> panels;
    for (engine::TextLabel* label : testing_support::AllComponents<engine::TextLabel>(game.Scene())) {
        auto* rect = label->Object().GetComponent<engine::UiRect>();
        const engine::SceneObject* layer = testing_support::HiddenLayerOf(label->Object());
        if (layer && rect && rect->GetCanvas() &&
            std::find(panels.begin(), panels.end(), layer->Path()) == panels.end())
            panels.push_back(layer->Path());
    }
    for (const std::string& panel : panels) {
        engine::SceneObject* shown = game.Object(panel);
        shown->SetActive(true);
        game.Frames(1);
        ExpectReadable(game, shown, scene + " with " + panel);
        shown->SetActive(false);
    }
}

INSTANTIATE_TEST_SUITE_P(EverySceneBothWays, ReadableText,
                         ::testing::Combine(::testing::Values(Vec2{450, 800}, Vec2{800, 450}),
                                            ::testing::ValuesIn(testing_support::ShippedScenes())),
                         [](const auto& info) {
                             Vec2 size = std::get<0>(info.param);
                             return std::get<1>(info.param) + (size.x < size.y ? "Portrait" : "Landscape");
                         });

}  // namespace
