#pragma once
// The application's small windows: the splash screen shown during start-up and the about
// window of the Help menu (both 660 x 249 on the same backdrop, the program's name and version
// as title, the copyright line).
#include "common/ui/builder/ControlTable.h"
#include "common/ui/builder/WindowBuilder.h"

#include <QDialog>
#include <QPixmap>

#include <functional>

class QLabel;

namespace zentyr::system {
class KeyState;
}

namespace zentyr::app {

// What the two identity windows ask of the application.
struct IdentityWindowServices {
    const ui::builder::BuildContext* build = nullptr;
    /// App.DoCenterOnMainScreen.
    std::function<void(QWidget* window, bool centred)> centerOnMainScreen;
    /// Utils.PositionWindowOnCurrentDevice with its default mode: over the main window, if any.
    std::function<void(QWidget* window)> positionOnCurrentDevice;
    /// The Control key at the about window's opening; none: never down.
    const system::KeyState* keys = nullptr;
};

// "Name Version": Utils.GetApplicationName(false), one blank, Utils.GetApplicationVersion.
QString identityTitle();
// Our libraries' versions where the kit's version text was: "Qt 6.4.2, Little CMS 2.14".
QString libraryVersionsText();
// The picture both windows show, loaded once.
const QPixmap& identityBackdrop();

class SplashScreen : public QDialog {
    Q_OBJECT
public:
    explicit SplashScreen(IdentityWindowServices services, QWidget* parent = nullptr);
    QLabel* m_Copyright() const;
    const ui::builder::ControlTable& controls() const { return m_controls; }

    void Event_Open();
    void Event_Paint(int, QPainter&) {}  // only the backdrop and the label show

private:
    IdentityWindowServices m_services;
    ui::builder::ControlTable m_controls;
};

class About : public QDialog {
    Q_OBJECT
public:
    explicit About(IdentityWindowServices services, QWidget* parent = nullptr);
    QLabel* MBS_Version() const;
    QLabel* m_Copyright() const;
    const ui::builder::ControlTable& controls() const { return m_controls; }

    bool Event_MouseDown(int index, int x, int y);
    bool Event_KeyDown(int index, const QString& key);
    void Event_Open();

private:
    IdentityWindowServices m_services;
    ui::builder::ControlTable m_controls;
};

}  // namespace zentyr::app
