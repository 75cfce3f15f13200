#pragma once
// The measurement controls as builder kinds: "Patch", "CBarDisplay" and "DoubleBufferCanvas".
// The patch hides the pointer through the program's cursor and takes its display's colour
// space from the program's source; either may be missing in a test.
namespace zentyr::ui {

namespace builder {
class KindRegistry;
}
class CursorControl;
class DisplayColorSpaceSource;

void registerMeasurementKinds(builder::KindRegistry& kinds, CursorControl* cursor,
                              DisplayColorSpaceSource* colorSpaces);

}  // namespace zentyr::ui
