#pragma once
// The analysis program's interactive help: pages keyed by the window's table name and the
// control's name (its array index appended), looked up in "<fMyHelp>/<language>/Interactive/
// <window>/" then ".../Interactive/"; a missing page leaves the blank page (when there is one).
// While the Control key is down the hint window names the file looked for (as a Linux path).
// The help window's pages come from "<fHelpFolder>/<language>/".
#include "common/base/AppFolders.h"
#include "common/ui/builder/BuildContext.h"
#include "common/ui/builder/HelpRouter.h"

#include <QPointer>
#include <QString>
#include <QTextBrowser>

#include <functional>
#include <memory>

class QWidget;

namespace zentyr::ui {
class HelpEngine;
class HelpHintWindow;
}  // namespace zentyr::ui

namespace zentyr::qorvel {

struct InteractiveHelpWiring {
    base::Folder fMyHelp;                                  // interactive pages and Blank.htm
    base::Folder fHelpFolder;                              // the help window's pages
    std::function<QString()> language;                     // globals.kLanguage, asked each time
    std::function<bool()> controlKeyDown;                  // the key's state at that moment
    std::function<void(QWidget& hint)> placeHint;          // mode 7 on gGamma's display
    std::function<ui::HelpEngine*()> helpEngine;           // the help window's engine
    std::function<void(const QString& text)> showMessage;  // a message box
    const ui::builder::BuildContext* build = nullptr;      // for the hint window
    QString hintTitle;                                     // Qorvel_Strings1.IDS_Help
};

class InteractiveHelp {
public:
    explicit InteractiveHelp(InteractiveHelpWiring wiring = {});
    ~InteractiveHelp();
    // The wiring once the folders are named (the start-up's Init step).
    void configure(InteractiveHelpWiring wiring) { m_wiring = std::move(wiring); }

    void Init(QTextBrowser* viewer);
    QTextBrowser* Viewer() const { return m_viewer; }

    void DisplayControlHelp(const QWidget* window, const QObject& control);
    void DisplayWizardPageHelp(const QString& name);
    void SetToBlank();
    void ShowHelpHint(const QString& hint);
    // Utils.DisplayHelpFile: the page of the help window, or the message that it is missing.
    void DisplayHelpFile(const QString& name);

    // The hint window once made (it stays, as last left).
    ui::HelpHintWindow* hintWindow() const;
    // The controls' way to ask: HelpRectangle and HelpPopupMenu ask; CopyPasteTextField never.
    ui::builder::HelpRouter router();

    // The window's table name: its object name, else its class name without namespace.
    static QString windowName(const QWidget& window);
    // The hint's path text, a Linux path: <fMyHelp>/<language>/Interactive/<W>/<C>.htm.
    QString helpPathText(const QString& window, const QString& control) const;

private:
    void show(const QString& window, const QString& control);

    InteractiveHelpWiring m_wiring;
    QPointer<QTextBrowser> m_viewer;
    std::unique_ptr<ui::HelpHintWindow> m_hint;
};

}  // namespace zentyr::qorvel
