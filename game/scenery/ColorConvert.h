#pragma once

#include "engine/math/Color.h"

namespace game {

/// The toolkit's own RGB ↔ HSV conversion; hue, saturation and value run from 0 to 1, hue being a
/// fraction of a turn (0 red, 1/3 green, 2/3 blue). Every palette colour goes through it, so seeded
/// palettes come out the same on every build.
class ColorConvert {
public:
    /// RGB with alpha 1. A hue of exactly 1, or just below 0, wraps round; hues below −1/6, from
    /// 7/6 up, or not finite give black.
    static engine::Color HSVToRGB(float H, float S, float V);
    /// Alpha is ignored. Ties between channels go to red before green and green before blue.
    static void RGBToHSV(engine::Color rgbColor, float& H, float& S, float& V);

private:
    static void RGBToHSVHelper(float offset, float dominantcolor, float colorone, float colortwo, float& H,
                               float& S, float& V);
};

}  // namespace game
