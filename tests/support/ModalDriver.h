#pragma once
// Works a modal window from inside its real modal run: queued on the event loop before the run
// starts, it acts on the modal dialog in front once it is up (pressing its real controls, OK
// or Cancel among them). A dialog left open is closed, so a fault can fail the test but never
// hang it. A driver for a window the first one opens is queued before the button that opens it.
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace zentyr::test {

class ModalDriver {
public:
    explicit ModalDriver(std::function<void(QDialog&)> act, int delayMs = 0)
    {
        QTimer::singleShot(delayMs, [act = std::move(act)] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog) {
                ADD_FAILURE() << "no dialog came up";
                return;
            }
            act(*dialog);
            if (dialog->isVisible() && QApplication::activeModalWidget() == dialog) {
                ADD_FAILURE() << "the dialog was left open";
                dialog->reject();
            }
        });
    }
};

}  // namespace zentyr::test
