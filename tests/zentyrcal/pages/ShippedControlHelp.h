#pragma once
// The help the program ships for the controls of a page: every widget of the main window is
// entered by the pointer in turn (hidden ones too: the page's other tab, a control shown only in
// some states), and each help name the controls ask for is looked up in the built help tree as
// the interactive help looks it up.
#include "common/texts/HelpFiles.h"
#include "zentyrcal/wizard/InteractiveHelp.h"

#include <QCoreApplication>
#include <QDir>
#include <QEnterEvent>
#include <QFileInfo>
#include <QStringList>
#include <QTest>
#include <QTextBrowser>
#include <QWidget>
#include <gtest/gtest.h>

#include <span>
#include <string>

namespace zentyr::pages::test {

// The Support folder the build puts beside the programs.
inline QString shippedSupport() { return QDir(QString::fromLocal8Bit(qgetenv("ZENTYR_BIN_DIR"))).filePath("Support"); }

// The interactive help over the shipped help tree, the main window taken as active, and the
// pointer moved over the middle of a control of a shown window as the window system moves it:
// each widget it comes into hears it enter.
class ShippedHelp {
public:
    app::InteractiveHelp help()
    {
        app::InteractiveHelp::Wiring wiring;
        wiring.location = {shippedSupport(), QDir(shippedSupport()).filePath("Help Files"), "ENU"};
        wiring.mainWindowActive = [] { return true; };
        wiring.pointer = [this] { return m_pointer; };
        return app::InteractiveHelp(wiring);
    }
    void pointAt(QWidget& control)
    {
        QWidget& window = *control.window();
        const QPoint at = control.mapTo(&window, control.rect().center());
        // The window hears the pointer come in before its first move reaches a control.
        if (m_entered != &window)
            QTest::mouseMove(window.windowHandle(), QPoint(1, 1));
        m_entered = &window;
        m_pointer = window.mapToGlobal(at);
        QTest::mouseMove(window.windowHandle(), at);
    }

private:
    QPoint m_pointer{-1, -1};
    const QWidget* m_entered = nullptr;
};

// The help pane's heading: its first line.
inline std::string paneHeading(const QTextBrowser& pane)
{
    return pane.toPlainText().section(QLatin1Char('\n'), 0, 0).toStdString();
}

// A control and the heading of the help the pane shows for it.
struct HelpCase {
    const char* name;
    QWidget* control;
    const char* help;
};

// The pointer comes to each case's control from `from`, whose own heading is checked first: a
// pane that kept the text of the control before would pass otherwise.
inline void expectHelpHeadings(ShippedHelp& shipped, const QTextBrowser& pane, QWidget& from,
                               const std::string& fromHeading, std::span<const HelpCase> cases)
{
    for (const HelpCase& c : cases) {
        SCOPED_TRACE(c.name);
        shipped.pointAt(from);
        ASSERT_EQ(paneHeading(pane), fromHeading);
        shipped.pointAt(*c.control);
        EXPECT_EQ(paneHeading(pane), c.help);
    }
}

// Every widget of the main window and of the page it shows hears the pointer enter it; the
// sheet's other pages are left alone.
inline void enterEveryControl(QWidget& window, const QWidget& sheet, const QWidget& page)
{
    for (QWidget* control : window.findChildren<QWidget*>()) {
        if (sheet.isAncestorOf(control) && control != &page && !page.isAncestorOf(control))
            continue;
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QCoreApplication::sendEvent(control, &enter);
    }
}

// The names of `asked` for which the page's help (by its help file's name) has no file, in the
// Support folder the build puts beside the programs, joined for the failure message.
inline std::string withoutShippedHelp(const QString& pageHelpFile, QStringList asked)
{
    const QString support = shippedSupport();
    const base::HelpLocation location{support, QDir(support).filePath("Help Files"), "ENU"};
    asked.removeDuplicates();
    QStringList missing;
    for (const QString& name : asked) {
        const base::Folder file = base::Utils::GetControlHelpFile(location, pageHelpFile, name);
        if (!file || !QFileInfo(*file).isFile())
            missing << name;
    }
    return missing.join(QStringLiteral(", ")).toStdString();
}

}  // namespace zentyr::pages::test
