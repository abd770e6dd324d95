#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A font baked by stb_truetype into a signed-distance atlas (one byte a texel, 128 on the
/// outline), so one texture draws crisp text at every size, with outlines and shadows. Pure: the
/// renderer uploads the atlas.
class Font {
public:
    struct Glyph {
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  ///< atlas coordinates, 0 to 1
        float left = 0, top = 0;               ///< offset of the bitmap from the pen, baked pixels, y down
        float width = 0, height = 0;           ///< bitmap size, baked pixels
        float advance = 0;                     ///< baked pixels
    };
    /// One line of laid-out text: where each glyph's bitmap goes, in pixels from the line's pen
    /// start on the baseline.
    struct Line {
        std::u32string text;
        float width = 0;
    };

    /// The first DejaVu Sans (bold preferred, for a game's labels) found in the usual font folders,
    /// or in the folder named by TOYBOX_FONT_DIR; an empty path when there is none, and `searched`
    /// lists where it looked.
    static std::filesystem::path FindDefault(std::string& searched);
    /// Reads and bakes `file`; null with `error` set when it cannot.
    static std::unique_ptr<Font> Load(const std::filesystem::path& file, std::string& error);

    const Glyph* Find(char32_t codepoint) const;
    /// Baked pixels between `a` and `b` beyond their advance.
    float Kerning(char32_t a, char32_t b) const;
    /// The size glyphs were baked at, in pixels from ascent to descent.
    float BakedSize() const { return bakedSize; }
    float Ascent() const { return ascent; }    ///< baked pixels above the baseline
    float Descent() const { return descent; }  ///< baked pixels below it (positive)
    /// How many baked pixels the distance field spans on each side of the outline.
    float Spread() const { return spread; }
    int AtlasSize() const { return atlasSize; }
    const std::vector<uint8_t>& Atlas() const { return atlas; }

    /// Width of `text` at `pixelSize`.
    float Measure(std::u32string_view text, float pixelSize) const;
    /// `text` broken into lines at its newlines and, where a line is wider than `maxWidth`
    /// (pixels, at `pixelSize`), between words; a single word too wide stays whole.
    std::vector<Line> Wrap(std::u32string_view text, float pixelSize, float maxWidth) const;

    /// Text set to fit a box: its lines and the size they are drawn at.
    struct Fitted {
        std::vector<Line> lines;
        float pixelSize = 0;
    };
    /// `text` wrapped to `box` (pixels) at `pixelSize`, shrunk (down to half) rather than spill
    /// out of it: the size a label is drawn at.
    Fitted Fit(std::u32string_view text, float pixelSize, float boxWidth, float boxHeight) const;
    /// Pixels from one line's top to the next one's at `pixelSize`.
    float LineHeight(float pixelSize) const { return (ascent + descent) / bakedSize * 1.08f * pixelSize; }

    /// UTF-8 to code points; malformed bytes become U+FFFD.
    static std::u32string Decode(std::string_view utf8);

    /// A glyph's distance field as made, before it is packed into the atlas (freed by packing).
    struct MadeGlyph {
        char32_t point = 0;
        Glyph glyph;
        unsigned char* sdf = nullptr;
        int w = 0, h = 0, x = 0, y = 0;
    };

private:
    Font() = default;
    /// Packs the made glyphs into the atlas, shelf by shelf, and keeps where each landed.
    void Pack(std::vector<MadeGlyph>& made);
    struct Impl;
    std::shared_ptr<Impl> impl;  // the font file and stb's reader of it
    std::map<char32_t, Glyph> glyphs;
    std::vector<uint8_t> atlas;
    int atlasSize = 1024;
    float bakedSize = 56;
    float ascent = 0, descent = 0, spread = 8;
    float scale = 1;  // font units to baked pixels
};

}  // namespace engine
