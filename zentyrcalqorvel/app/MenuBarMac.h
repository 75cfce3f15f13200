#pragma once
// The analysis program's one menu bar: File with About, Page Setup... and Quit (Ctrl+Q), its
// texts read once when it is built. A Linux menu bar has no application menu, so all three
// stay in File in that order. Commands go by item name to the application's handlers.
// Beside it the one file type of the program's XML files, kept as data.
#include "common/ui/builder/MenuTable.h"

#include <QString>
#include <QStringList>

class QMenuBar;

namespace zentyr::qorvel {

// Builds the menus into the bar; the application binds its handlers to the items by name.
ui::builder::MenuBarTable MenuBarMac(QMenuBar& bar, const ui::builder::BuildContext& context);

struct FileType {
    QString name;
    QStringList extensions;
    QString macType, macCreator, mimeType;
    bool imported = false;
    QString conformsTo;
};

// FileTypes1: the one record "Xml".
namespace FileTypes1 {
const FileType& Xml();
// The filter an open or save dialog takes from a file type: "xml (*.xml)".
QString dialogFilter(const FileType& type);
}  // namespace FileTypes1

}  // namespace zentyr::qorvel
