#pragma once
// The help the program ships for the controls of a page: every widget of the main window is
// entered by the pointer in turn (hidden ones too: the page's other tab, a control shown only in
// some states), and each help name the controls ask for is looked up in the built help tree as
// the interactive help looks it up.
#include "common/texts/HelpFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QEnterEvent>
#include <QFileInfo>
#include <QStringList>
#include <QWidget>

namespace zentyr::pages::test {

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
    const QString support = QDir(QString::fromLocal8Bit(qgetenv("ZENTYR_BIN_DIR"))).filePath("Support");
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
