#pragma once
// The keyboard order of the controls a table built, as the tables number it: each container's
// controls by their tab indexes (the unnumbered after them in reading order, line by line from
// the top and each line from the left), a tab or page panel's page by page; a container's
// controls come at its own place among its parent's, and an embedded pane's controls keep the
// order the pane gave them itself.
#include <QList>

class QRadioButton;
class QWidget;

namespace zentyr::ui::builder {

class ControlTable;

// The controls Tab reaches, in that order.
QList<QWidget*> tabWalk(const QWidget& root, const ControlTable& table);
// Makes Qt's focus chain under root walk them so, from the first.
void orderTabs(QWidget& root, const ControlTable& table);
// A radio button of a group (the exclusive radios of one parent) that the keys or the window's
// opening give the focus passes it to the group's chosen one: Qt's Tab stops at the group's
// first, where a Space would change the user's choice. A click keeps it where it is.
void focusTheChosenRadio(QRadioButton& radio);

}  // namespace zentyr::ui::builder
