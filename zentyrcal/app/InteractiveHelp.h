#pragma once
// The interactive help: the help pages of the wizard's pages and controls, shown in the main
// window's docked viewer (or, undocked, in the help engine's one viewer window). Also wires
// the help router the controls ask.
#include "common/base/HelpFiles.h"
#include "common/ui/builder/HelpRouter.h"

#include <QPointer>
#include <QString>

#include <functional>

class QObject;
class QTextBrowser;
class QWidget;

namespace zentyr::ui {
class HelpEngine;
}

namespace zentyr::app {

class WizardPage;

class InteractiveHelp {
public:
    struct Wiring {
        base::HelpLocation location;
        ui::HelpEngine* engine = nullptr;        // the viewer window while the help is not docked
        std::function<bool()> mainWindowActive;  // AppDialog.IsActiveWindow
        std::function<bool()> controlKeyHeld;    // the hints show while it is held
        std::function<void(const QString&)> showHint;
    };

    explicit InteractiveHelp(Wiring wiring) : m_wiring(std::move(wiring)) {}

    bool mEnabled = true;
    bool mBlank = true;
    bool mDocked = false;
    QString CurrentFile;

    // The main window's viewer becomes the help's; content is resized to its full width (1280).
    void Dock(QWidget& content, QTextBrowser& viewer);
    QTextBrowser* Viewer() const;

    void DisplayWizardPageHelp(const WizardPage* page);
    // The help name: the control's name, its array index, then "_Orrin" for the variant.
    void DisplayControlHelp(const WizardPage* page, const QObject& control, bool orrin);
    void DisplayControlHelp(const WizardPage* page, const QString& helpName);
    void SetToBlank();
    void ShowHelpHint(const QString& hint);

    // The router the help controls ask; currentPage answers the page the main window shows.
    ui::builder::HelpRouter router(std::function<WizardPage*()> currentPage);

private:
    void show(const base::Folder& file);

    Wiring m_wiring;
    QPointer<QTextBrowser> m_viewer;
};

}  // namespace zentyr::app
