/*
 * Runs a measurement as a modal window whose repeating timer asks a task for one step after
 * another. FinishCreateSelf must come first, since it binds the task and keeps its refusal;
 * DoModal then waits until the window hides and returns mMsg. Ticks arrive through OnTimer and
 * runStep, and their outcome goes to EndDialog. Cancel, Finish and closes from outside meet in
 * CancelOrFinish. Steps may pump events, so ticks, clicks and closes can arrive while one runs;
 * sAllowDispatch, m_isCanceling, m_ended, m_closingItself and m_stepsRunning keep these nested
 * calls apart.
 */
#include "zentyrcal/engine/CoreSampleDialog.h"

#include "common/texts/ActivationStrings.h"
#include "common/ui/CrossHair.h"
#include "common/ui/Cursor.h"
#include "common/ui/MeasuringLayout.h"
#include "common/ui/Patch.h"
#include "common/ui/WindowPlacement.h"
#include "platform/display/ScreenPixels.h"
#include "common/ui/builder/DialogKeys.h"
#include "common/ui/builder/WindowBuilder.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace zentyr::engine {
namespace {

using namespace ui::builder;

// mType picks what the patch draws: 0 its colour, 1 a picture, 2 the text in mMessage. The setters
// below switch it, and PatchOnScreen reads it back.
constexpr Property kPatchLayout[] = {{"mRed", 0}, {"mGrn", 0}, {"mBlu", 0}, {"mType", 0}, {"mMessage", ""}};
constexpr ControlSpec kControls[] = {
    control("Patch1", "Patch", {0, 0, 800, 600}).with(kPatchLayout).anchoredTo(kAllEdges),
};

constexpr auto kTimerPeriod = std::chrono::milliseconds(300);
// Ends a run whose step threw something other than StepError, which brings a code of its own.
constexpr int64_t kUnexpectedExceptionCode = 9000;
[[noreturn]] void raiseControlFault(ControlFault fault, QStringView)
{
    if (fault == ControlFault::Missing)
        throw NilObjectError("the measurement window lacks a control of its table");
    throw IllegalCastError("a control of the measurement window is not of its class");
}

}  // namespace

bool CoreSampleDialog::sAllowDispatch = true;

std::span<const ControlSpec> CoreSampleDialog::baseControls() { return kControls; }

// The repaint callback tests mPatch because the patch is bound later, by bindPatch, once a
// subclass has built its controls.
CoreSampleDialog::CoreSampleDialog(const ui::DialogContext& ui, EngineContext engine, QWidget* parent)
    : HackWindow(ui, parent), m_engine(std::move(engine)), m_showing(*this, [this] {
          if (mPatch)
              mPatch->repaint();
      })
{
    if (IMenuBar* bar = m_engine.menuBar; bar && bar->present() && bar->visible()) {
        bar->setVisible(false);
        // Remembered just for a bar this window hid, so the destructor leaves alone one that was
        // hidden beforehand.
        m_hidMenuBar = true;
    }
    setAttribute(Qt::WA_DeleteOnClose, false);
}

CoreSampleDialog::~CoreSampleDialog()
{
    // The timer's callback holds this window's pointer, so it has to be cancelled before the
    // members go.
    StopRepeating();
    CrossHairs(0);
    // Destroyed without closing: the menu bar must not stay hidden.
    if (IMenuBar* bar = m_engine.menuBar; m_hidMenuBar && bar && bar->present() && !bar->visible())
        bar->setVisible(true);
}

ControlLookup CoreSampleDialog::controlLookup(const ControlTable& table) const
{
    return ControlLookup(table, raiseControlFault);
}

void CoreSampleDialog::bindPatch()
{
    mPatch = findChild<ui::Patch*>(QStringLiteral("Patch1"));
    if (mPatch)
        mPatch->setAttribute(Qt::WA_OpaquePaintEvent);
}

int64_t CoreSampleDialog::FinishCreateSelf(int64_t listId)
{
    if (m_context.placement)
        m_context.placement->PositionWindowOnThisDevice(this, m_engine.currentDisplay(), 1);
    if (!mSampler)
        throw NilObjectError("the measurement window has no task");
    const int64_t refused = mSampler->FinishCreateSelf(this, listId);
    if (mPatch)
        mPatch->setAttribute(Qt::WA_OpaquePaintEvent);
    // Kept for DoModal, which returns this code without showing the window when it is not 0.
    m_refused = refused;
    return refused;
}

int64_t CoreSampleDialog::DoModal()
{
    if (m_refused != 0)
        return m_refused;  // the task refused its list: the run never starts
    if (m_ended)
        return mMsg;  // ended before it was shown (a first step that failed): no window to wait for
    // Cleared after the two early returns, because a run that ended beforehand already has its
    // code in mMsg.
    mMsg = 0;
    setModal(true);
    // Returns once the window hides. After a completed run that is when Finish is pressed:
    // EndDialog(1) stored 1 and left the window open, and OnCompleted closes it without touching
    // mMsg, so 1 comes back.
    exec();
    return mMsg;
}

void CoreSampleDialog::showMainWindow()
{
    if (m_engine.mainWindow)
        m_engine.mainWindow->show();
    if (m_engine.app)
        m_engine.app->ShowNetBookWindow();
}

void CoreSampleDialog::EndDialog(int64_t code)
{
    mMsg = code;
    if (code == 1)
        return;  // the completed state stays open
    // Set before Close so that closeEvent sees an ended run and does not start a cancel, and so
    // that a pending wait for the patch gives up.
    m_ended = true;
    Close();
    showMainWindow();
}

void CoreSampleDialog::Close()
{
    if (isVisible()) {
        // The run's own close (its end, or a step's failed check): no cancel.
        const bool before = m_closingItself;
        m_closingItself = true;
        close();
        m_closingItself = before;
    } else {
        // A window not on screen gets no close event here, yet the menu bar still has to come
        // back.
        Event_CancelClose(false);
    }
}

void CoreSampleDialog::endWithException(const std::exception& error, int64_t code)
{
    // The ticks stop first, so no further step of this window starts while the application deals
    // with the error.
    StopRepeating();
    if (m_engine.app)
        m_engine.app->UnhandledException(error);
    EndDialog(code);
}

void CoreSampleDialog::releaseTask()
{
    StopRepeating();
    if (m_stepsRunning > 0)
        m_releasePending = true;
    else
        mSampler.reset();
}

// Also false when the task is already waiting to be released. A missing task throws outside the
// try block, so that error reaches the caller instead of ending the run here.
bool CoreSampleDialog::runStep(int64_t& completed, int64_t& result)
{
    if (m_releasePending)
        return false;  // the window closed under a running step: its task takes no more
    if (!mSampler)
        throw NilObjectError("the measurement window has no task");
    // A step may close the window (a failed check does), and a closing window lets its task
    // go: the task lives until its step has returned.
    struct StepScope {
        CoreSampleDialog& window;
        explicit StepScope(CoreSampleDialog& w) : window(w) { ++window.m_stepsRunning; }
        ~StepScope()
        {
            // Steps can nest, as when a Continue click arrives while a tick's step pumps events.
            // The count is then 2; the inner return lowers it to 1 and keeps the task, and the
            // outer one reaches 0 and frees it. The scope outlives the catch blocks, so a close
            // made by endWithException still finds the count raised.
            if (--window.m_stepsRunning == 0 && window.m_releasePending) {
                window.m_releasePending = false;
                window.mSampler.reset();
            }
        }
    } scope(*this);
    try {
        result = mSampler->RunStep(completed);
        return true;
    } catch (const StepError& error) {
        endWithException(error, error.code());
    } catch (const std::exception& error) {
        endWithException(error, kUnexpectedExceptionCode);
    }
    return false;
}

// Runs a step at once, without waiting for a tick. With completed and result both 0 the run simply
// goes on and the window stays open.
void CoreSampleDialog::OnOK()
{
    int64_t completed = 0;
    int64_t result = 0;
    if (!runStep(completed, result))
        return;
    if (completed == 1)
        EndDialog(1);
    else if (result != 0)
        EndDialog(2);
}

void CoreSampleDialog::OnCancel()
{
    StopRepeating();
    EndDialog(2);
}

void CoreSampleDialog::OnCompleted()
{
    // mMsg is left as it is, so DoModal answers with the code the completed run stored.
    m_ended = true;
    Close();
    showMainWindow();
}

void CoreSampleDialog::CancelOrFinish()
{
    if (m_isCanceling)
        return;
    // From here on OnTimer and SetColor return at once and the waits for the patch report success,
    // so a step still on the stack can unwind.
    m_isCanceling = true;
    // The caption decides between the two endings, so it must equal the Finish text exactly; a
    // differently worded button would cancel a completed run.
    if (m_Cancel && m_Cancel->text() == texts::ActivationStrings::IDS_ActivationFinish())
        OnCompleted();
    else
        OnCancel();
}

void CoreSampleDialog::OnTimer()
{
    if (m_isCanceling)
        return;
    if (m_engine.app)
        m_engine.app->ProcessEvents();
    if (!sAllowDispatch)
        return;  // a step is still running further up
    sAllowDispatch = false;
    // Set back on every way out, an exception's too: one failed step must not freeze every
    // later measurement window.
    struct AllowAgain {
        ~AllowAgain() { sAllowDispatch = true; }
    } allowAgain;
    int64_t completed = 0;
    int64_t result = 0;
    if (!runStep(completed, result))
        return;
    // Done after the first successful step instead of at the start, so a first step that throws
    // leaves the main window in view. StartRepeating zeroes the count, which makes this happen
    // again for a restarted run.
    if (mInternalCount == 0) {
        if (m_engine.app && m_engine.app->AppDialogExists() && m_engine.mainWindow)
            m_engine.mainWindow->hide();
        if (m_engine.app)
            m_engine.app->HideNetbookWindow();
    }
    mInternalCount += 1;
    if (result != 0) {
        StopRepeating();
        EndDialog(result);
    } else if (completed == 1) {
        // EndDialog(1) leaves the window open, so without this the ticks would go on calling a
        // completed task.
        StopRepeating();
        EndDialog(1);
    }
}

void CoreSampleDialog::StartRepeating()
{
    // Reset even when the timer is already running; in that case no second timer is added.
    mInternalCount = 0;
    if (m_timer != 0)
        return;
    m_timer = m_engine.Clock().scheduleRepeating(kTimerPeriod, [this] { PerformAction(); });
}

// May be called repeatedly: m_timer is 0 when nothing is scheduled, and then just the cursor call
// has an effect.
void CoreSampleDialog::StopRepeating()
{
    if (m_context.cursor)
        m_context.cursor->CursorShow(false);
    if (m_timer != 0 && m_engine.clock)
        m_engine.clock->cancel(m_timer);
    m_timer = 0;
}

void CoreSampleDialog::EnableButtons()
{
    if (!m_OK)
        throw NilObjectError("the measurement window has no Continue button");
    m_OK->setEnabled(true);
    m_OK->setVisible(true);
    m_OK->setFocus();
}

void CoreSampleDialog::DisableButtons()
{
    if (!m_OK || !m_Cancel)
        throw NilObjectError("the measurement window has no Continue or Cancel button");
    m_Cancel->setEnabled(true);
    m_Cancel->setVisible(true);
    // Cancel takes the focus before Continue is hidden; hiding the focused button first would let
    // Qt move the focus on by itself.
    m_Cancel->setFocus();
    m_OK->setEnabled(false);
    m_OK->setVisible(false);
}

void CoreSampleDialog::SetColor(uint32_t color)
{
    if (m_isCanceling)
        return;
    // The colour is packed as 0xRRGGBB, so 0x7F7F7F gives 127 three times and 0xFF0000 gives 255,
    // 0, 0.
    const int32_t red = (color >> 16) & 0xFF, green = (color >> 8) & 0xFF, blue = color & 0xFF;
    m_engine.Sensor().SetColor(red, green, blue);  // the library's order, with the patch's red, green, blue
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(red, green, blue));
    setPalette(palette);
    if (!mPatch)
        throw NilObjectError("the measurement window has no patch");
    mPatch->SetType(0);
    mPatch->SetColor(red, green, blue);
    mPatch->Redraw();
    if (m_engine.app)
        m_engine.app->AllowEventsFor(2);
}

void CoreSampleDialog::SetImage(const QPixmap& picture)
{
    if (!mPatch)
        throw NilObjectError("the measurement window has no patch");
    mPatch->SetType(1);
    mPatch->SetImage(picture);
    mPatch->Redraw();
}

void CoreSampleDialog::SetMessage(const QString& text)
{
    if (!mMessage)
        throw NilObjectError("the measurement window has no message label");
    // The task clears the message before every patch; an empty label is left alone then, neither
    // shown nor redrawn. Clearing a label that has text still goes through.
    if (mMessage->text().isEmpty() && text.isEmpty())
        return;
    if (!mMessage->isVisible())
        mMessage->setVisible(true);
    mMessage->setText(ui::builder::shownLines(text));
    mMessage->update();
}

void CoreSampleDialog::SetMessage(int64_t number)
{
    if (!mPatch)
        throw NilObjectError("the measurement window has no patch");
    // The number is drawn in the patch itself, 5 as "STR 5", and not in the message label.
    mPatch->SetType(2);
    mPatch->SetMessage(QStringLiteral("STR ") + QString::number(number));
    mPatch->Redraw();
}

void CoreSampleDialog::ShowHideMouse()
{
    if (mPatch)
        mPatch->ShowHideMouse();
}

bool CoreSampleDialog::patchWaitsForNothing() const
{
    // A run cancelled or ended meanwhile waits for nothing; the offscreen platform has no window
    // manager to map a window and no screen to read back.
    return m_isCanceling || m_ended || QGuiApplication::platformName() == QLatin1String("offscreen");
}

// Asked after a reading. It does not repaint, since drawing now would say nothing about what the
// sensor saw.
bool CoreSampleDialog::PatchSeenThroughout()
{
    if (!mPatch)
        throw NilObjectError("the measurement window has no patch");
    return patchWaitsForNothing() || (mPatch->drawnAsSet() && m_showing.seenThroughout());
}

bool CoreSampleDialog::PatchOnScreen()
{
    if (!mPatch)
        throw NilObjectError("the measurement window has no patch");
    if (patchWaitsForNothing())
        return true;
    if (!mPatch->drawnAsSet())
        mPatch->repaint();
    if (!mPatch->drawnAsSet())
        return false;
    // A plain colour can be compared with the screen at the sensor's spot; a picture or a text has
    // no single expected colour, so none is passed.
    return m_showing.shown(mPatch->mType == 0 ? std::optional(sensorSpot()) : std::nullopt);
}

ui::PatchSpot CoreSampleDialog::sensorSpot() const
{
    const QRect patch(mPatch->mapToGlobal(QPoint(0, 0)), mPatch->size());
    QPoint sensor = ui::measuring::sensorSpotOn(patch);
    // Display bounds come in device pixels while mapToGlobal gives logical ones, hence the
    // conversion before the two are compared.
    if (m_engine.displays)
        if (const auto found = m_engine.displays->display(m_engine.currentDisplay()); found.ok())
            if (const QPoint spot = ui::measuring::sensorSpotOn(display::logicalFromDevice(found.value().bounds));
                patch.contains(spot))
                sensor = spot;
    // QColor takes components from 0 to 255, so 300 becomes 255 and -5 becomes 0.
    const auto component = [](qlonglong v) { return int(std::clamp<qlonglong>(v, 0, 255)); };
    return {sensor, QColor(component(mPatch->mRed), component(mPatch->mGrn), component(mPatch->mBlu))};
}

void CoreSampleDialog::CrossHairs(int64_t show)
{
    // A second pair replaces the first: close the earlier one first so it does not linger.
    for (QPointer<ui::CrossHair>* hair : {&mHairH, &mHairV}) {
        if (*hair) {
            (*hair)->close();
            // The QPointer turns null if closing already destroyed the hair, and deleting null
            // does nothing.
            delete hair->data();
        }
        *hair = nullptr;
    }
    if (show == 0)
        return;
    QRect bounds;
    if (m_engine.displays)
        if (const auto found = m_engine.displays->display(m_engine.currentDisplay()); found.ok())
            bounds = display::logicalFromDevice(found.value().bounds);
    const double l = bounds.left(), t = bounds.top(), w = bounds.width(), h = bounds.height();
    mHairH = new ui::CrossHair(m_context);
    // Each hair is 2 thick and straddles the centre: on a 1920 by 1080 display at 0, 0 this one
    // starts at 540 - 1 = 539 and covers rows 539 and 540, and the vertical one covers columns 959
    // and 960.
    mHairH->setGeometry(bounds.left(), static_cast<int>(std::trunc(t + h / 2 - 1)), bounds.width(), 2);
    mHairH->show();
    mHairV = new ui::CrossHair(m_context);
    mHairV->setGeometry(static_cast<int>(std::trunc(l + w / 2 - 1)), bounds.top(), 2, bounds.height());
    mHairV->show();
}

// False means the close may go on; the work done here is bringing the menu bar back.
bool CoreSampleDialog::Event_CancelClose(bool)
{
    if (IMenuBar* bar = m_engine.menuBar; bar && bar->present() && !bar->visible())
        bar->setVisible(true);
    return false;
}

void CoreSampleDialog::closeEvent(QCloseEvent* event)
{
    if (!m_ended && !m_closingItself && isVisible()) {
        // Not the run's own end: the run ends as Cancel (or Finish) ends it, which shows the
        // main window; this close then goes on as the run's own. A cancel already under way
        // ends the run itself, and the window stays until it does.
        CancelOrFinish();
        if (!m_ended) {
            event->ignore();
            return;
        }
    }
    if (Event_CancelClose(false))
        event->ignore();
    else
        HackWindow::closeEvent(event);
}

bool CoreSampleDialog::Event_KeyDown(const QString& key) { return processKeyText(*this, key); }

void CoreSampleDialog::keyPressEvent(QKeyEvent* event)
{
    // Return, keypad Enter and Escape get the fixed characters 13, 3 and 27, so the handler can
    // tell the two Enter keys apart whatever text the event carries.
    QString key = event->text();
    if (event->key() == Qt::Key_Return)
        key = QString(QChar(13));
    else if (event->key() == Qt::Key_Enter)
        key = QString(QChar(3));
    else if (event->key() == Qt::Key_Escape)
        key = QString(QChar(27));
    if (!Event_KeyDown(key))
        HackWindow::keyPressEvent(event);
}

}  // namespace zentyr::engine
