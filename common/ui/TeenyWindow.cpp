/*
 * Describes a 10 x 10 window with no controls of its own, which flashTeenyWindow shows and closes
 * within one call.
 */
#include "common/ui/TeenyWindow.h"

#include "common/ui/builder/TableCheck.h"

namespace zentyr::ui {
namespace {

using namespace builder;

constexpr WindowSpec kWindowSpec = window(10, 10)
                                       .limits({10, 10}, {32000, 32000})
                                       .framed(Frame::PlainBox)
                                       .titled(literal("Untitled"))
                                       .shownAtCreation();
const DeclareWindow kDeclared{declare("TeenyWindow", &kWindowSpec, {})};

}  // namespace

TeenyWindow::TeenyWindow(const DialogContext& context, QWidget* parent) : HackWindow(context, parent)
{
    buildFrom(*this, kWindowSpec, {});
}

void flashTeenyWindow(const DialogContext& context)
{
    // On the stack, so it must not get Qt::WA_DeleteOnClose: close would then delete an object the
    // scope destroys as well.
    TeenyWindow window(context);
    window.show();
    window.close();
}

}  // namespace zentyr::ui
