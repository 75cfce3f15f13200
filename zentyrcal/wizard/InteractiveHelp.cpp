/*
 * Finds the help file for a wizard page or control and shows it in the docked viewer. Both kinds
 * of lookup end in lookedUp, which loads the file or blanks the viewer and then offers a hint.
 * CurrentFile and mBlank are kept up even without a viewer, so Dock can show what was asked for
 * earlier. Requests that come from the pointer are dropped while it rests where it was when the
 * page's help was shown.
 */
#include "zentyrcal/wizard/InteractiveHelp.h"

#include "common/ui/HelpBrowser.h"
#include "common/ui/HelpHintWindow.h"
#include "common/ui/HelpViewer.h"
#include "common/ui/builder/ControlTable.h"
#include "common/ui/builder/WindowBuilder.h"
#include "platform/system/KeyState.h"
#include "zentyrcal/wizard/HelpViewerWindow.h"
#include "zentyrcal/wizard/PointedHelp.h"
#include "zentyrcal/wizard/WizardPage.h"
#include "zentyrcal/wizard/WizardState.h"

#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QTextBrowser>
#include <QTextEdit>

namespace zentyr::app {
namespace {

constexpr int kHelpShownWidth = 1280;

}  // namespace

InteractiveHelp::InteractiveHelp(Wiring wiring) : m_wiring(std::move(wiring)) {}
InteractiveHelp::InteractiveHelp(InteractiveHelp&&) noexcept = default;
InteractiveHelp& InteractiveHelp::operator=(InteractiveHelp&&) noexcept = default;
// Defined here, where HelpViewerWindow, HelpHintWindow and PointedHelp are complete types, which
// deleting the owned objects needs.
InteractiveHelp::~InteractiveHelp() = default;

QTextBrowser* InteractiveHelp::Viewer() const { return m_viewer; }

void InteractiveHelp::Dock(QWidget& content, QTextBrowser& viewer)
{
    ui::builder::setContentSize(content, QSize(kHelpShownWidth, content.height()));
    m_viewer = &viewer;
    if (auto* browser = qobject_cast<ui::HelpBrowser*>(&viewer))
        browser->confineTo(m_wiring.location.helpFolder.value_or(QString()), m_wiring.openWebLink);
    if (!m_viewerWindow && m_wiring.build) {
        m_viewerWindow = std::make_unique<HelpViewerWindow>(*m_wiring.build);
        m_viewerWindow->HelpViewer()->confineTo(m_wiring.location.helpFolder.value_or(QString()), m_wiring.openWebLink);
    }
    if (m_viewerWindow)
        m_viewerWindow->hide();
    // The blank state is tested first, because after a failed lookup CurrentFile still names the
    // last page that was found, and loading it would show help for the wrong place.
    if (mBlank)
        SetToBlank();
    else if (!CurrentFile.isEmpty())
        (void)load(CurrentFile);
}

bool InteractiveHelp::load(const QString& file)
{
    // Answering true lets lookedUp clear mBlank, so that Dock later loads CurrentFile and not the
    // blank page.
    if (!m_viewer)
        return true;  // remembered for the docking
    return ui::LoadHelpPage(m_viewer, file).ok();
}

void InteractiveHelp::lookedUp(const base::Folder& file, const QString& pathText)
{
    const bool found = file && QFileInfo(*file).isFile();
    if (found) {
        // Set before the load, so the path is remembered even if loading fails; mBlank then keeps
        // its earlier value.
        CurrentFile = *file;
        if (load(*file))
            mBlank = false;
    } else {
        SetToBlank();
    }
    // The path text comes separately from the file, so the hint can name the path that was tried
    // when no file was found.
    ShowHelpHint((found ? QStringLiteral("Help file found:") : QStringLiteral("Help file missing:")) +
                 QLatin1Char('\n') + pathText);
}

QPoint InteractiveHelp::pointer() const { return m_wiring.pointer ? m_wiring.pointer() : QCursor::pos(); }

// The first movement ends the wait for good. With help shown at (400, 300), calls answer true
// while the pointer stays there; a call at (401, 300) clears the record, and a later return to
// (400, 300) counts as pointing.
bool InteractiveHelp::pointerStillAtPageArrival()
{
    if (m_pageHelpPointer && *m_pageHelpPointer == pointer())
        return true;
    m_pageHelpPointer.reset();
    return false;
}

void InteractiveHelp::DisplayWizardPageHelp(const WizardPage* page)
{
    if (!mEnabled || !page)
        return;
    // Only the help of an arriving page records the pointer. DisplayPointedPageHelp goes straight
    // to lookUpPageHelp, since a new record there would hold back the control help that follows.
    m_pageHelpPointer = pointer();
    lookUpPageHelp(*page);
}

void InteractiveHelp::lookUpPageHelp(const WizardPage& page)
{
    const base::HelpLocation& location = m_wiring.location;
    lookedUp(base::Utils::GetWizardPageHelpFile(location, page.fHelpFileName),
             base::Utils::GetWizardPageHelpPath(location, page.fHelpFileName));
}

// A control whose help name is "Start" gives "Start_Orrin" when orrin is set.
QString InteractiveHelp::controlHelpName(const QObject& control, bool orrin)
{
    QString name = ui::builder::helpName(&control);
    if (orrin)
        name += QStringLiteral("_Orrin");
    return name;
}

void InteractiveHelp::DisplayControlHelp(const WizardPage* page, const QObject& control, bool orrin)
{
    DisplayControlHelp(page, controlHelpName(control, orrin));
}

void InteractiveHelp::DisplayControlHelp(const WizardPage* page, const QString& helpName)
{
    // An unset mainWindowActive counts as an inactive window, so control help then never shows.
    if (!mEnabled || !m_wiring.mainWindowActive || !m_wiring.mainWindowActive() || !page)
        return;
    const base::HelpLocation& location = m_wiring.location;
    lookedUp(base::Utils::GetControlHelpFile(location, page->fHelpFileName, helpName),
             base::Utils::GetControlHelpPath(location, page->fHelpFileName, helpName));
}

void InteractiveHelp::DisplayPointedControlHelp(const WizardPage* page, const QString& helpName)
{
    // Shown under a resting pointer, or uncovered by a closing window: not pointed at.
    if (pointerStillAtPageArrival())
        return;
    DisplayControlHelp(page, helpName);
}

void InteractiveHelp::DisplayPointedPageHelp(const WizardPage* page)
{
    // The pointer test stands first so that a movement clears the record even while help is off or
    // the main window is inactive.
    if (pointerStillAtPageArrival() || !mEnabled || !m_wiring.mainWindowActive || !m_wiring.mainWindowActive() ||
        !page)
        return;
    lookUpPageHelp(*page);
}

void InteractiveHelp::SetToBlank()
{
    // Set before the early return, so a viewer docked later starts blank. CurrentFile is left
    // alone, and without a Blank.htm the viewer keeps its present page.
    mBlank = true;
    if (!m_viewer || !m_wiring.location.helpFolder)
        return;
    const QString blank = QDir(*m_wiring.location.helpFolder).filePath(QStringLiteral("Blank.htm"));
    if (QFileInfo(blank).isFile())
        (void)load(blank);
}

void InteractiveHelp::ShowHelpHint(const QString& hint)
{
    const bool held =
        m_wiring.controlKeyHeld ? m_wiring.controlKeyHeld() : system::processKeyState().isDown(system::Key::Control);
    if (!held)
        return;
    // A wired showHint takes the place of the hint window, which is otherwise made at the first
    // hint and reused with its text replaced.
    if (m_wiring.showHint) {
        m_wiring.showHint(hint);
        return;
    }
    if (!m_wiring.build)
        return;
    if (!m_hintWindow)
        m_hintWindow = std::make_unique<ui::HelpHintWindow>(
            *m_wiring.build, m_wiring.build->resolve(ui::builder::key("Vosk3_10_Strings.IDS_Help")));
    m_hintWindow->Log()->setPlainText(hint);
    m_hintWindow->show();
}

// The router's callbacks and PointedHelp refer back to this object, so it must stay in place and
// outlive the router. Calling this again replaces the earlier PointedHelp.
ui::builder::HelpRouter InteractiveHelp::router(std::function<WizardPage*()> currentPage)
{
    m_pointed = std::make_unique<PointedHelp>(*this, currentPage);
    ui::builder::HelpRouter::Wiring wiring;
    wiring.helpOn = [this] { return mEnabled; };
    wiring.mainWindowActive = m_wiring.mainWindowActive;
    wiring.currentPage = [currentPage]() -> QObject* { return currentPage(); };
    wiring.showControlHelp = [this](QObject& page, const QString& name) {
        // A page that is not a WizardPage becomes null in the cast, and DisplayControlHelp then
        // shows nothing.
        DisplayPointedControlHelp(qobject_cast<WizardPage*>(&page), name);
    };
    return ui::builder::HelpRouter(std::move(wiring),
                                   {[] { return WizardState::shared().track(); }, [] { return WizardState::shared().isUnisync(); }});
}

}  // namespace zentyr::app
