/*
 * Bakes a font file into one distance-field atlas and lays text out against it. Load reads the
 * file, has the glyph fields computed on worker threads, then packs them on the calling thread and
 * fills the glyph table. Find, Kerning, Measure, Wrap and Fit build on one another and only read
 * that state. Metrics are stored in pixels at the baked size and scaled to the requested size when
 * text is measured.
 */
#include "engine/backend/Font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/core/Threads.h"

namespace engine {
namespace {

// What the game's texts use: Latin-1, arrows, stars and a few symbols (the browser build packs
// only these glyphs of the font: app/web/CMakeLists.txt lists them again).
std::vector<char32_t> Repertoire() {
    std::vector<char32_t> points;
    for (char32_t c = 32; c < 127; ++c)
        points.push_back(c);
    // Starts at 160 because 127 to 159 are control codes with nothing to draw.
    for (char32_t c = 160; c < 256; ++c)
        points.push_back(c);
    // U+FFFD closes the list because Find falls back to it for code points that have no glyph.
    for (char32_t c : {U'\u2022', U'\u2026', U'\u2190', U'\u2191', U'\u2192', U'\u2193', U'\u2605', U'\u2606',
                       U'\u2713', U'\u2715', U'\u25B6', U'\u2039', U'\u203A', U'\uFFFD'})
        points.push_back(c);
    return points;
}

// Distance fields are slow to compute: the glyphs are made on a few threads, then packed.
std::vector<Font::MadeGlyph> MakeGlyphs(const stbtt_fontinfo& info, float glyphScale, float spread) {
    std::vector<Font::MadeGlyph> made;
    // Points the font lacks are left out, so Find answers them with U+FFFD. The space is kept
    // regardless, because its advance is needed to set words apart.
    for (char32_t point : Repertoire())
        if (point == U' ' || stbtt_FindGlyphIndex(&info, static_cast<int>(point)) != 0) {
            Font::MadeGlyph m;
            m.point = point;
            made.push_back(m);
        }
    int pad = static_cast<int>(spread);
    // Makes the field fall from 128 on the outline to 0 at `spread` pixels outside it. With a
    // spread of 8 that is 16 levels a pixel, and the padding of 8 pixels is just wide enough to
    // hold the slope.
    float distanceScale = 128.0f / spread;
    unsigned workers = kThreadsAvailable ? std::clamp(std::thread::hardware_concurrency(), 1u, 8u) : 1u;
    auto makeGlyphs = [&](unsigned worker) {
        // Each worker strides through the list, so no glyph is touched twice and no lock is
        // needed: with 8 workers, number 3 takes glyphs 3, 11, 19 and so on. `made` must not grow
        // while the threads run, since they hold references into it.
        for (size_t i = worker; i < made.size(); i += workers) {
            Font::MadeGlyph& m = made[i];
            int advance = 0, bearing = 0;
            stbtt_GetCodepointHMetrics(&info, static_cast<int>(m.point), &advance, &bearing);
            m.glyph.advance = static_cast<float>(advance) * glyphScale;
            // The result is null for a glyph without an outline, such as the space; Pack tests for
            // that. Otherwise the bitmap belongs to `made` until Pack frees it.
            m.sdf = stbtt_GetCodepointSDF(&info, glyphScale, static_cast<int>(m.point), pad, 128,
                                          distanceScale, &m.w, &m.h, &m.x, &m.y);
        }
    };
    if (!kThreadsAvailable) makeGlyphs(0);
    std::vector<std::thread> threads;
    for (unsigned worker = 0; kThreadsAvailable && worker < workers; ++worker)
        threads.emplace_back(makeGlyphs, worker);
    for (std::thread& thread : threads)
        thread.join();
    return made;
}

}  // namespace

// stb keeps a pointer into `bytes` rather than a copy, so the buffer must stay unchanged for as
// long as `info` is used. Kerning still reads it long after loading.
struct Font::Impl {
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
};

std::filesystem::path Font::FindDefault(std::string& searched) {
    std::vector<std::filesystem::path> folders;
    if (const char* own = std::getenv("TOYBOX_FONT_DIR")) folders.emplace_back(own);
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"))
        folders.emplace_back(std::filesystem::path(dataHome) / "fonts");
    if (const char* home = std::getenv("HOME"))
        folders.emplace_back(std::filesystem::path(home) / ".local/share/fonts");
    for (const char* system : {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/TTF",
                               "/usr/share/fonts/dejavu", "/usr/local/share/fonts", "/usr/share/fonts"})
        folders.emplace_back(system);
    searched.clear();
    // The name is the outer loop, so the bold face in the last folder still beats the regular face
    // in the first.
    for (const char* name : {"DejaVuSans-Bold.ttf", "DejaVuSans.ttf"})
        for (const auto& folder : folders) {
            // The error_code overload makes a missing or unreadable folder count as "not here"
            // instead of throwing.
            std::error_code error;
            if (std::filesystem::is_regular_file(folder / name, error)) return folder / name;
        }
    for (const auto& folder : folders)
        searched += (searched.empty() ? "" : ", ") + folder.string();
    return {};
}

std::unique_ptr<Font> Font::Load(const std::filesystem::path& file, std::string& error) {
    auto impl = std::make_shared<Impl>();
    std::ifstream in(file, std::ios::binary);
    impl->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A file that cannot be opened leaves `bytes` empty, so it takes the same error path as one
    // stb rejects. The emptiness test comes first because stb reads the header without knowing the
    // buffer's size.
    if (impl->bytes.empty() || !stbtt_InitFont(&impl->info, impl->bytes.data(),
                                               stbtt_GetFontOffsetForIndex(impl->bytes.data(), 0))) {
        error = "cannot read the font " + file.string();
        return nullptr;
    }
    std::unique_ptr<Font> font(new Font());
    font->impl = impl;
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&impl->info, &ascent, &descent, &gap);
    font->scale = stbtt_ScaleForPixelHeight(&impl->info, font->bakedSize);
    font->ascent = static_cast<float>(ascent) * font->scale;
    // stb gives the descent as a negative number below the baseline; the sign is turned so that
    // LineHeight can add it to the ascent.
    font->descent = static_cast<float>(-descent) * font->scale;
    std::vector<MadeGlyph> made = MakeGlyphs(impl->info, font->scale, font->spread);
    font->Pack(made);
    return font;
}

void Font::Pack(std::vector<MadeGlyph>& made) {
    auto side = static_cast<size_t>(atlasSize);
    atlas.assign(side * side, 0);
    // The pen starts one texel in and moves one texel past each bitmap, which keeps neighbours
    // from bleeding into each other when the atlas is sampled with filtering.
    int penX = 1, penY = 1, shelf = 0;
    for (MadeGlyph& m : made) {
        if (m.sdf) {
            // A glyph that would pass the right edge opens a new shelf below the tallest one of
            // the current shelf. In a 1024 atlas a 40 wide glyph at penX 984 needs 1025, so it
            // moves down.
            if (penX + m.w + 1 > atlasSize) {
                penX = 1;
                penY += shelf + 1;
                shelf = 0;
            }
            // A full atlas leaves the rest of the repertoire blank rather than failing.
            if (penY + m.h + 1 <= atlasSize) {
                for (int row = 0; row < m.h; ++row)
                    std::copy_n(m.sdf + row * m.w, m.w, atlas.begin() + (penY + row) * atlasSize + penX);
                float size = static_cast<float>(atlasSize);
                m.glyph.u0 = static_cast<float>(penX) / size;
                m.glyph.v0 = static_cast<float>(penY) / size;
                m.glyph.u1 = static_cast<float>(penX + m.w) / size;
                m.glyph.v1 = static_cast<float>(penY + m.h) / size;
                m.glyph.left = static_cast<float>(m.x);
                m.glyph.top = static_cast<float>(m.y);
                m.glyph.width = static_cast<float>(m.w);
                m.glyph.height = static_cast<float>(m.h);
                penX += m.w + 1;
                shelf = std::max(shelf, m.h);
            }
            stbtt_FreeSDF(m.sdf, nullptr);
        }
        // Stored even without a bitmap or without room in the atlas: the advance is still right,
        // so the text keeps its spacing and only the picture is empty.
        glyphs[m.point] = m.glyph;
    }
}

const Font::Glyph* Font::Find(char32_t codepoint) const {
    auto it = glyphs.find(codepoint);
    if (it != glyphs.end()) return &it->second;
    it = glyphs.find(U'\uFFFD');
    return it == glyphs.end() ? nullptr : &it->second;
}

float Font::Kerning(char32_t a, char32_t b) const {
    return static_cast<float>(
               stbtt_GetCodepointKernAdvance(&impl->info, static_cast<int>(a), static_cast<int>(b))) *
           scale;
}

float Font::Measure(std::u32string_view text, float pixelSize) const {
    float width = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (const Glyph* glyph = Find(text[i])) width += glyph->advance;
        if (i + 1 < text.size()) width += Kerning(text[i], text[i + 1]);
    }
    // The sum is in baked pixels, so at a baked size of 56 a text 112 wide measures 56 when set at
    // 28.
    return width * pixelSize / bakedSize;
}

Font::Fitted Font::Fit(std::u32string_view text, float pixelSize, float boxWidth, float boxHeight) const {
    Fitted fitted;
    // Each try is 8% smaller and wraps afresh, since smaller text may need fewer lines. From 40
    // the sizes run 40, 36.8, 33.9 and so on to about 20.5, nine tries in all. If none fits, the
    // last one is kept, spilling over. A size of zero or less never enters the loop and gives no
    // lines.
    for (float size = pixelSize; size > pixelSize * 0.5f; size *= 0.92f) {
        fitted.lines = Wrap(text, size, boxWidth);
        fitted.pixelSize = size;
        float widest = 0;
        for (const Line& line : fitted.lines)
            widest = std::max(widest, line.width);
        // The small slack, 5% in height and 2% in width, avoids shrinking a label over a barely
        // visible overflow.
        if (LineHeight(size) * static_cast<float>(fitted.lines.size()) <= boxHeight * 1.05f &&
            widest <= boxWidth * 1.02f)
            break;
    }
    return fitted;
}

std::vector<Font::Line> Font::Wrap(std::u32string_view text, float pixelSize, float maxWidth) const {
    std::vector<Line> lines;
    size_t start = 0;
    // The test includes the end of the text, so an empty text gives one empty line and a trailing
    // newline adds an empty last line.
    while (start <= text.size()) {
        size_t end = text.find(U'\n', start);
        std::u32string_view paragraph =
            text.substr(start, end == std::u32string_view::npos ? std::u32string_view::npos : end - start);
        std::u32string current;
        for (size_t at = 0; at <= paragraph.size();) {
            size_t space = paragraph.find(U' ', at);
            std::u32string_view word = paragraph.substr(
                at, space == std::u32string_view::npos ? std::u32string_view::npos : space - at);
            std::u32string candidate =
                current.empty() ? std::u32string(word) : current + U' ' + std::u32string(word);
            // The break falls before the word that overflows, and the space there is dropped. An
            // empty `current` never breaks, which is what keeps a too wide word whole and prevents
            // blank lines.
            if (!current.empty() && Measure(candidate, pixelSize) > maxWidth) {
                lines.push_back({current, Measure(current, pixelSize)});
                current = std::u32string(word);
            } else {
                current = candidate;
            }
            if (space == std::u32string_view::npos) break;
            at = space + 1;
        }
        lines.push_back({current, Measure(current, pixelSize)});
        if (end == std::u32string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

std::u32string Font::Decode(std::string_view utf8) {
    std::u32string out;
    for (size_t i = 0; i < utf8.size();) {
        auto byte = static_cast<unsigned char>(utf8[i]);
        int extra = byte < 0x80         ? 0
                    : (byte >> 5) == 6  ? 1
                    : (byte >> 4) == 14 ? 2
                    : (byte >> 3) == 30 ? 3
                                        : -1;
        // Catches stray continuation bytes and sequences cut off by the end of the text, so the
        // loop below can index ahead. For a single byte the limit is raised by one, which makes
        // the test pass it.
        if (extra < 0 || i + static_cast<size_t>(extra) >= utf8.size() + (extra == 0 ? 1 : 0)) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 extra bytes. For C3
        // A9 the lead gives 3, and 3 shifted by 6 plus 0x29 is U+00E9.
        char32_t point = extra == 0 ? byte : static_cast<char32_t>(byte & (0x3F >> extra));
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            auto next = static_cast<unsigned char>(utf8[i + static_cast<size_t>(k)]);
            if ((next & 0xC0) != 0x80) valid = false;
            point = (point << 6) | (next & 0x3F);
        }
        if (!valid) {
            out.push_back(U'\uFFFD');
            // Only the lead byte is skipped, so what follows is read on its own: C3 41 becomes
            // U+FFFD and then "A".
            ++i;
            continue;
        }
        out.push_back(point);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

}  // namespace engine
