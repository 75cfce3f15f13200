#pragma once
// The user's display tuning as the private text-type tag QV01 of a display profile:
//   0 "text" | 4 reserved 0 | 8 XML text (ASCII) | 8 + n one NUL       (size 8 + n + 1)
// The XML is one root "ZentyrTune" holding the four slider positions and the five adjustments
// as elements named by the two lists below, in their order, numbers in the C locale:
//   <ZentyrTune><Bright>100</Bright><Gamma>50</Gamma>...<BlueAdjust>1</BlueAdjust></ZentyrTune>
// Its presence marks a tuned profile.
#include "common/store/device/ICCSupport.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

namespace zentyr::pages {

// By slider: 0 brightness (50..100), 1 gamma, 2 white point x (blue to red), 3 white point y
// (purple to green), each 0..100.
using SliderPositions = std::array<int64_t, 4>;
// By adjustment: 0 brightness factor, 1 gamma offset, 2 red, 3 green, 4 blue gain.
using Adjustments = std::array<double, 5>;

inline constexpr SliderPositions kNeutralSliderPositions{100, 50, 50, 50};
inline constexpr Adjustments kNeutralAdjustments{1.0, 0.0, 1.0, 1.0, 1.0};

inline constexpr std::array<const char*, 4> kSliderNames{"Bright", "Gamma", "Red", "Green"};
inline constexpr std::array<const char*, 5> kAdjustmentNames{"BrightnessAdjust", "GammaAdjust", "RedAdjust",
                                                             "GreenAdjust", "BlueAdjust"};

inline constexpr store::OSType kTuneValuesTag = store::tagSignature("QV01");
inline constexpr store::OSType kTextType = store::tagSignature("text");
// Longer XML than any tuning needs is not read.
inline constexpr qsizetype kMaxTuneValuesText = 64 * 1024;
inline constexpr int kMaxTuneValuesDepth = 32;

// The whole element, head included, big-endian on every host.
QByteArray tuneValuesElement(const SliderPositions& sliders, const Adjustments& adjustments);
// The XML document alone: the element's bytes from offset 8 up to its first NUL (or its end);
// empty for an element shorter than its head.
QByteArray tuneValuesText(const QByteArray& element);

// Fills both arrays from the element; false, and both left as they were, when the element is
// shorter than its head or its text is not a plain XML document (a DTD, an entity reference,
// nesting deeper than kMaxTuneValuesDepth or text longer than kMaxTuneValuesText are refused).
// A missing element, and a number past the double range, gives that value's neutral text.
bool readTuneValues(const QByteArray& element, SliderPositions& sliders, Adjustments& adjustments);

}  // namespace zentyr::pages
