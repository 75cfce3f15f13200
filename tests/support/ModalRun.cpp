#include "tests/support/ModalRun.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace zentyr::test {
namespace {

struct Pending {
    std::function<void(QWidget&)> act;
    std::chrono::milliseconds within;
    QElapsedTimer waited;
};

void closeIfLeftOpen(QWidget* window)
{
    if (!window || !window->isVisible() || QApplication::activeModalWidget() != window)
        return;
    reportModalRun(QStringLiteral("the modal window was left open"));
    if (auto* dialog = qobject_cast<QDialog*>(window))
        dialog->reject();
    else
        window->close();
}

void tryNow(const std::shared_ptr<Pending>& pending)
{
    QWidget* window = QApplication::activeModalWidget();
    if (!window || !window->isVisible()) {
        if (pending->waited.elapsed() >= pending->within.count()) {
            reportModalRun(QStringLiteral("no modal window came up"));
            return;
        }
        QTimer::singleShot(10, [pending] { tryNow(pending); });
        return;
    }
    const QPointer<QWidget> guarded(window);
    pending->act(*window);
    closeIfLeftOpen(guarded);
}

}  // namespace

void reportModalRun(const QString& problem) { ADD_FAILURE() << problem.toStdString(); }

void onModalRun(std::function<void(QWidget& window)> act, std::chrono::milliseconds within)
{
    auto pending = std::make_shared<Pending>(Pending{std::move(act), within, {}});
    pending->waited.start();
    QTimer::singleShot(0, [pending] { tryNow(pending); });
}

ModalWatchdog::ModalWatchdog(std::chrono::milliseconds period)
{
    m_timer.setInterval(period);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        QWidget* window = QApplication::activeModalWidget();
        if (window && window == m_seen) {
            reportModalRun(QStringLiteral("a modal window stayed up unanswered: %1").arg(window->objectName()));
            closeIfLeftOpen(window);
            window = nullptr;
        }
        m_seen = window;
    });
    m_timer.start();
}

}  // namespace zentyr::test
