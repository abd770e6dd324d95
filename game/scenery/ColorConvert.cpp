#include "game/scenery/ColorConvert.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Vec.h"

namespace game {

using engine::Color;

Color ColorConvert::HSVToRGB(float H, float S, float V) {
    if (S == 0) return {V, V, V, 1};  // greys keep their value unclamped
    if (V == 0) return {0, 0, 0, 1};
    float h = 6 * H;
    // Outside the seven sextants (NaN included) there is no table entry: black. Testing first also
    // keeps the integer conversion below defined for huge or infinite hues.
    if (!(h >= -1 && h < 7)) return {0, 0, 0, 1};
    int i = static_cast<int>(std::floor(h));
    float f = h - static_cast<float>(i);
    float p = V * (1 - S);
    float q = V * (1 - S * f);
    float t = V * (1 - S * (1 - f));
    float r = 0, g = 0, b = 0;
    switch (i) {
        case 6:  // a hue of exactly 1 wraps to red
        case 0:
            r = V, g = t, b = p;
            break;
        case 1:
            r = q, g = V, b = p;
            break;
        case 2:
            r = p, g = V, b = t;
            break;
        case 3:
            r = p, g = q, b = V;
            break;
        case 4:
            r = t, g = p, b = V;
            break;
        case -1:  // just below 0 wraps to magenta-red
        case 5:
            r = V, g = p, b = q;
            break;
    }
    return {engine::Clamp01(r), engine::Clamp01(g), engine::Clamp01(b), 1};
}

void ColorConvert::RGBToHSV(Color rgbColor, float& H, float& S, float& V) {
    float r = rgbColor.r, g = rgbColor.g, b = rgbColor.b;
    if (b > r && b > g)
        RGBToHSVHelper(4, b, r, g, H, S, V);
    else if (g > r)
        RGBToHSVHelper(2, g, b, r, H, S, V);
    else
        RGBToHSVHelper(0, r, g, b, H, S, V);
}

void ColorConvert::RGBToHSVHelper(float offset, float dominantcolor, float colorone, float colortwo, float& H,
                                  float& S, float& V) {
    V = dominantcolor;
    if (V == 0) {
        S = 0;
        H = 0;
        return;
    }
    float smallest = std::min(colorone, colortwo);
    float spread = dominantcolor - smallest;
    float x = 0;
    if (spread != 0) {
        S = spread / dominantcolor;
        x = (colorone - colortwo) / spread;
    } else {
        S = 0;
        x = colorone - colortwo;
    }
    H = (x + offset) / 6;
    if (H < 0) H += 1;
}

}  // namespace game
