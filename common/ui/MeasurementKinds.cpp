/*
 * Registers factories for three controls under the kind names that control tables use, each
 * creating a new object under the parent it is given.
 */
#include "common/ui/MeasurementKinds.h"

#include "common/ui/CBarDisplay.h"
#include "common/ui/Patch.h"
#include "common/ui/builder/KindRegistry.h"

namespace zentyr::ui {

void registerMeasurementKinds(builder::KindRegistry& kinds, CursorControl* cursor, DisplayColorSpaceSource* colorSpaces)
{
    using builder::BuildContext;
    using builder::ControlSpec;
    // Only the pointers are captured, so the objects behind them, where given, must live as long
    // as this factory may be called.
    kinds.add("Patch", [cursor, colorSpaces](QWidget* parent, const ControlSpec&, const BuildContext&) -> QObject* {
        return new Patch(cursor, colorSpaces, parent);
    });
    kinds.add("CBarDisplay", [](QWidget* parent, const ControlSpec&, const BuildContext&) -> QObject* {
        return new CBarDisplay(parent);
    });
    kinds.add("DoubleBufferCanvas", [](QWidget* parent, const ControlSpec&, const BuildContext&) -> QObject* {
        return new DoubleBufferCanvas(parent);
    });
}

}  // namespace zentyr::ui
