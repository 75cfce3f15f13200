/*
 * Builds an empty white window. The constructor runs Layout, which sets the palette, applies the
 * constant settings and shows the window if those settings ask for it, and then calls
 * CreateControls, which has an empty body.
 */
#include "zentyrcal/app/mirelMainWindow.h"

#include "common/ui/builder/TableCheck.h"
#include "common/ui/builder/WindowBuilder.h"

namespace zentyr::app {
namespace {

using namespace ui::builder;

// The white is stored with its flag off: the window's own background colour is not in use.
constexpr Colour kStoredWhite{0xFFFFFF, false};

constexpr WindowSpec kWindowSpec = window(600, 400)
                                       .limits({64, 64}, {32000, 32000})
                                       .framed(Frame::Document)
                                       .titled(literal("Untitled"))
                                       .boxes(true, true, true, false)
                                       .sizable()
                                       .placed(Placement::Default)
                                       .shownAtCreation()
                                       .backIn(kStoredWhite);
const DeclareWindow kDeclared{declare("mirelMainWindow", &kWindowSpec, {})};

}  // namespace

const WindowSpec& mirelMainWindow::windowSpec() { return kWindowSpec; }

mirelMainWindow::mirelMainWindow(const BuildContext& context, QWidget* parent) : QWidget(parent)
{
    Layout(context);
    CreateControls();
}

void mirelMainWindow::Layout(const BuildContext& context)
{
    QPalette white = palette();
    // This palette role supplies the white, since the settings carry their white with the flag
    // off. The palette is changed as a copy and set back, which leaves its other roles as they
    // were.
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    applyWindow(*this, kWindowSpec, context);
    if (kWindowSpec.visibleAtCreation)
        show();
}

}  // namespace zentyr::app
