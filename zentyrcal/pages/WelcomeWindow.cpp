/*
 * The constructor does all the work: it builds the controls from the tables, makes the window
 * delete itself on closing and loads the page file into the viewer. The accessors look the
 * controls up by name, so they can be used only after buildFrom() has run.
 */
#include "zentyrcal/pages/WelcomeWindow.h"

#include "common/ui/builder/TableCheck.h"
#include "common/ui/builder/WindowBuilder.h"

#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>

namespace zentyr::pages {
namespace {

using namespace ui::builder;

constexpr WindowSpec kWindowSpec = window(640, 480)
                                       .framed(Frame::Document)
                                       .boxes(true, false, false, false)
                                       .placed(Placement::MainScreenCentre)
                                       .backIn(ui::kDialogBackColour);
// The viewer ends at 430 and the button spans 444 to 466, which leaves 14 units above and below it
// within the height of 480.
constexpr ControlSpec kControls[] = {
    control("m_Page", kind::HTMLViewer, {0, 0, 640, 430}),
    control("PB_OK", kind::PushButton, {532, 444, 88, 22})
        .withText(key("DialogStrings.IDS_OK"))
        .defaultButton()
        .cancelButton(),
};
constexpr Binding<WelcomeWindow> kBindings[] = {on("PB_OK", Event::Action, &WelcomeWindow::PB_OK_Action)};
const DeclareWindow kDeclared{declare("WelcomeWindow", &kWindowSpec, {kControls}, kBindings)};

}  // namespace

WelcomeWindow::WelcomeWindow(const ui::DialogContext& context, const QString& pageFile, QWidget* parent)
    : HackWindow(context, parent)
{
    buildFrom(*this, kWindowSpec, {kControls}, kBindings);
    // The window must be created with new, and a pointer to it must not be used after closing.
    setAttribute(Qt::WA_DeleteOnClose);
    // Links inside the page stay in the viewer; it never opens anything outside.
    m_Page()->setOpenExternalLinks(false);
    // The file path becomes a file URL, against which the viewer resolves relative links and
    // images in the page.
    m_Page()->setSource(QUrl::fromLocalFile(pageFile));
}

QTextBrowser* WelcomeWindow::m_Page() const { return m_controls.get<QTextBrowser>(u"m_Page"); }
QPushButton* WelcomeWindow::PB_OK() const { return m_controls.get<QPushButton>(u"PB_OK"); }

}  // namespace zentyr::pages
