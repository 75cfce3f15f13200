#pragma once
// The open tool windows as the pages and the runs reach them: each refresh of an open window
// recorded in a shared log under its window's name and the refresh the program calls on it
// ("Information.SetInfo", "Curves.SetGraphs", "CurvesEdit.SetGraphs").
#include "zentyrcal/tools/ToolWindow.h"

#include <QList>
#include <QStringList>

namespace zentyr::test {

class ToolWindowLog : public tools::OpenToolWindows {
public:
    explicit ToolWindowLog(QStringList& log) : m_log(log) {}

    bool isOpen(tools::ToolWindow window) const override { return open.contains(window); }
    void refresh(tools::ToolWindow window) override
    {
        if (!isOpen(window))
            return;
        switch (window) {
        case tools::ToolWindow::Information: m_log << QStringLiteral("Information.SetInfo"); break;
        case tools::ToolWindow::Curves: m_log << QStringLiteral("Curves.SetGraphs"); break;
        case tools::ToolWindow::CurvesEdit: m_log << QStringLiteral("CurvesEdit.SetGraphs"); break;
        case tools::ToolWindow::Colorimeter:
        case tools::ToolWindow::History: break;  // no refresh
        }
    }
    // Opens the window; what it shows is for the real windows' tests.
    void show(tools::ToolWindow window, ui::DisplayId) override
    {
        if (!isOpen(window))
            open.append(window);
    }

    QList<tools::ToolWindow> open;

private:
    QStringList& m_log;
};

}  // namespace zentyr::test
