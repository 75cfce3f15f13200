/*
 * Shows a message with one or two buttons and an optional check box, and keeps the box's state in
 * the preferences. DoTimer waits and then calls DoModal, which answers from the preferences or
 * asks through the dialog service. On the window itself, fill puts a request's texts and roles
 * onto the controls the constructor built, and a button records its code for result(). Opening or
 * moving the window sets a flag that makes the next paint compare the message with its label.
 */
#include "common/ui/OKCancelDialog.h"

#include "common/store/prefs/Preferences.h"
#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/DialogKeys.h"
#include "common/ui/builder/TableCheck.h"
#include "common/ui/builder/WindowBuilder.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

namespace zentyr::ui {
namespace {

using namespace builder;

constexpr Look kDialogText{"DialogText", {}, rgb(0x9A9A9A), {}};
constexpr Property kLinkedToBox[] = {{"LinkCtl", "m_DontShowAgain"}, {"LinkCtlIndex", -1}};

constexpr WindowSpec kWindowSpec = window(540, 280).framed(Frame::MovableModal);
constexpr ControlSpec kControls[] = {
    control("m_Message", kind::Label, {97, 14, 423, 208})
        .anchoredTo(kAllEdges)
        .withLook(kDialogText)
        .wrapped()
        .seeThrough()
        .tab(3),
    control("Canvas1", kind::Canvas, {21, 16, 64, 64}).seeThrough().showing("ZentyrCIcon").tab(4),
    control("m_OK", kind::PushButton, {432, 234, 88, 22})
        .anchoredTo(kRight | kBottom)
        .withText(key("DialogStrings.IDS_OK"))
        .tab(1),
    control("m_Cancel", kind::PushButton, {332, 234, 88, 22})
        .anchoredTo(kRight | kBottom)
        .withText(key("DialogStrings.IDS_Cancel"))
        .tab(2),
    control("m_DontShowAgain", kind::CheckBox, {21, 238, 16, 20}).anchoredTo(kLeft | kBottom).tab(0),
    control("m_DontShowAgainLabel", "StaticTextEX", {42, 240, 267, 40})
        .anchoredTo(kLeft | kBottom)
        .withText(key("Vosk3_10_Strings.IDS_DontShowAgain"))
        .wrapped()
        .seeThrough()
        .withLook(kDialogText)
        .with(kLinkedToBox)
        .tab(5),
};
constexpr Binding<OKCancelDialog> kBindings[] = {
    on("m_OK", Event::Action, &OKCancelDialog::m_OK_Action),
    on("m_Cancel", Event::Action, &OKCancelDialog::m_Cancel_Action),
};
const DeclareWindow kDeclared{declare("OKCancelDialog", &kWindowSpec, {kControls}, kBindings)};

constexpr int kMovedPeriodMs = 50;
constexpr int kDeferMs = 250;

}  // namespace

OKCancelDialog::OKCancelDialog(const DialogContext& context, QWidget* parent, const QString& message)
    : HackWindow(context, parent), m_msgStr(message)
{
    buildFrom(*this, kWindowSpec, {kControls}, kBindings);
}

ZENTYR_CONTROL_OF(OKCancelDialog, QLabel, m_Message)
ZENTYR_CONTROL_OF(OKCancelDialog, QPushButton, m_OK)
ZENTYR_CONTROL_OF(OKCancelDialog, QPushButton, m_Cancel)
ZENTYR_CONTROL_OF(OKCancelDialog, QCheckBox, m_DontShowAgain)
ZENTYR_CONTROL_OF(OKCancelDialog, QLabel, m_DontShowAgainLabel)

bool OKCancelDialog::boxTicked() const { return m_DontShowAgain()->isChecked(); }

void OKCancelDialog::onOpen()
{
    setWindowTitle(dialogTitle(m_context));
    // Only marks the check as due; the measuring itself waits for onPaint.
    m_updateControlPosition = true;
    update();
}

void OKCancelDialog::fill(const DialogRequest& record)
{
    m_msgStr = builder::shownLines(record.message);
    m_Message()->setText(m_msgStr);
    // With two buttons the record lists Cancel first and OK second, as they stand from left to
    // right; a single button is OK. Captions {"Keep", "Delete"} therefore put Delete on m_OK,
    // which answers 1.
    const bool showCancel = record.buttons.size() > 1;
    m_Cancel()->setVisible(showCancel);
    const int ok = showCancel ? 1 : 0;
    m_OK()->setText(record.buttons.value(ok));
    if (showCancel)
        m_Cancel()->setText(record.buttons.value(0));
    // Cleared on each fill, so that boxTicked() is false when the box is then hidden.
    m_DontShowAgain()->setChecked(false);
    const bool box = !record.checkBoxText.isEmpty();
    m_DontShowAgain()->setVisible(box);
    m_DontShowAgainLabel()->setVisible(box);
    if (box)
        m_DontShowAgainLabel()->setText(record.checkBoxText);
    // Roles and focus: the default button comes first in Tab order and has the focus.
    QPushButton* buttons[] = {showCancel ? m_Cancel() : m_OK(), m_OK()};
    // The index is the button's position in the record. A negative one gives the role to neither
    // button; it must not exceed 1, as the array has two places. With a single button both places
    // hold OK.
    const auto roleOf = [&](QPushButton* button, int index) { return index >= 0 && buttons[index] == button; };
    // Each role is set or taken away on both buttons, so nothing remains from an earlier fill.
    for (QPushButton* button : {m_OK(), m_Cancel()}) {
        setButtonRole(*button, ButtonRole::Default, roleOf(button, record.defaultButton));
        setButtonRole(*button, ButtonRole::Cancel, roleOf(button, record.cancelButton));
    }
    // Reads the default role given just above, so it must come after the loop. Without a default
    // button OK goes first.
    QPushButton* first = m_Cancel()->isDefault() ? m_Cancel() : m_OK();
    QPushButton* second = first == m_OK() ? m_Cancel() : m_OK();
    QWidget::setTabOrder(m_DontShowAgain(), first);
    QWidget::setTabOrder(first, second);
    first->setFocus();
}

void OKCancelDialog::m_OK_Action()
{
    // Stored before accept(), so that the code is there as soon as the dialog ends.
    m_msg = 1;
    accept();
}

void OKCancelDialog::m_Cancel_Action()
{
    // Cancel ends with accept() as well, so only m_msg tells the buttons apart. It stays 0 when
    // neither was pressed.
    m_msg = 2;
    accept();
}

void OKCancelDialog::onPaint(QPainter&)
{
    if (!m_updateControlPosition)
        return;
    QLabel* label = m_Message();
    const QFontMetrics metrics(label->font());
    // Measures the wrapped text at the label's present width, with a height limit far beyond any
    // real message. For 300 pixels of text and a 22 pixel button the content becomes 300 + 4 * 22
    // = 388 high. The table leaves 280 - 208 = 72 pixels outside the label, so the label grows to
    // 316 and the text fits.
    const int measured =
        metrics.boundingRect(QRect(0, 0, label->width(), 1 << 20), Qt::TextWordWrap, m_msgStr).height();
    if (label->height() < measured) {
        // Grows downwards only: the top edge stays, and the anchored controls follow.
        setContentSize(*this, QSize(width(), measured + 4 * m_OK()->height()));
    }
    // Cleared whether or not the box grew, so later paints skip the measuring until the flag is
    // set again.
    m_updateControlPosition = false;
}

void OKCancelDialog::moveEvent(QMoveEvent* event)
{
    HackWindow::moveEvent(event);
    if (!isVisible())
        return;  // placed before showing: no move of the user's
    // Created on the first move and kept for the rest of the drag; every further move is reported
    // to the same timer.
    if (!m_windowMovedTimer)
        m_windowMovedTimer = new WindowMovedTimer(*this, *this, kMovedPeriodMs, m_context.mouseButtons);
    m_windowMovedTimer->windowMoved();
}

void OKCancelDialog::DoWindowsWindowMovedMouseUp()
{
    DoMovedEvent();
    if (m_windowMovedTimer) {
        m_windowMovedTimer->Stop();
        // deleteLater() lets the timer finish if this call came from it. The cleared pointer makes
        // the next move create a new one.
        m_windowMovedTimer->deleteLater();
        m_windowMovedTimer = nullptr;
    }
}

int64_t OKCancelDialog::DoModal(DialogService& dialogs, store::Preferences& preferences, const ConfirmRequest& request)
{
    const QString& key = request.suppressionKey;
    // The stored value counts only if this request offers the box; otherwise the question is asked
    // even when the key holds true.
    if (request.useDontShowAgain && !key.isEmpty() && preferences.GetValueBoolean(key))
        return ConfirmAnswer::kOk;
    const ConfirmAnswer answer = dialogs.confirm(request);
    // Both buttons store the box, also while it is hidden (then False).
    if (!key.isEmpty() && answer.code != ConfirmAnswer::kClosed)
        preferences.SetValue(key, answer.dontShowAgain);
    return answer.code;
}

void OKCancelDialog::DoTimer(DialogService& dialogs, store::Preferences& preferences, const ConfirmRequest& request)
{
    DoTimer(dialogs, preferences, request, QCoreApplication::instance());
}

// The request is copied into the timer's function, but the service and the preferences are held by
// reference and must outlive the delay. The answer is not handed back.
void OKCancelDialog::DoTimer(DialogService& dialogs, store::Preferences& preferences, const ConfirmRequest& request,
                             QObject* owner)
{
    // The remembered answer is read when the timer fires, not now. A box of a window or page
    // that is no longer shown then is dropped: it would stand over what came after it.
    QTimer::singleShot(kDeferMs, owner, [&dialogs, &preferences, request, owner] {
        // The cast gives null for an owner that is no widget, such as the application object, and
        // the box is then shown without this test.
        if (const auto* shown = qobject_cast<const QWidget*>(owner); shown && !shown->isVisible())
            return;
        DoModal(dialogs, preferences, request);
    });
}

}  // namespace zentyr::ui
