#pragma once
// The interactive help: the help pages of the wizard's pages and of the controls under the
// mouse, shown in the main window's help pane once it is docked. A lookup before docking
// loads nothing but is remembered, so docking shows it. While Control is held every lookup
// names the file it looked for in the hint window. Also wires the help router the controls ask.
// A page's help stays until the pointer moves: a control that comes to lie under a resting
// pointer as the page is shown (or a window over it closes) asks for nothing by hovering; a
// page that asks for a control's help itself gets it.
#include "common/texts/HelpFiles.h"
#include "common/ui/builder/BuildContext.h"
#include "common/ui/builder/HelpRouter.h"

#include <QPoint>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class QObject;
class QTextBrowser;
class QWidget;

namespace zentyr::ui {
class HelpHintWindow;
}

namespace zentyr::app {

class HelpViewerWindow;
class PointedHelp;
class WizardPage;

class InteractiveHelp {
public:
    struct Wiring {
        base::HelpLocation location;
        std::function<bool()> mainWindowActive;            // AppDialog.IsActiveWindow
        std::function<bool()> controlKeyHeld;              // none: the process's key state
        std::function<void(const QString&)> showHint;      // none: the hint window
        const ui::builder::BuildContext* build = nullptr;  // the viewer and hint windows; none: neither is made
        std::function<void(const QUrl&)> openWebLink;      // a page's http or https link
        std::function<QPoint()> pointer;                   // none: the pointer's place on the screen
    };

    explicit InteractiveHelp(Wiring wiring);
    InteractiveHelp(InteractiveHelp&&) noexcept;
    InteractiveHelp& operator=(InteractiveHelp&&) noexcept;
    ~InteractiveHelp();

    bool mEnabled = true;
    QString CurrentFile;
    bool mBlank = false;
    QTextBrowser* Viewer() const;

    void Enable() { mEnabled = true; }
    void Disable() { mEnabled = false; }
    bool IsEnabled() const { return mEnabled; }

    // The main window's pane becomes the viewer; content is widened to 1280 to show it.
    void Dock(QWidget& content, QTextBrowser& viewer);
    void SetToBlank();
    void DisplayWizardPageHelp(const WizardPage* page);
    void DisplayControlHelp(const WizardPage* page, const QObject& control, bool orrin);
    void DisplayControlHelp(const WizardPage* page, const QString& helpName);
    // The same, asked by the pointer entering a control (the router's way): nothing while the
    // pointer rests where it was when the page's help came.
    void DisplayPointedControlHelp(const WizardPage* page, const QString& helpName);
    // The page's own help, asked by the pointer entering a part of it that has no help nearer.
    void DisplayPointedPageHelp(const WizardPage* page);
    void ShowHelpHint(const QString& hint);

    // The control's name, its array index when it has one, then "_Orrin" for the variant.
    static QString controlHelpName(const QObject& control, bool orrin);

    HelpViewerWindow* viewerWindow() const { return m_viewerWindow.get(); }
    ui::HelpHintWindow* hintWindow() const { return m_hintWindow.get(); }

    // The router the help controls ask; currentPage answers the page the main window shows.
    // From then on a part of the page without help of its own shows the help that answers for it.
    ui::builder::HelpRouter router(std::function<WizardPage*()> currentPage);

private:
    void lookedUp(const base::Folder& file, const QString& pathText);
    void lookUpPageHelp(const WizardPage& page);
    bool load(const QString& file);
    QPoint pointer() const;
    bool pointerStillAtPageArrival();

    Wiring m_wiring;
    QPointer<QTextBrowser> m_viewer;
    std::optional<QPoint> m_pageHelpPointer;  // where the pointer was when the page's help came
    std::unique_ptr<HelpViewerWindow> m_viewerWindow;
    std::unique_ptr<ui::HelpHintWindow> m_hintWindow;
    std::unique_ptr<PointedHelp> m_pointed;
};

}  // namespace zentyr::app
