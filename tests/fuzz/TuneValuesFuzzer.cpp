// Any bytes as the QV01 element of a display profile: the tuning values read or left as they
// were, never a crash; what is read is finite where it feeds the LUT, and writes out and reads
// back the same.
#include "zentyrcal/pagekit/TuneValuesTag.h"

#include <QByteArray>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

using namespace zentyr::pages;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // An exact-size copy, so that reads past the end are caught.
    std::vector<char> input(data, data + size);
    const QByteArray element = QByteArray::fromRawData(input.data(), static_cast<qsizetype>(input.size()));

    SliderPositions sliders{-1, -2, -3, -4};
    Adjustments adjustments{-1, -2, -3, -4, -5};
    if (!readTuneValues(element, sliders, adjustments)) {
        if (sliders != SliderPositions{-1, -2, -3, -4} || adjustments != Adjustments{-1, -2, -3, -4, -5})
            std::abort();  // a refused element changed the values
        return 0;
    }
    for (double a : adjustments) {
        if (!std::isfinite(a))
            std::abort();
    }
    SliderPositions sliders2{};
    Adjustments adjustments2{};
    if (!readTuneValues(tuneValuesElement(sliders, adjustments), sliders2, adjustments2) || sliders2 != sliders ||
        adjustments2 != adjustments)
        std::abort();
    return 0;
}
