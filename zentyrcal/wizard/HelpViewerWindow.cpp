/*
 * Describes a help window and its single viewer control in constexpr tables and builds the widget
 * from them. The tables declared under the window's name at namespace scope are the ones the
 * constructor hands to build, so a change to the layout reaches both. Edit menu items are passed
 * on to the viewer control.
 */
#include "zentyrcal/wizard/HelpViewerWindow.h"

#include "common/ui/HelpBrowser.h"
#include "common/ui/HelpViewer.h"
#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/TableCheck.h"
#include "common/ui/builder/WindowBuilder.h"

namespace zentyr::app {
namespace {

using namespace ui::builder;

constexpr WindowSpec kWindowSpec = window(280, 677)
                                       .framed(Frame::FloatingPalette)
                                       .titled(key("Vosk3_10_Strings.IDS_Help"))
                                       .sizable()
                                       .limits({64, 64}, {32000, 32000})
                                       .boxes(false, true, false, false)
                                       .shownAtCreation();
// The viewer covers the whole 280 x 677 of kWindowSpec and is anchored to all edges; a change to
// one size needs the same change in the other.
constexpr ControlSpec kControls[] = {
    control("HelpViewer", "HelpBrowser", {0, 0, 280, 677}).anchoredTo(kAllEdges),
};
const DeclareWindow kDeclared{declare("HelpViewerWindow", &kWindowSpec, {kControls})};

}  // namespace

HelpViewerWindow::HelpViewerWindow(const BuildContext& context, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("HelpViewerWindow"));
    m_controls = build(*this, context, kWindowSpec, {kControls});
}

// The last name must stay the one that kControls gives the control.
ZENTYR_CONTROL_OF(HelpViewerWindow, ui::HelpBrowser, HelpViewer)

bool HelpViewerWindow::handleMenuItem(const QString& item) const { return ui::viewerEditCommand(*HelpViewer(), item); }

}  // namespace zentyr::app
