#include "common/ui/CrossHair.h"

#include "common/ui/builder/TableCheck.h"

namespace zentyr::ui {

namespace {
using namespace builder;

// The cyan of the layout is never seen: the base paints the dialog colour over it.
constexpr WindowSpec kCrossHairWindow = window(300, 300).framed(Frame::PlainBox).backIn(0x00FFFF);

const DeclareWindow kDeclared{declare("CrossHair", &kCrossHairWindow, {})};
}  // namespace

CrossHair::CrossHair(const DialogContext& context, QWidget* parent) : HackWindow(context, parent)
{
    buildFrom(*this, kCrossHairWindow, {});
    // A tool tip's window type: above the others and never activated, by any window manager
    // or none (a plain tool window is still activated where no manager honours the hint).
    setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    // The user sets the size; the layout's minimum of 64 x 64 never applies.
    setMinimumSize(0, 0);
    setMaximumSize(kCrossHairWindow.maximumSize.width, kCrossHairWindow.maximumSize.height);
}

}  // namespace zentyr::ui
