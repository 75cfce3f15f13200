/*
 * Builds the status item's menu and turns a chosen entry into a start of the command timer. Run is
 * the entry point for a click and for a panel about to show the menu: it refreshes the displays,
 * then rebuilds all entries from the current state. The item and the QMenu are created by the
 * first build and kept, while the actions, the one-click lists and the enable states are made
 * anew. Later builds have to go through DoRebuildZentyrAMenu, because the build itself only
 * appends.
 */
#include "zentyrtray/app/StatusMenu.h"

#include "common/texts/DallowStrings.h"
#include "common/texts/UtilityStrings.h"
#include "common/texts/UtilityStringsCHANGED.h"
#include "common/texts/Vosk3_10_Strings.h"
#include "zentyrtray/app/OneClick.h"
#include "zentyrtray/core/TrayIdentity.h"
#include "zentyrtray/tasks/CommandTimer.h"
#include "zentyrtray/tasks/MonitorMonitors.h"

#include <QAction>

namespace zentyr::tray {
namespace {

// What an entry needs to be enabled. NoProfileWindow ignores running programs, so the status entry
// stays usable during a calibration; the others are off while one runs. Always stands only on
// separators, which are skipped before the rule is read.
enum class Rule { NoProfileWindow, CalibrationProgramFound, NotBusy, Always };

struct MenuEntry {
    QString (*title)(const Globals& globals);  ///< null for a separator
    int64_t tag;
    Rule rule;
};

QString launchTitle(const Globals& globals)
{
    return texts::UtilityStrings::kMenuLaunchVantri().replace(QStringLiteral("{appname}"), globals.gLaunchAppName);
}

// Entries 1 to 10 of the menu; the one-click rows and Quit follow.
const MenuEntry kFixedEntries[] = {
    {[](const Globals&) { return texts::UtilityStrings::kMenuStatus(); }, 2360, Rule::NoProfileWindow},
    {&launchTitle, 2361, Rule::CalibrationProgramFound},
    {nullptr, 0, Rule::Always},
    {[](const Globals&) { return texts::Vosk3_10_Strings::MenuItem_Preferences(); }, 2366, Rule::NotBusy},
    {[](const Globals&) {
         return texts::UtilityStrings::kAbout() + QStringLiteral(" ") + QString::fromLatin1(kApplicationName) +
             QStringLiteral("...");
     },
     2368, Rule::NotBusy},
    {[](const Globals&) { return texts::UtilityStringsCHANGED::kMenuTakeAmbientLightMeasurement(); }, 2369,
     Rule::NotBusy},
    {nullptr, 0, Rule::Always},
    {[](const Globals&) { return texts::DallowStrings::kWhatsNew(); }, 2371, Rule::NotBusy},
    {nullptr, 0, Rule::Always},
    {[](const Globals&) { return texts::UtilityStringsCHANGED::kMenuProfileManagement(); }, 2370, Rule::NotBusy},
};

constexpr int64_t kQuitCommand = 2372;

}  // namespace

StatusMenu::StatusMenu(UtilityApp& app, ItemFactory makeItem, std::function<void()> whatsNewPrefsCheck)
    : m_app(app), m_makeItem(std::move(makeItem)), m_whatsNewPrefsCheck(std::move(whatsNewPrefsCheck))
{
}

StatusMenu::~StatusMenu()
{
    // The state holds a plain pointer to the item, so it is emptied before the item is destroyed,
    // and only if it still points to this one.
    if (m_app.state().fNSStatusItem == m_item.get())
        m_app.state().fNSStatusItem = nullptr;
    // Removed while the menu still stands, each action takes its item of the exported menu with
    // it; the menu's own end leaves those items behind.
    if (m_menu)
        m_menu->clear();
}

// The escaped title is for display only: "R&D" is set as "R&&D" and shown as "R&D", while the
// timer receives the unescaped text. Fixed entries keep the display index -1.
void StatusMenu::addEntry(const QString& title, int64_t tag, bool enabled, int64_t displayIndex)
{
    // A "&" in a display's name is shown as it is, not taken for a shortcut mark.
    auto* action = new QAction(QString(title).replace(QLatin1Char('&'), QStringLiteral("&&")), m_menu.get());
    action->setEnabled(enabled);
    action->setData(QVariant::fromValue<qlonglong>(tag));
    // The action is also the connection's context, so the handler goes with it at the next
    // rebuild. The timer is looked up at the moment of the click, and without one the click does
    // nothing.
    QObject::connect(action, &QAction::triggered, action, [this, title, tag, displayIndex] {
        if (CommandTimer* timer = m_app.state().fTimerCommand)
            timer->Start(kPeriod, tag, title, displayIndex);
    });
    m_items.append(action);
    m_menu->addAction(action);
}

void StatusMenu::addSeparator()
{
    QAction* separator = m_menu->addSeparator();
    m_items.append(separator);
}

void StatusMenu::DoBuildZentyrAMenu()
{
    UtilityState& state = m_app.state();
    if (m_whatsNewPrefsCheck)
        m_whatsNewPrefsCheck();
    const bool calibrationRuns = m_app.VoskIsRunning();
    const bool analysisRuns = m_app.QorvelIsRunning();
    const bool busy = calibrationRuns || analysisRuns || state.fDoingProfileManagement;
    // Ends one past the last one-click tag: with the first at 2500 and two displays, the rows take
    // 2500 and 2501 and this value becomes 2502. With no displays both stay equal, an empty range.
    state.fLastOneClickCommand = state.fFirstOneClickCommand;

    if (!m_item) {
        m_item = m_makeItem();
        state.fNSStatusItem = m_item.get();
        m_item->setClickHandler([this] { Run(); });
        m_app.DoSetMenuIcon(0, 0, 0, 0);
    }
    m_app.DoMakeCocoaMenuClickActionAvailable();

    if (!m_menu) {
        m_menu = std::make_unique<QMenu>();
        // A panel that opens the exported menu itself gets the click's steps first.
        m_item->setMenu(m_menu.get(), [this] { Run(false); });
    }

    // The name is refreshed once per build, after the status entry and ahead of the launch entry,
    // whose title function reads it.
    bool first = true;
    for (const MenuEntry& entry : kFixedEntries) {
        if (!entry.title) {
            addSeparator();
            continue;
        }
        bool enabled = !busy;
        if (entry.rule == Rule::NoProfileWindow)
            enabled = !state.fDoingProfileManagement;
        else if (entry.rule == Rule::CalibrationProgramFound)
            enabled = !m_app.globals().gMainApp.isEmpty() && !busy;
        addEntry(entry.title(m_app.globals()), entry.tag, enabled);
        if (first) {
            // The launch entry names the calibration program of this moment.
            m_app.SetMainAppName();
            first = false;
        }
    }

    // Emptied here because the collecting function appends; otherwise each build would list the
    // displays again.
    state.fOneClickNames.clear();
    state.fOneClickIsCalibrated.clear();
    DoGetOneClickDisplayInfo(m_app);
    if (!state.fOneClickNames.isEmpty()) {
        addSeparator();
        const QString base = oneClickBaseTitle();
        // Row i has tag first + i and display index i, so it points at the same place in
        // fOneClickNames. It is enabled only for a display calibrated before, and only while
        // nothing is busy.
        for (qsizetype i = 0; i < state.fOneClickNames.size(); ++i) {
            addEntry(base + QStringLiteral(" ") + state.fOneClickNames[i] + QStringLiteral("..."),
                     state.fFirstOneClickCommand + i, !busy && state.fOneClickIsCalibrated.value(i), i);
            ++state.fLastOneClickCommand;
        }
    }
    addSeparator();
    addEntry(texts::Vosk3_10_Strings::IDS_Quit(), kQuitCommand, true);
}

void StatusMenu::DoRebuildZentyrAMenu()
{
    // The menu owns its actions: clearing it deletes them.
    if (m_menu)
        m_menu->clear();
    // These are plain pointers to the actions just deleted, so they must go before the build
    // appends the new ones.
    m_items.clear();
    DoBuildZentyrAMenu();
}

void StatusMenu::Run(bool openMenu)
{
    UtilityState& state = m_app.state();
    // The display check runs before the rebuild, so that the one-click rows are collected after
    // it.
    if (state.fMonitorMonitors)
        state.fMonitorMonitors->MonitorMonitorsEvent();
    if (state.fDoingProfileManagement)
        m_app.DoActivate();
    DoRebuildZentyrAMenu();
    // When a panel is already opening the menu, openMenu is false and only the contents are
    // renewed.
    if (openMenu && m_menu && m_item)
        m_item->popUp(*m_menu);
}

}  // namespace zentyr::tray
