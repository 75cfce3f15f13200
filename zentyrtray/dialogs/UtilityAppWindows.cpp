#include "zentyrtray/dialogs/UtilityAppWindows.h"

#include "zentyrtray/core/VersionInfo.h"

#include <QEvent>
#include <QEventLoop>

#include <stdexcept>

namespace zentyr::tray {
namespace {

QPixmap pixmapOf(const PictureRef& picture) { return picture ? QPixmap::fromImage(picture->normal) : QPixmap(); }

// One about window for the application; the window itself stays with it until replaced.
class HeldSplashScreen : public AboutWindow {
public:
    explicit HeldSplashScreen(std::unique_ptr<SplashScreen> window) : m_window(std::move(window)) {}
    void hide() override { m_window->Dispose(); }
    void waitUntilHidden() override
    {
        QEventLoop loop;
        struct HideWatch : QObject {
            QEventLoop* loop;
            bool eventFilter(QObject*, QEvent* event) override
            {
                if (event->type() == QEvent::Hide)
                    loop->quit();
                return false;
            }
        } watch;
        watch.loop = &loop;
        m_window->installEventFilter(&watch);
        if (m_window->isVisible())
            loop.exec();
        m_window->removeEventFilter(&watch);
    }

private:
    std::unique_ptr<SplashScreen> m_window;
};

}  // namespace

void UtilityAppWindows::DoCenterOnMainScreen(QWidget& window, bool centreVertically)
{
    UtilityApp::DoCenterOnMainScreen(&window, centreVertically);
}

QPixmap UtilityAppWindows::GetZentyrIcon()
{
    const PictureRef icon = m_app.GetZentyrIcon();
    if (!icon)
        throw std::runtime_error("the utility's icon cannot be loaded");
    return pixmapOf(icon);
}

QPixmap UtilityAppWindows::ZCUtilitySplash()
{
    const PictureRef picture = m_app.pictures().ZCUtilitySplash();
    if (!picture)
        throw std::runtime_error("the about picture cannot be loaded");
    return pixmapOf(picture);
}

QString UtilityAppWindows::GetApplicationName() const { return VersionInfo::GetApplicationName(); }

QString UtilityAppWindows::GetApplicationVersion() const
{
    return VersionInfo::GetApplicationVersion(m_app.services().version);
}

bool UtilityAppWindows::IsControlKeyDown() const { return controlDown(m_app.services().keys); }

std::unique_ptr<AboutWindow> SplashScreenFactory::make(bool onStartup, bool showUserName, int displaySeconds)
{
    return std::make_unique<HeldSplashScreen>(
        std::make_unique<SplashScreen>(m_context, m_app, onStartup, showUserName, displaySeconds));
}

UtilityWindows::UtilityWindows(UtilityApp& app, const ui::DialogContext& context)
    : m_services(app), m_dismissal(m_services), m_dialogs(context, m_services, m_dismissal),
      m_about(context.build, m_services)
{
    UtilityServices& wired = app.services();
    wired.dialogs = &m_dialogs;
    wired.aboutWindows = &m_about;
    wired.endOpenAlert = [this] { m_dialogs.endOpenAlert(); };
}

}  // namespace zentyr::tray
