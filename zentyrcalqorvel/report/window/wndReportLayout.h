#pragma once
// The report window's tables: the frame, the 66 controls in creation order (three batches:
// 1-30, 31-60, 61-66) and the bindings of the builder's own events.
#include "common/ui/builder/ControlRecords.h"
#include "common/ui/builder/Events.h"
#include "common/ui/builder/WindowSpec.h"

#include <span>

namespace zentyr::qorvel {

class wndReport;

struct ReportWindowTables {
    static const ui::builder::WindowSpec& Layout();
    static std::span<const ui::builder::ControlSpec> _CreateControls0();
    static std::span<const ui::builder::ControlSpec> _CreateControls1();
    static std::span<const ui::builder::ControlSpec> _CreateControls2();
    static std::span<const ui::builder::Binding<wndReport>> bindings();
};

}  // namespace zentyr::qorvel
