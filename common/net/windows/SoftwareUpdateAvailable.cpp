/*
 * Stacks two offer panes in one modal window and shrinks it to the offers and reasons that exist.
 * ShowModal does the layout first, then loads the reason texts, runs the window and copies each
 * pane's rVal out to the caller. The returned pointers belong to the panes, so they are valid only
 * while this window lives.
 */
#include "common/net/windows/SoftwareUpdateAvailable.h"

#include "common/base/Utils.h"
#include "common/ui/StyledStaticText.h"
#include "common/ui/TextPromptWindow.h"
#include "common/ui/builder/Canvas.h"
#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/DialogKeys.h"
#include "common/ui/builder/TableCheck.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTextCursor>

namespace zentyr::net {
namespace {

using namespace ui::builder;

constexpr WindowSpec kWindowSpec =
    window(660, 660).framed(Frame::MovableModal).boxes(false, false, false, false).placed(Placement::MainScreenCentre);
// Both panes are controls of a custom kind, which registerUpdateWindowKinds adds to the registry;
// that has to happen before this window is built.
constexpr ControlSpec kControls[] = {
    control("FreeUpdate", SoftwareUpdateUpgrade::kKind, {0, 0, 660, 330}).seeThrough().tab(0),
    control("PaidUpgrade", SoftwareUpdateUpgrade::kKind, {0, 330, 660, 330}).seeThrough().tab(1),
};
constexpr Binding<SoftwareUpdateAvailable> kBindings[] = {
    on(kWindow, Event::KeyDown, &SoftwareUpdateAvailable::Event_KeyDown),
};
const DeclareWindow kDeclared{declare("SoftwareUpdateAvailable", &kWindowSpec, {kControls}, kBindings)};

// Step 1 for one pane: without reason text the box goes and the pane loses its height.
void dropEmptyReason(SoftwareUpdateUpgrade& pane, const QString& info)
{
    if (!info.isEmpty())
        return;
    pane.mInfo()->hide();
    // With the box 148 high, a pane of 330 becomes 182. The cut is made on every call, so a second
    // ShowModal on the same window would shrink the pane again.
    pane.resize(pane.width(), pane.height() - pane.mInfo()->height());
}

void fillReason(SoftwareUpdateUpgrade& pane, const QString& info)
{
    ui::StyledStaticText& box = *pane.mInfo();
    box.setText(info);                   // plain text: markup in a downloaded reason is shown as typed
    box.moveCursor(QTextCursor::Start);  // else the view follows the insertion point to the end
    box.verticalScrollBar()->setValue(0);
}

}  // namespace

SoftwareUpdateAvailable::SoftwareUpdateAvailable(const ui::DialogContext& context, QWidget* parent)
    : HackWindow(context, parent)
{
    buildFrom(*this, kWindowSpec, {kControls}, kBindings);
}

ZENTYR_CONTROL_OF(SoftwareUpdateAvailable, SoftwareUpdateUpgrade, FreeUpdate)
ZENTYR_CONTROL_OF(SoftwareUpdateAvailable, SoftwareUpdateUpgrade, PaidUpgrade)

void SoftwareUpdateAvailable::ShowModal(bool showUpdate, const QString& updateInfo, QPushButton*& updateButton,
                                        bool showUpgrade, const QString& upgradeInfo, QPushButton*& upgradeButton)
{
    SoftwareUpdateUpgrade& free = *FreeUpdate();
    SoftwareUpdateUpgrade& paid = *PaidUpgrade();
    dropEmptyReason(free, updateInfo);
    dropEmptyReason(paid, upgradeInfo);
    // Summed after the reason boxes are dropped, so the subtractions below use the reduced
    // heights. With no update reason the sum is 182 + 330 = 512; if the update is not offered
    // either, 512 - 182 leaves 330 for the upgrade pane.
    int height = free.height() + paid.height();
    if (!showUpdate) {
        free.hide();
        // The line runs along the pane's top edge and divides it from the pane above, so it goes
        // when nothing is above.
        paid.mLine()->hide();
        height -= free.height();
    }
    if (!showUpgrade) {
        paid.hide();
        height -= paid.height();
    }
    if (showUpgrade)
        paid.move(paid.x(), showUpdate ? free.height() : 0);
    setFixedSize(width(), height);
    // Centred again after the resize, because size() has to be the final one.
    move(ui::centredTopLeft(QGuiApplication::primaryScreen()->availableGeometry(), size()));
    free.mLine()->hide();
    fillReason(free, updateInfo);
    fillReason(paid, upgradeInfo);
    exec();  // a pane button hides the window, which ends the modal run
    // One press ends the run and sets rVal in its own pane only; the other pane's rVal keeps its
    // earlier value.
    updateButton = free.rVal;
    upgradeButton = paid.rVal;
}

bool SoftwareUpdateAvailable::Event_KeyDown(int, const QString& key) { return ProcessKeyDown(this, key); }

void SoftwareUpdateAvailable::onOpen()
{
    setWindowTitle(base::Utils::GetApplicationName(false) + QLatin1Char(' ') + base::Utils::GetApplicationVersion());
}

}  // namespace zentyr::net
