/*
 * Returns the menu widget of the first top-level QMainWindow that has one.
 */
#include "zentyrcal/proof/canvas/ProgramMenuBar.h"

#include <QApplication>
#include <QMainWindow>

namespace zentyr::proof {

QWidget* programMenuBar()
{
    // menuWidget() is asked because QMainWindow::menuBar() would create an empty bar where there
    // is none.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* main = qobject_cast<QMainWindow*>(top); main && main->menuWidget())
            return main->menuWidget();
    return nullptr;
}

}  // namespace zentyr::proof
