#pragma once
// Colours held as three single-precision numbers: hue/saturation/lightness with a conversion
// from an RGB colour, and CIE L*a*b*. Scratch values of the soft-proof canvas.
#include <cstdint>

namespace zentyr::colour {

class HSLColor {
public:
    HSLColor() = default;
    HSLColor(float hue, float saturation, float lightness) { Assign(hue, saturation, lightness); }

    void Assign(float hue, float saturation, float lightness);
    // From 0xRRGGBB (higher bits ignored): H in degrees 0 ≤ H < 360, S and L in percent.
    void ConvertFromRGBColor(uint32_t rgb);

    static double fMax(const double& a, const double& b, const double& c);
    static double fMin(const double& a, const double& b, const double& c);

    float H = 0.0f;
    float S = 0.0f;
    float L = 0.0f;
};

class LabColor2 {
public:
    LabColor2() = default;
    LabColor2(float l, float a_, float b_) { Assign(l, a_, b_); }

    void Assign(float l, float a_, float b_)
    {
        L = l;
        a = a_;
        b = b_;
    }

    float L = 0.0f;
    float a = 0.0f;
    float b = 0.0f;
};

}  // namespace zentyr::colour
