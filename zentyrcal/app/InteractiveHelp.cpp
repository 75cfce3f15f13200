/*
 * Finds the help file for a wizard page or control and loads it in the viewer in use: the docked
 * one once Dock has run, else the help engine's. Both kinds of request end in show, which keeps
 * CurrentFile and mBlank in step so that Dock can load the same page again. Requests from controls
 * come through the router, whose callbacks hold this object's address, so the object must outlive
 * it.
 */
#include "zentyrcal/app/InteractiveHelp.h"

#include "common/ui/HelpViewer.h"
#include "common/ui/builder/ControlTable.h"
#include "common/ui/builder/WindowBuilder.h"
#include "zentyrcal/app/AppUtils.h"
#include "zentyrcal/app/WizardPage.h"
#include "zentyrcal/app/WizardState.h"

#include <QFileInfo>
#include <QTextBrowser>

namespace zentyr::app {

void InteractiveHelp::Dock(QWidget& content, QTextBrowser& viewer)
{
    ui::builder::setContentSize(content, QSize(1280, content.height()));
    // Held by a QPointer: once the docked widget is destroyed, Viewer falls back to the engine's.
    m_viewer = &viewer;
    if (m_wiring.engine && m_wiring.engine->viewer())
        m_wiring.engine->viewer()->hide();
    if (mBlank || CurrentFile.isEmpty())
        SetToBlank();
    else
        (void)ui::LoadHelpPage(&viewer, CurrentFile);
    mDocked = true;
}

QTextBrowser* InteractiveHelp::Viewer() const
{
    if (mDocked && m_viewer)
        return m_viewer;
    if (m_wiring.engine && m_wiring.engine->viewer())
        return m_wiring.engine->viewer()->browser();
    return nullptr;
}

void InteractiveHelp::show(const base::Folder& file)
{
    // An empty value and a path that is no regular file both count as missing; the viewer is then
    // blanked rather than left on the previous page.
    const bool found = file && QFileInfo(*file).isFile();
    if (found) {
        CurrentFile = *file;
        mBlank = false;
        if (QTextBrowser* viewer = Viewer())
            (void)ui::LoadHelpPage(viewer, *file);
        else if (m_wiring.engine)
            m_wiring.engine->Run(*file);
    } else {
        SetToBlank();
    }
    ShowHelpHint(QStringLiteral("%1\n%2").arg(
        found ? QStringLiteral("Help file found:") : QStringLiteral("Help file missing:"), file.value_or(QString())));
}

void InteractiveHelp::DisplayWizardPageHelp(const WizardPage* page)
{
    if (!mEnabled || !page)
        return;
    show(base::Utils::GetWizardPageHelpFile(m_wiring.location, page->fHelpFileName));
}

void InteractiveHelp::DisplayControlHelp(const WizardPage* page, const QObject& control, bool orrin)
{
    QString name = ui::builder::helpName(&control);
    if (orrin)
        name += QStringLiteral("_Orrin");
    DisplayControlHelp(page, name);
}

void InteractiveHelp::DisplayControlHelp(const WizardPage* page, const QString& helpName)
{
    // Unlike page help, control help needs an active main window, and an unset callback counts as
    // inactive.
    if (!mEnabled || !m_wiring.mainWindowActive || !m_wiring.mainWindowActive() || !page)
        return;
    show(base::Utils::GetControlHelpFile(m_wiring.location, page->fHelpFileName, helpName));
}

void InteractiveHelp::SetToBlank()
{
    mBlank = true;
    CurrentFile.clear();
    if (QTextBrowser* viewer = Viewer())
        viewer->setHtml(QString());
}

void InteractiveHelp::ShowHelpHint(const QString& hint)
{
    if (m_wiring.showHint && m_wiring.controlKeyHeld && m_wiring.controlKeyHeld())
        m_wiring.showHint(hint);
}

ui::builder::HelpRouter InteractiveHelp::router(std::function<WizardPage*()> currentPage)
{
    ui::builder::HelpRouter::Wiring wiring;
    // Read at each request, so a change of mEnabled reaches routers already made; mainWindowActive
    // is copied as it stands now.
    wiring.helpOn = [this] { return mEnabled; };
    wiring.mainWindowActive = m_wiring.mainWindowActive;
    wiring.currentPage = [currentPage]() -> QObject* { return currentPage(); };
    wiring.showControlHelp = [this](QObject& page, const QString& name) {
        // The cast gives null for a page that is no WizardPage, and DisplayControlHelp then
        // returns.
        DisplayControlHelp(qobject_cast<WizardPage*>(&page), name);
    };
    return ui::builder::HelpRouter(std::move(wiring),
                                   {[] { return WizardState::shared().track(); }, [] { return Utils::IsUnisync(); }});
}

}  // namespace zentyr::app
