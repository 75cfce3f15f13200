// The device preview's tools and keys: the hand and magnifier, the magnifier's two cursors, the
// temporary hand of Space or Ctrl and the zoom-out of Shift (polled by ShiftTimer, which runs
// only while the magnifier is selected), the single-key commands, the pointer and the wheel over
// the canvas, and the magnifier's grid.
#include "common/ui/DialogService.h"
#include "common/ui/VektToolButton.h"
#include "common/ui/builder/PopupMenu.h"
#include "platform/system/Cursors.h"
#include "zentyrcal/pagekit/ShiftKeyTimer.h"
#include "zentyrcal/proof/SoftProofCanvas.h"
#include "zentyrcal/proof/SoftProofDialog.h"

#include <QAbstractButton>

namespace zentyr::proof {
namespace {

constexpr char kUnknownToolButton[] = "Unknown tool button name...!";
// Event_KeyDown receives the arrows as one-character strings holding these codes, so it tests the
// length as well as the character.
constexpr char16_t kUpArrow = 30;
constexpr char16_t kDownArrow = 31;

// Both bounds of each axis inclusive, in window coordinates.
bool onCanvas(const QWidget& canvas, int64_t x, int64_t y)
{
    // QRect's x plus width is one past the last column, and it still counts as inside: a canvas at
    // x 10 with width 100 accepts 10 to 110. The sums are made in 64 bits so they cannot overflow
    // int.
    const QRect r = canvas.geometry();
    return r.x() <= x && x <= int64_t{r.x()} + r.width() && r.y() <= y && y <= int64_t{r.y()} + r.height();
}

}  // namespace

// The temporary hand overrides the selected tool without touching fIsHandTool or fIsMagnifierTool,
// so clearing fTempSwitchToHand is enough to bring the magnifier back.
bool SoftProofDialog::isHandTool() { return fIsHandTool || fTempSwitchToHand; }
bool SoftProofDialog::IsMagnifierTool() { return fIsMagnifierTool && !fTempSwitchToHand; }
// Mode 0 zooms in and 1 zooms out; SetMagnifyCursor sets the mode together with the window's
// cursor.
bool SoftProofDialog::IsMagnifyLarge() { return fMagnifyMode == 0; }
bool SoftProofDialog::IsMagnifySmall() { return fMagnifyMode == 1; }

// Selects the tool by the button's object name, so renaming either button in the layout sends its
// click to the alert branch.
void SoftProofDialog::UpdateToolCluster(QAbstractButton& button)
{
    ShiftKeyTimer* timer = ShiftTimer();
    timer->stop();
    const QString name = button.objectName();
    if (name == QLatin1String("HandButton")) {
        HandButton()->DoSelect(true);
        MagnifierButton()->DoUnselect(true);
        system::setCursor(*this, system::CursorShape::OpenHand);
        fIsMagnifierTool = false;
        fIsHandTool = true;
    } else if (name == QLatin1String("MagnifierButton")) {
        HandButton()->DoUnselect(true);
        MagnifierButton()->DoSelect(true);
        if (fAllowShiftTimers)
            timer->start();
        SetMagnifyCursor(true);
        fIsHandTool = false;
        fIsMagnifierTool = true;
    } else if (ui::DialogService* dialogs = services().dialogs) {
        ui::AlertRequest request;
        request.message = QString::fromLatin1(kUnknownToolButton);
        dialogs->alert(request);
    }
    // Decides the poll from the flags as they now stand. A button with an unknown name changed
    // neither flag, so a magnifier already selected gets back the timer stopped at the top.
    if (fIsMagnifierTool && fAllowShiftTimers)
        timer->start();
    else
        timer->stop();
}

// Covers the window's cursor and the mode only; the canvas has its own SetMagnifyCursor, which the
// Shift handlers call as well.
void SoftProofDialog::SetMagnifyCursor(bool zoomIn)
{
    system::setCursor(*this, zoomIn ? system::CursorShape::MagnifyLarger : system::CursorShape::MagnifySmaller);
    fMagnifyMode = zoomIn ? 0 : 1;
}

void SoftProofDialog::MagnifierButton_Action() { UpdateToolCluster(*MagnifierButton()); }
void SoftProofDialog::HandButton_Action() { UpdateToolCluster(*HandButton()); }

// Returns true when the key ran a command and false when it is left unhandled. Letters match in
// either case.
bool SoftProofDialog::Event_KeyDown(const QString& key)
{
    const auto is = [&key](const char* text) { return key.compare(QLatin1String(text), Qt::CaseInsensitive) == 0; };
    SoftProofCanvas* canvas = OurSoftProofCanvas();
    if (is("a"))
        return false;
    if (is("d")) {
        fShowDisplayProfileName = !fShowDisplayProfileName;
        DoUpdateTitle();
    } else if (is("j")) {
        canvas->MoveWindow(1, 0, true);
    } else if (is("l")) {
        canvas->MoveWindow(-1, 0, true);
    } else if (is("i")) {
        canvas->MoveWindow(0, 1, true);
    } else if (is("k")) {
        canvas->MoveWindow(0, -1, true);
    } else if (is("+") || is("=")) {
        canvas->ScaleWindow(1);
    } else if (is("-") || is("_")) {
        canvas->ScaleWindow(-1);
    } else if (is("r")) {
        canvas->ResetWindow();
    } else if (is("f")) {
        DoFullScreen();
    } else if (key.size() == 1 && key.at(0) == kUpArrow) {
        SelectNextItem();  // the up arrow takes the row below
    } else if (key.size() == 1 && key.at(0) == kDownArrow) {
        SelectPreviousItem();
    } else {
        return false;
    }
    return true;
}

void SoftProofDialog::Event_MouseMove(int64_t x, int64_t y)
{
    SoftProofCanvas* canvas = OurSoftProofCanvas();
    if (onCanvas(*canvas, x, y))
        canvas->SetDragOverall();
    else
        system::setCursor(*this, system::CursorShape::StandardPointer);
}

bool SoftProofDialog::Event_MouseWheel(int64_t x, int64_t y, int64_t, int64_t deltaY)
{
    SoftProofCanvas* canvas = OurSoftProofCanvas();
    // A purely horizontal wheel movement, or one outside the canvas, is reported as unhandled.
    if (deltaY == 0 || !onCanvas(*canvas, x, y))
        return false;
    // The sign is turned round: a deltaY of 3 calls ScaleWindow(-3), the direction of the minus
    // key.
    canvas->ScaleWindow(truncated(static_cast<double>(deltaY) * -1.0));
    return true;
}

void SoftProofDialog::ShiftTimer_KeyDown()
{
    // Also false during the temporary hand, so Shift does not replace the hand's cursor.
    if (!IsMagnifierTool())
        return;
    SetMagnifyCursor(false);
    OurSoftProofCanvas()->SetMagnifyCursor(false);
}

void SoftProofDialog::ShiftTimer_KeyUp()
{
    // A Shift released during the temporary hand is skipped here; ShiftTimer_KeyTempHandToolUp
    // sets zoom-in when the hand ends.
    if (!IsMagnifierTool())
        return;
    SetMagnifyCursor(true);
    OurSoftProofCanvas()->SetMagnifyCursor(true);
}

void SoftProofDialog::ShiftTimer_KeyTempHandToolDown()
{
    SoftProofCanvas* canvas = OurSoftProofCanvas();
    // The temporary hand starts only with the cursor on the canvas. A repeated call while it is on
    // stops here, since IsMagnifierTool is then false.
    if (!IsMagnifierTool() || !canvas->HasCursor())
        return;
    // Set before the canvas call, so isHandTool already answers true during it.
    fTempSwitchToHand = true;
    canvas->SetDragOverall();
}

void SoftProofDialog::ShiftTimer_KeyTempHandToolUp()
{
    // Tests the flag alone, not the cursor's place, so the hand also ends when the pointer has
    // left the canvas meanwhile.
    if (!fTempSwitchToHand)
        return;
    fTempSwitchToHand = false;
    // Returns to zoom-in even if the mode was zoom-out when the hand began.
    SetMagnifyCursor(true);
    OurSoftProofCanvas()->SetMagnifyCursor(true);
}

// Only stores the row; no repaint is requested here.
void SoftProofDialog::SampleSizePopup_Change() { fSampleSizeIndex = SampleSizePopup()->ListIndex(); }

}  // namespace zentyr::proof
