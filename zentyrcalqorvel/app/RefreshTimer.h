#pragma once
// A one-shot main-thread timer that redraws the report window once, 250 ms after it is made.
#include <QObject>
#include <QTimer>

#include <functional>

namespace zentyr::qorvel {

class RefreshTimer : public QObject {
    Q_OBJECT
public:
    static constexpr int kPeriodMs = 250;
    // reportWindow: the report window's single instance, asked for when the timer fires.
    explicit RefreshTimer(std::function<QWidget*()> reportWindow, QObject* parent = nullptr);
    void Event_Action();

private:
    std::function<QWidget*()> m_reportWindow;
    QTimer m_timer;
};

}  // namespace zentyr::qorvel
