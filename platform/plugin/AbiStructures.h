#pragma once
// The structures that cross the plug-in interface by value or as runs of records, laid out as
// the registered structure says. Host and libraries use these records, never look-alikes.
#include "platform/plugin/PluginAbi.h"

#include <cstddef>
#include <type_traits>

namespace zentyr::plugin {

// The registered structure XYZColor: "X As Double", "Y As Double", "Z As Double".
struct XYZColor {
    double X = 0.0;
    double Y = 0.0;
    double Z = 0.0;
};
static_assert(sizeof(XYZColor) == 24 && alignof(XYZColor) == alignof(double));
static_assert(offsetof(XYZColor, Y) == 8 && offsetof(XYZColor, Z) == 16);
static_assert(std::is_standard_layout_v<XYZColor> && std::is_trivially_copyable_v<XYZColor>);

// The definition a library registers XYZColor with.
inline const ZPStructureDefinition& xyzColorStructure()
{
    static const char* const fields[] = {"X As Double", "Y As Double", "Z As Double"};
    static const ZPStructureDefinition structure = {"XYZColor", fields, 3, sizeof(XYZColor)};
    return structure;
}

}  // namespace zentyr::plugin
