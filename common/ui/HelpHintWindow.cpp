/*
 * Builds a top-level window with one text area from constant tables, then sets up the scrolling
 * and text format that the tables leave open.
 */
#include "common/ui/HelpHintWindow.h"

#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/TableCheck.h"
#include "common/ui/builder/WindowBuilder.h"

#include <QTextEdit>

namespace zentyr::ui {
namespace {

using namespace builder;

constexpr WindowSpec kWindowSpec = window(800, 200)
                                       .framed(Frame::FloatingPalette)
                                       .sizable()
                                       .limits({1, 1}, {32000, 32000})
                                       .boxes(true, true, false, false)
                                       .shownAtCreation();
constexpr ControlSpec kControls[] = {
    control("Log", kind::TextArea, {0, 0, 800, 200}).anchoredTo(kAllEdges),
};
// The declaration uses the same tables as the constructor's build, so a change to them reaches
// both.
const DeclareWindow kDeclared{declare("HelpHintWindow", &kWindowSpec, {kControls})};

}  // namespace

// Qt::Window keeps this a window of its own even with a parent, which still owns it.
HelpHintWindow::HelpHintWindow(const BuildContext& context, const QString& title, QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("HelpHintWindow"));
    m_controls = build(*this, context, kWindowSpec, {kControls});
    setWindowTitle(title);
    // Log() is used only after build has filled m_controls.
    Log()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Log()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Log()->setAcceptRichText(true);
}

ZENTYR_CONTROL_OF(HelpHintWindow, QTextEdit, Log)

}  // namespace zentyr::ui
