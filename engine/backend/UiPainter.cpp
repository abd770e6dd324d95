// The UI half of GlRenderer: canvases, images, buttons, text and the interstitial panel, batched
// as quads in window pixels and shaded by the UI program (rounded boxes, discs, distance-field
// glyphs, radial fills).
#include <algorithm>
#include <cmath>

#include "engine/ads/AdOverlay.h"
#include "engine/ads/AdService.h"
#include "engine/ads/HouseAdService.h"
#include "engine/backend/GlRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/Widgets.h"

namespace engine {
namespace {

// The number travels in each vertex as a float, so renumbering here needs the same change in the
// UI shader.
enum Kind { kBox = 0, kEllipse = 1, kGlyph = 2 };
// How far a label's outline reaches past its letters, in the font's distance field (0.5 is as far
// as the field goes): about an eighth of the text's size.
constexpr float kOutline = 0.4f;

// Alpha is multiplied too, so a tint can fade a colour as well as shade it.
Color Times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
Color Darker(Color c, float by) {
    return {c.r * by, c.g * by, c.b * by, c.a};
}
// The Rec. 601 luma weights; they add up to 1, so black gives 0 and white gives 1.
float Luminance(Color c) {
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

}  // namespace

void GlRenderer::Box(const ScreenRect& rect, Color color, float radius, int kind, int fillMethod,
                     float fill) {
    // An empty or fully transparent box queues nothing, which is also how an image with a linear
    // fill of 0 disappears.
    if (rect.size.x <= 0 || rect.size.y <= 0 || color.a <= 0) return;
    Vec2 half = rect.size * 0.5f;
    Vec2 centre = rect.min + half;
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    // Two triangles, 0-1-2 and 0-2-3, share the diagonal. Each vertex also carries its offset from
    // the centre (dx, dy) and the half size, so the shader can tell where in the shape a pixel
    // lies.
    for (int i : {0, 1, 2, 0, 2, 3}) {
        float dx = corners[i][0] * half.x, dy = corners[i][1] * half.y;
        uiBatch.push_back({centre.x + dx, centre.y + dy, 0, 0, color.r, color.g, color.b, color.a, dx, dy,
                           half.x, half.y, static_cast<float>(kind), radius, static_cast<float>(fillMethod),
                           fill});
    }
}

// Queues one quad per visible glyph, with the block of lines centred vertically in `rect`.
// Alignment 1 centres each line, 2 puts it at the right, and other values leave it at the left.
void GlRenderer::Glyphs(const std::vector<Font::Line>& lines, const ScreenRect& rect, float pixelSize,
                        Color color, int alignment, Vec2 offset, float dilation) {
    // Converts the font's baked measures to pixels: text of 24 from a font baked at 48 gives 0.5.
    // Line widths are used below without it, so they must already be in pixels at `pixelSize`.
    float k = pixelSize / font->BakedSize();
    float lineHeight = (font->Ascent() + font->Descent()) * k * 1.08f;
    // Two lines of 30 in a rect 100 high start 20 below its top; a block taller than the rect
    // sticks out equally above and below.
    float top = rect.min.y + (rect.size.y - lineHeight * static_cast<float>(lines.size())) * 0.5f + offset.y;
    for (size_t n = 0; n < lines.size(); ++n) {
        const Font::Line& line = lines[n];
        float pen = rect.min.x + offset.x;
        if (alignment == 1) pen += (rect.size.x - line.width) * 0.5f;
        if (alignment == 2) pen += rect.size.x - line.width;
        float baseline = top + lineHeight * static_cast<float>(n) + font->Ascent() * k * 1.04f;
        for (size_t i = 0; i < line.text.size(); ++i) {
            const Font::Glyph* glyph = font->Find(line.text[i]);
            // A character the font lacks takes no room: the pen doesn't move.
            if (!glyph) continue;
            // A glyph without width, such as a space, draws nothing but still advances the pen.
            if (glyph->width > 0) {
                float x0 = pen + glyph->left * k, y0 = baseline + glyph->top * k;
                float x1 = x0 + glyph->width * k, y1 = y0 + glyph->height * k;
                const float quad[4][4] = {{x0, y0, glyph->u0, glyph->v0},
                                          {x1, y0, glyph->u1, glyph->v0},
                                          {x1, y1, glyph->u1, glyph->v1},
                                          {x0, y1, glyph->u0, glyph->v1}};
                // Same vertex layout as Box, but the place of the corner radius carries the
                // dilation, which thickens the letters for an outline.
                for (int v : {0, 1, 2, 0, 2, 3})
                    uiBatch.push_back({quad[v][0], quad[v][1], quad[v][2], quad[v][3], color.r, color.g,
                                       color.b, color.a, 0, 0, 1, 1, static_cast<float>(kGlyph), dilation, 0,
                                       1});
            }
            pen += glyph->advance * k;
            if (i + 1 < line.text.size()) pen += font->Kerning(line.text[i], line.text[i + 1]) * k;
        }
    }
}

void GlRenderer::Text(std::string_view utf8, const ScreenRect& rect, float pixelSize, Color color,
                      int alignment, bool outline) {
    std::u32string text = Font::Decode(utf8);
    if (text.empty() || pixelSize <= 0) return;
    // Drawing must go on with the fitted size, since the line widths belong to it and not to the
    // size asked for.
    auto [lines, fittedSize] = font->Fit(text, pixelSize, rect.size.x, rect.size.y);
    pixelSize = fittedSize;
    // A label wears an outline of the opposite tone, dark round light text and light round dark,
    // so that it reads on whatever is drawn behind it, a HUD over a moving world included.
    if (outline) {
        // Orange (1, 0.5, 0) has a luminance of about 0.59 and gets the dark edge; pure blue has
        // 0.114 and gets the white one. The edge takes the text's alpha, so both fade together.
        Color edge = Luminance(color) > 0.46f ? Color{0.06f, 0.06f, 0.14f, color.a} : Color{1, 1, 1, color.a};
        // Queued before the letters, so that they cover the inner part of the thickened copy.
        Glyphs(lines, rect, pixelSize, edge, alignment, {0, 0}, kOutline);
    }
    Glyphs(lines, rect, pixelSize, color, alignment, {0, 0}, 0);
}

void GlRenderer::DrawUi(Scene& scene, Vec2 pixels) {
    std::vector<Canvas*> canvases;
    for (Canvas* canvas : scene.FindAll<Canvas>())
        if (canvas->IsEnabled()) canvases.push_back(canvas);
    // Lower orders are drawn first and end up behind. The stable sort keeps canvases of equal
    // order as the scene listed them, so they don't swap between frames.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    // With no depth test, whatever is queued later covers what came before, so queue order is the
    // stacking order.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 0.5
    // = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (Canvas* canvas : canvases)
        DrawCanvas(scene, *canvas);
    FlushUi(pixels);
}

// Walks the scene's objects in order and queues those whose rectangle belongs to this canvas, so
// later objects lie on top. Within one object the label comes after the image.
void GlRenderer::DrawCanvas(Scene& scene, Canvas& canvas) {
    float scale = canvas.ScaleFactor();
    Vec2 screen = scene.Context().screenSize;
    for (SceneObject* object : scene.Objects()) {
        if (!object->ActiveInHierarchy()) continue;
        auto* rectangle = object->GetComponent<UiRect>();
        if (!rectangle || rectangle->GetCanvas() != &canvas) continue;
        ScreenRect rect = rectangle->GetScreenRect();
        if (auto* image = object->GetComponent<Image>(); image && image->IsEnabled()) {
            ScreenRect drawn = rectangle->DrawnRect();
            Color color = image->color;
            auto* button = object->GetComponent<Button>();
            bool isButton = button && button->IsEnabled();
            // The two tints multiply, so a button both pressed and not interactable gets both.
            if (isButton && button->IsPressed()) color = Times(color, button->pressedTint);
            if (isButton && !button->interactable) color = Times(color, {0.8f, 0.8f, 0.8f, 0.6f});
            // An image covering at least 95% of the screen both ways counts as a background and
            // keeps square corners, which would otherwise show gaps.
            bool fullScreen = drawn.size.x >= screen.x * 0.95f && drawn.size.y >= screen.y * 0.95f;
            // At scale 1 a 200 by 60 image gets 12, a fifth of its short side, while one of 400 by
            // 300 reaches the cap of 28.
            float radius = fullScreen ? 0 : std::min(28 * scale, std::min(drawn.size.x, drawn.size.y) * 0.2f);
            int kind = image->shape == ImageShape::Circle ? kEllipse : kBox;
            ScreenRect shown = drawn;
            float fill = image->ClampedFill();
            if (image->fillMethod == FillMethod::Horizontal) shown.size.x *= fill;
            // y grows downwards, so the top edge moves to keep the bottom fixed: a height of 100
            // filled to 0.3 starts 70 lower and is 30 high.
            if (image->fillMethod == FillMethod::Vertical) {
                shown.min.y += shown.size.y * (1 - fill);
                shown.size.y *= fill;
            }
            // Buttons stand on a darker ledge, and sink onto it while pressed.
            if (isButton) {
                // The ledge takes the full unfilled size and is queued before the face. At scale 1
                // it shows 7 pixels, and a pressed face sinks 4.2 of them.
                float ledge = 7 * scale;
                Box({{drawn.min.x, drawn.min.y + ledge}, drawn.size}, Darker(color, 0.62f), radius, kind);
                if (button->IsPressed()) shown.min.y += ledge * 0.6f;
            }
            bool radial = image->fillMethod == FillMethod::Radial;
            // A radial fill keeps the whole quad and leaves the cut to the shader; the linear
            // fills have already shrunk it, so they pass 1.
            Box(shown, color, radius, kind, radial ? 1 : 0, radial ? fill : 1);
        }
        // The label is placed in `rect`, which pressing doesn't change, so the text stays put
        // while the face sinks.
        if (auto* label = object->GetComponent<TextLabel>(); label && label->IsEnabled())
            Text(label->text, rect, label->fontSize * scale, label->color,
                 static_cast<int>(label->alignment));
    }
}

void GlRenderer::DrawAd(const InterstitialAd& ad, Vec2 pixels, float dp) {
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    AdOverlay::Layout layout = AdOverlay::Arrange(pixels, dp);
    const HouseAdCreative* creative = HouseAdService::CreativeOf(ad);
    HouseAdCreative fallback{
        "Toybox", "More games are on their way!", "OK", {0.55f, 0.35f, 0.85f, 1}, {1, 0.8f, 0.2f, 1}, ""};
    const HouseAdCreative& shown = creative ? *creative : fallback;
    const ScreenRect& card = layout.card;
    // Offsets and text sizes below are multiplied by this, so a card 486 wide draws them at half
    // size.
    float s = card.size.x / 972;  // the card's own reference width

    Box({{0, 0}, pixels}, {0.05f, 0.05f, 0.12f, 0.62f}, 0);
    Box({{card.min.x, card.min.y + 10 * s}, card.size}, {0, 0, 0, 0.25f}, 48 * s);
    Box(card, shown.background, 48 * s);
    // A big badge with the game's star, and a few bright confetti dots around it.
    Vec2 badgeCentre{card.min.x + card.size.x * 0.5f, card.min.y + card.size.y * 0.3f};
    float badge = card.size.x * 0.42f;
    const Color dots[] = {{1, 1, 1, 0.35f}, shown.accent, {1, 1, 1, 0.5f}, Darker(shown.accent, 0.8f)};
    // Steps of 0.785 radians, about 45 degrees, spread the dots round the badge, while the
    // remainders vary distance, size and colour. Dot 5 lies 0.99 badge widths out with radius 0.08
    // in the accent colour. The nearest distance, 0.75, clears the badge's own radius of 0.5.
    for (int i = 0; i < 8; ++i) {
        float angle = static_cast<float>(i) * 0.785f + 0.3f,
              reach = badge * (0.75f + 0.12f * static_cast<float>(i % 3));
        float dot = badge * (0.06f + 0.02f * static_cast<float>(i % 2));
        Box({{badgeCentre.x + std::cos(angle) * reach - dot, badgeCentre.y + std::sin(angle) * reach - dot},
             {dot * 2, dot * 2}},
            dots[i % 4], 0, kEllipse);
    }
    ScreenRect badgeRect{{badgeCentre.x - badge * 0.5f, badgeCentre.y - badge * 0.5f}, {badge, badge}};
    Box({{badgeRect.min.x, badgeRect.min.y + 10 * s}, badgeRect.size}, {0, 0, 0, 0.18f}, 0, kEllipse);
    Box(badgeRect, {1, 1, 1, 1}, 0, kEllipse);
    Text("\u2605", badgeRect, badge * 0.62f, shown.accent, 1, false);

    Text(shown.title,
         {{card.min.x + 40 * s, card.min.y + card.size.y * 0.52f}, {card.size.x - 80 * s, 130 * s}}, 96 * s,
         {1, 1, 1, 1}, 1);
    Text(shown.text,
         {{card.min.x + 70 * s, card.min.y + card.size.y * 0.63f}, {card.size.x - 140 * s, 170 * s}}, 52 * s,
         {1, 1, 1, 0.95f}, 1);
    const ScreenRect& action = layout.action;
    // A darker copy 9 units lower makes the button's ledge; a radius of half the height rounds the
    // ends fully.
    Box({{action.min.x, action.min.y + 9 * s}, action.size}, Darker(shown.accent, 0.62f),
        action.size.y * 0.5f);
    Box(action, shown.accent, action.size.y * 0.5f);
    Text(shown.action, action, action.size.y * 0.5f, {1, 1, 1, 1}, 1);

    const ScreenRect& close = layout.closeButton;
    Box(close, {1, 1, 1, 0.92f}, 0, kEllipse);
    Text("\u2715", close, close.size.y * 0.55f, {0.25f, 0.25f, 0.3f, 1}, 1, false);
    Text("AD", {{card.min.x + 36 * s, card.min.y + 30 * s}, {110 * s, 60 * s}}, 40 * s, {1, 1, 1, 0.8f}, 0,
         false);
    FlushUi(pixels);
}

void GlRenderer::DrawSavingNotice(Vec2 pixels, float dp) {
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    // Keeps 8 dp free on each side of a narrow screen: at 540 pixels and dp 2 the width is 508
    // instead of 600, starting at x = 16.
    const Vec2 size{std::min(300 * dp, pixels.x - 16 * dp), 30 * dp};
    const ScreenRect notice{{(pixels.x - size.x) * 0.5f, 8 * dp}, size};
    Box(notice, {0.1f, 0.1f, 0.12f, 0.8f}, size.y * 0.5f);
    Text("Progress cannot be saved", notice, 15 * dp, {1, 1, 1, 1}, 1, false);
    FlushUi(pixels);
}

}  // namespace engine
