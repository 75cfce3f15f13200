#pragma once
// The confirmation and notice box: a message beside the product picture, OK, an optional
// Cancel and an optional don't-show-again box remembered in the preferences under the
// caller's key. Callers use the class operations: DoModal shows it at once and answers
// 1 OK, 2 Cancel, 0 closed without a button; DoTimer shows it 250 ms later from the event
// loop. A remembered answer counts as OK (1) whichever button stored it, and then nothing is
// shown. The box grows to fit its message, keeping its top edge, and never shrinks; it checks
// its size again after the user has moved it.
#include "common/ui/DialogService.h"
#include "common/ui/HackWindow.h"
#include "common/ui/WindowMovedTimer.h"

#include <QPointer>

class QCheckBox;
class QLabel;
class QPushButton;

namespace zentyr::store {
class Preferences;
}

namespace zentyr::ui {

class OKCancelDialog : public HackWindow, public WindowMovedReceiver {
    Q_OBJECT
public:
    explicit OKCancelDialog(const DialogContext& context, QWidget* parent = nullptr, const QString& message = {});

    static int64_t DoModal(DialogService& dialogs, store::Preferences& preferences, const ConfirmRequest& request);
    static void DoTimer(DialogService& dialogs, store::Preferences& preferences, const ConfirmRequest& request);
    // The same, dropped when owner goes first (a page whose window closes within the 250 ms) or
    // is a window or page no longer shown by then (left on the way elsewhere).
    static void DoTimer(DialogService& dialogs, store::Preferences& preferences, const ConfirmRequest& request,
                        QObject* owner);

    // Steps 3-8 of showing: message, buttons, captions, box, roles and focus, from the
    // box's record (DialogService::toRequest). The caller has placed the box before.
    void fill(const DialogRequest& record);
    int64_t result() const { return m_msg; }
    bool boxTicked() const;

    void DoWindowsWindowMovedMouseUp() override;
    void DoMovedEvent() { m_updateControlPosition = true; }
    bool sizeCheckDue() const { return m_updateControlPosition; }

    QLabel* m_Message() const;
    QPushButton* m_OK() const;
    QPushButton* m_Cancel() const;
    QCheckBox* m_DontShowAgain() const;
    QLabel* m_DontShowAgainLabel() const;

    void m_OK_Action();
    void m_Cancel_Action();

protected:
    void onOpen() override;
    void onPaint(QPainter& g) override;
    void moveEvent(QMoveEvent* event) override;

private:
    QString m_msgStr;  // fMsgStr
    bool m_updateControlPosition = false;
    QPointer<WindowMovedTimer> m_windowMovedTimer;
    int64_t m_msg = 0;
};

}  // namespace zentyr::ui
