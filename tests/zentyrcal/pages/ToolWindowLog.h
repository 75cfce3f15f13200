#pragma once
// An open tool window as the program's refresh calls reach it.
#include <QStringList>
#include <QWidget>

namespace zentyr::pages::test {

// A tool window: records each refresh in the shared log under its own name.
class ToolWindow : public QWidget {
    Q_OBJECT
public:
    ToolWindow(QString name, QStringList& log) : m_name(std::move(name)), m_log(log) {}
    Q_INVOKABLE void SetInfo() { m_log << m_name + ".SetInfo"; }
    Q_INVOKABLE void SetGraphs() { m_log << m_name + ".SetGraphs"; }

private:
    QString m_name;
    QStringList& m_log;
};

}  // namespace zentyr::pages::test
