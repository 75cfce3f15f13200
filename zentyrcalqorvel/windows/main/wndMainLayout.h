#pragma once
// The main window's tables: the frame, the 103 controls in creation order (four batches:
// 1-30, 31-60, 61-90, 91-103) and the bindings of its control events and keys.
#include "common/ui/builder/ControlRecords.h"
#include "common/ui/builder/Events.h"
#include "common/ui/builder/WindowSpec.h"

#include <span>

namespace zentyr::qorvel {

class wndMain;

struct MainWindowTables {
    static const ui::builder::WindowSpec& Layout();
    static std::span<const ui::builder::ControlSpec> _CreateControls0();
    static std::span<const ui::builder::ControlSpec> _CreateControls1();
    static std::span<const ui::builder::ControlSpec> _CreateControls2();
    static std::span<const ui::builder::ControlSpec> _CreateControls3();
    static std::span<const ui::builder::Binding<wndMain>> bindings();
};

}  // namespace zentyr::qorvel
