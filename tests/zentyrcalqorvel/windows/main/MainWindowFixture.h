/*
 * Builds the surroundings a main window needs and records what the window asks of them. SetUp
 * prepares the displays, globals, texts and help, after which a test calls open() for the window
 * and may reach the report window through report(). Quitting, activating and closing test windows
 * are replaced by counters and a list, so a test can check them without the program ending. A test
 * that needs other callbacks sets wire before open(), because the wiring is put together at that
 * call. The free functions write files, tick tests and send mouse presses for the tests built on
 * this fixture.
 */
#pragma once
// A main window over both libraries and three simulated displays whose records the test
// writes, the scripted dialogs, a report window, and the interactive help over a help folder
// of the test's home; the program is named as the analysis program is, so its folders are
// ~/.config/Orvanta/ZentyrCal.
#include "common/base/Utils.h"
#include "common/store/records/DisplayFacts.h"
#include "common/texts/Catalogue.h"
#include "common/texts/globals.h"
#include "common/texts/wndReport.h"
#include "common/ui/DialogContext.h"
#include "common/ui/ScriptedDialogService.h"
#include "common/ui/ZentyrIcon.h"
#include "common/ui/builder/KindRegistry.h"
#include "platform/plugin/PluginHost.h"
#include "tests/support/SimulatedRig.h"
#include "tests/support/TempHome.h"
#include "zentyrcalqorvel/app/Globals.h"
#include "zentyrcalqorvel/app/InteractiveHelp.h"
#include "zentyrcalqorvel/report/window/wndReport.h"
#include "zentyrcalqorvel/windows/main/wndMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <memory>

namespace zentyr::qorvel::testing {

inline QString sharedFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
        QStringLiteral("/Orvanta/ZentyrCal");
}
inline QString handOffFile() { return sharedFolder() + QStringLiteral("/qorvel_startup"); }
inline QString reportsFolder() { return sharedFolder() + QStringLiteral("/Qorvel"); }

// Creates the folders on the way and replaces a file already there. The assertion ends just this
// function, so a caller goes on after a failed open, although the test is marked as failed.
inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class MainWindowTest : public ::testing::Test {
public:
    void SetUp() override
    {
        // The name is set before globals.Constructor() runs, because the program's folders depend
        // on it.
        QCoreApplication::setApplicationName(QStringLiteral("ZentyrCalQorvel"));
        // The test stops here unless the displays are simulated, before any module is loaded.
        ASSERT_TRUE(rig.isOverSimulatedDisplays());
        for (const char* module : {"liblutorix.so", "libphotrix.so"})
            ASSERT_TRUE(host.loadModule(test::binPath(QLatin1String(module)).toStdString()).ok());
        // The displays have to exist before globals.Constructor(), which is then expected to list
        // one tracker object for each.
        ASSERT_TRUE(rig.setDisplays(3));
        ASSERT_TRUE(globals.Constructor().ok());
        ASSERT_EQ(globals.trackerObjects().size(), 3u);
        // Gives the displays the names Display X, Display Y and Display Z, with Screen 0, Screen 1
        // and Screen 2 as the user's names.
        for (int i = 0; i < 3; ++i)
            setRecord(i, QStringLiteral("Display %1").arg(QChar(u'X' + i)), QStringLiteral("Screen %1").arg(i));
        ui::registerSharedKinds(kinds);
        context.kinds = &kinds;
        context.texts = [](QStringView key) { return texts::textForKey(key); };
        context.pictures = &pictures;
        // The context keeps the address of the router, which is filled a few lines below; that is
        // early enough because no window is built before open().
        context.help = &router;
        InteractiveHelpWiring help;
        help.fMyHelp = QDir::homePath() + QStringLiteral("/Help Files");
        help.fHelpFolder = QDir::homePath() + QStringLiteral("/Support Help");
        help.language = [] { return texts::globals::kLanguage(); };
        help.showMessage = [this](const QString& text) { rig.dialogs().message({.message = text}); };
        interactiveHelp.configure(help);
        router = interactiveHelp.router();
        // The wiring is passed as a function and built when it is asked for, not during SetUp.
        reportAccess = std::make_unique<ReportWindowAccess>(context, [this] { return reportWiring(); });
    }
    void TearDown() override
    {
        // The main window goes first because its wiring holds a plain pointer to the report
        // access, and globals go last because both windows refer to them.
        window.reset();
        reportAccess.reset();
        // A problem noted by the scripted dialogs fails the test even if its own checks passed.
        EXPECT_EQ(rig.dialogs().problems(), QStringList());
        globals.Destructor();
    }

    // The record of tracker display i.
    void setRecord(int i, const QString& name, const QString& user)
    {
        // The index has to be 0, 1 or 2; at() throws for anything else.
        const plugins::GammaObject display = globals.trackerObjects().at(size_t(i));
        globals.displayInfo()->SetValue(display, QStringLiteral("DisplayName"), name);
        globals.displayInfo()->SetValue(display, QStringLiteral("DisplayNameUser"), user);
    }
    void setRecordName(int i, const QString& name)
    {
        globals.displayInfo()->SetValue(globals.trackerObjects().at(size_t(i)), QStringLiteral("DisplayName"), name);
    }
    ZPObject* trackerDisplay(int i) const { return globals.trackerObjects().at(size_t(i)).object(); }

    MainWindowWiring wiring()
    {
        MainWindowWiring w;
        w.globals = &globals;
        w.dialogs = &rig.dialogs();
        w.report = reportAccess.get();
        w.doQuit = [this] { ++quits; };
        w.doActivate = [this] { ++activations; };
        w.displayControlHelp = [this](const QWidget& win, const QObject& control) {
            interactiveHelp.DisplayControlHelp(&win, control);
        };
        w.displayHelpFile = [this](const QString& page) { interactiveHelp.DisplayHelpFile(page); };
        w.closeTestWindow = [this](const QString& name) { closed << name; };
        // Runs last, so a test can replace any of the callbacks set above.
        if (wire)
            wire(w);
        return w;
    }
    ReportWindowWiring reportWiring()
    {
        ReportWindowWiring w;
        w.globals = &globals;
        w.dialogs = &rig.dialogs();
        w.quitting = [] { return false; };
        w.startingPage = [this] {
            ++startingPages;
            // Uses the main window without a check, so open() must have been called before the
            // report window asks for the starting page.
            window->DoStartingPage();
        };
        return w;
    }
    wndReport& report() { return (*reportAccess)(); }
    // A new window, its help pane handed to the interactive help.
    template <class W = wndMain>
    W& open()
    {
        // A second call replaces the window, and a reference from an earlier open() is then no
        // longer valid.
        auto made = std::make_unique<W>(context, wiring());
        // The reference is taken before the pointer is moved, since the member knows the window
        // only as a wndMain.
        W& typed = *made;
        window = std::move(made);
        // The help pane belongs to the new window, so the interactive help has to be pointed at it
        // after every open().
        interactiveHelp.Init(window->HelpViewer());
        return typed;
    }

    // The order of these members counts: facts and globals are built from the rig and the host, so
    // those two come first and are destroyed after them.
    test::SimulatedRig rig{test::SimulatedRig::ProcessDisplays{}};
    plugin::PluginHost host;
    store::SystemDisplayFacts facts{rig.displays()};
    Globals globals{{&host, &rig.dialogs(), &facts, &rig.displays()}};
    ui::builder::KindRegistry kinds = ui::builder::KindRegistry::withPlainKinds();
    ui::builder::PictureCache pictures{&ui::sharedPicture};
    ui::builder::HelpRouter router;
    ui::builder::BuildContext context;
    InteractiveHelp interactiveHelp;
    std::unique_ptr<ReportWindowAccess> reportAccess;
    int quits = 0;
    int activations = 0;
    int startingPages = 0;
    QStringList closed;
    // May be left empty; wiring() checks before calling it.
    std::function<void(MainWindowWiring&)> wire;  // what a fixture built on this one adds
    std::unique_ptr<wndMain> window;
};

// The ticks as letters: g gamut, u uniformity, t tone response, c contrast, o display presets,
// a colour accuracy; a letter ticks its test, the others are unticked.
inline void tickTests(wndMain& w, const QString& tests)
{
    // Every box is set from the letters, so "gt" ticks gamut and tone response and unticks the
    // other four, and an empty string unticks all six.
    w.chkGamut()->setChecked(tests.contains('g'));
    w.chkScreenUniformity()->setChecked(tests.contains('u'));
    w.chkToneResponse()->setChecked(tests.contains('t'));
    w.chkWhiteLuminanceAndContrast()->setChecked(tests.contains('c'));
    w.chkWhitePointOSDsettings()->setChecked(tests.contains('o'));
    w.chkCalibrationAccuracy()->setChecked(tests.contains('a'));
}

// A left-button press and release at a point of the widget.
inline void press(QWidget& widget, QPoint at = {2, 2})
{
    // The press names the left button as held down, the release names none, as with a real mouse.
    // Both are delivered before the function returns.
    QMouseEvent down(QEvent::MouseButtonPress, at, widget.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&widget, &down);
    QMouseEvent up(QEvent::MouseButtonRelease, at, widget.mapToGlobal(at), Qt::LeftButton, {}, {});
    QCoreApplication::sendEvent(&widget, &up);
}

// A place in the window's coordinates.
inline QRect windowPlace(const QWidget& control)
{
    // The control's own origin is mapped to its window, so the result does not depend on how
    // deeply it is nested.
    return QRect(control.mapTo(control.window(), QPoint()), control.size());
}

}  // namespace zentyr::qorvel::testing
