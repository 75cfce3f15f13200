#pragma once
// The welcome window of the start-up: the help set's welcome page in a viewer, a "Don't show
// again" box and OK. Made hidden and shown modally by DoModal; every close stores the box
// under "dontShowAgain_FirstTimeVideo". The page's links are outside input: a link to the web,
// a file server or a mail address goes to the checked link opener (which refuses every other
// scheme), any other link is loaded by the viewer itself.
#include "common/ui/HackWindow.h"

#include <optional>

class QCheckBox;
class QPushButton;
class QTextBrowser;
class QUrl;

namespace zentyr::store {
class Preferences;
}
namespace zentyr::system {
class LinkOpener;
}
namespace zentyr::ui {
class StaticTextEX;
}

namespace zentyr::pages {

struct WelcomeServices {
    const ui::DialogContext* context = nullptr;
    store::Preferences* preferences = nullptr;  // Globals.gNewPrefs
    system::LinkOpener* links = nullptr;        // none: no link leaves the viewer
};

class WelcomeZentyrC : public ui::HackWindow {
    Q_OBJECT
public:
    // Makes the window, loads the page; a page that cannot be loaded closes it unshown,
    // otherwise it is shown modally and this returns once it has closed.
    static void DoModal(const WelcomeServices& services, const std::optional<QString>& page);

    explicit WelcomeZentyrC(const WelcomeServices& services);

    QString mDontShowAgainIndex;

    QPushButton* PB_OK1() const;
    QTextBrowser* HTMLViewer1() const;
    ui::StaticTextEX* m_DontShowAgainLabel() const;
    QCheckBox* m_DontShowAgain() const;

    void PB_OK1_Action() { close(); }
    // True: the viewer does not load the URL.
    bool HTMLViewer1_CancelLoad(const QString& url);
    // The Edit menu's five items, answered by the viewer.
    bool menuCommand(const QString& item);

protected:
    void onOpen() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Event_Open();
    void Event_Close();
    void linkActivated(const QUrl& url);

    const WelcomeServices& m_services;
};

}  // namespace zentyr::pages
