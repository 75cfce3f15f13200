// Whole runs of the real tests through the program's own wiring: the shell over both libraries,
// a simulated display and the simulated ZentyrC. Every prompt is answered through the dialog
// service's observer as a user answers it; the pages' buttons are pressed as they come up.
#include "common/texts/Qorvel_Strings1.h"
#include "platform/plugin/PluginHost.h"
#include "sim/attach/SimulationAttach.h"
#include "sim/colorimeter/SimTransport.h"
#include "sim/colorimeter/SimulatedDevice.h"
#include "tests/support/SimulatedRig.h"
#include "tests/support/TempHome.h"
#include "tests/support/XmlReadBack.h"
#include "tests/zentyrcalqorvel/analyses/MeasuringTestsWorld.h"
#include "tests/zentyrcalqorvel/windows/main/MainWindowFixture.h"
#include "zentyrcalqorvel/app/QorvelShell.h"
#include "zentyrcalqorvel/windows/main/QorvelWindows.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace zentyr::qorvel {
namespace {

using namespace std::chrono_literals;

// Plays the user from two sides: a timer polls the main, report and reference-file windows, while
// the dialog observer answers the prompt windows. Both work only while events are running, which
// run() sees to as it waits. The observer and the timer keep this object's address, so it has to
// live as long as windows can come up.
class ProgramRun {
public:
    ProgramRun(QorvelWindows& windows, test::SimulatedRig& rig, display::DisplayId display)
        : m_windows(windows), m_rig(rig), m_display(display)
    {
        rig.dialogs().setObserver([this](QWidget& window, ui::DialogKind) {
            // The zero timer answers from the event loop, once the observer's call has returned.
            // The window as context and the QPointer both keep the answer away from a window
            // destroyed in between.
            QTimer::singleShot(0, &window, [this, shown = QPointer<QWidget>(&window)] {
                if (shown)
                    answer(*shown);
            });
        });
        QObject::connect(&m_driver, &QTimer::timeout, [this] { drive(); });
        m_driver.start(20);
    }

    // A run of the ticked tests (tickTests' letters); the sections the report window was handed.
    QStringList run(const QString& tests)
    {
        wndMain& w = m_windows.main();
        testing::tickTests(w, tests);
        // Cleared before the start so that the wait below ends on this run's report and not on the
        // previous one's, and so that page 12 gets its presets again.
        m_sections.reset();
        m_presetsEntered = false;
        m_rig.dialogs().enqueue(ui::ScriptedAnswer::pressCancel());  // the report saved nowhere
        w.cmdBeginTests()->click();
        // A run that stalls comes back after the limit as a one-item list, so the caller's
        // comparison prints this sentence in place of section names.
        if (!test::pumpUntil([this] { return m_sections.has_value(); }, 120s))
            return {QStringLiteral("the run did not end")};
        return *m_sections;
    }

    // Grows over all runs of this object; run() does not clear it.
    QStringList prompts;

private:
    // The user at the main window and the reference-file window.
    void drive()
    {
        // A click below may run an event loop of its own in which the timer fires again. Those
        // ticks are dropped, so a window opened modally inside such a click is left to answer().
        if (m_driving)
            return;
        m_driving = true;
        wndMain& w = m_windows.main();
        // The report comes first because the main window may be visible as well. exists() is asked
        // before the second call, which would make the window.
        if (m_windows.report().exists() && m_windows.report()().isModal() && m_windows.report()().isVisible()) {
            // The first two children of the root are no test sections, so mid(2) leaves just the
            // sections. Setting the value is what ends the wait in run().
            m_sections = test::childNames(m_windows.report()().mReportXML().documentElement()).mid(2);
            m_windows.report()().close();
        } else if (w.isVisible()) {
            // At most one page is served per tick; on a page without a case the driver waits for
            // the program to move on.
            switch (w.shownPage()) {
            case 2: w.cmdNext_Page2()->click(); break;
            case 4: w.cmdMeasureWhite()->click(); break;
            case 6: w.cmdNoGammaSetting()->click(); break;
            case 9: w.cmdStartContrast()->click(); break;
            case 11: w.cmdOSDpresent()->click(); break;
            case 12:
                // The page can still be up at a later tick; without the flag both presets would be
                // entered again.
                if (!m_presetsEntered) {
                    m_presetsEntered = true;
                    for (const char* preset : {"Native", "Warm"}) {
                        w.txtOSDSetting()->setText(QLatin1String(preset));
                        w.cmdAddOSDSetting()->click();
                    }
                    w.cmdNextGotoOSDMeasurement()->click();
                }
                break;
            default: break;
            }
        } else if (m_windows.testWindowsExist()) {
            // Reached only while the main window is hidden. testWindowsExist() is asked first so
            // that polling does not itself make the test windows.
            if (wndCalibrationAccuracy* accuracy = m_windows.testWindows().openCalibrationAccuracy();
                accuracy && accuracy->isVisible()) {
                prompts << accuracy->mSelectFile()->currentText();
                accuracy->cmdOKforMeasurement()->click();
            }
        }
        m_driving = false;
    }

    // The prompts as a user answers them; the display is set as a prompt asks.
    void answer(QWidget& window)
    {
        if (auto* place = qobject_cast<wndPlaceSensor*>(&window)) {
            place->cmdOKforMeasurement()->click();
        } else if (auto* preset = qobject_cast<wndOSDSettings*>(&window)) {
            const QString text = preset->lbText()->text();
            prompts << text;
            sim::VirtualPanel* panel = m_rig.world().panel(m_display).value();
            // The trailing space belongs to the prefix, so mid() starts at the number itself.
            // chopped(1) then drops the one character after it: a rest of "80%" gives 80. In any
            // other prompt the preset stands between the quotes, so "Set OSD to 'Warm'" gives
            // Warm.
            const QString brightness = texts::Qorvel_Strings1::kSetBrightnessTo() + QLatin1Char(' ');
            if (text.startsWith(brightness))
                panel->controls().setBrightness(text.mid(brightness.size()).chopped(1).toInt());
            else
                (void)panel->controls().applyPreset(text.section('\'', 1, 1));
            // Pressed last, as the panel must already have the requested setting when the
            // measurement starts.
            preset->Measure()->click();
        } else if (auto* cell = qobject_cast<wndPlaceSensorToMeasureUniformity*>(&window)) {
            cell->Measure()->click();
        } else if (auto* review = qobject_cast<wndNextUniformityResult*>(&window)) {
            review->Cancel()->click();
        }
    }

    QorvelWindows& m_windows;
    test::SimulatedRig& m_rig;
    display::DisplayId m_display;
    QTimer m_driver;
    bool m_driving = false;
    bool m_presetsEntered = false;
    // Empty until a report has been read, which keeps "not finished yet" apart from a report
    // without sections.
    std::optional<QStringList> m_sections;
};

TEST(ProgramRunTest, TheRealTestsFillTheReportWithTheTickedSectionsInTheirOrder)
{
    QCoreApplication::setApplicationName(QStringLiteral("ZentyrCalQorvel"));
    ASSERT_TRUE(sim::attachSimulation());
    test::SimulatedRig rig{test::SimulatedRig::ProcessDisplays{}};
    ASSERT_TRUE(rig.isOverSimulatedDisplays());
    ASSERT_TRUE(rig.setDisplays(1));
    // Without noise the simulated readings do not vary at random between runs.
    for (const auto& device : rig.attachColorimeters({})->attached())
        device->setNoise(false);
    // Declared outside the block below, so the loaded modules outlast the shell and the windows.
    plugin::PluginHost host;
    for (const char* module : {"liblutorix.so", "libphotrix.so"})
        ASSERT_TRUE(host.loadModule(test::binPath(QLatin1String(module)).toStdString()).ok());
    test::UnhandledErrors errors;
    {
        QorvelShell shell(host, rig.displays(), test::binPath(QStringLiteral("Support")), &rig.dialogs());
        QorvelWindows windows(shell);
        ASSERT_TRUE(shell.start());
        ProgramRun user(windows, rig, rig.display(0).id);

        // The letters are deliberately not in report order: the sections must follow the program's
        // order, not that of the ticking.
        EXPECT_EQ(user.run(QStringLiteral("acotug")),
                  (QStringList{"gamut", "uniformity", "tone", "contrast", "osd", "coloraccuracy"}));
        EXPECT_TRUE(user.prompts.contains("Set OSD to 'Native'"));
        EXPECT_TRUE(user.prompts.contains("Set OSD to 'Warm'"));
        EXPECT_TRUE(user.prompts.contains("Colors24.txt"));
        EXPECT_EQ(windows.main().shownPage(), 0);
        // A second run in the same program must start a fresh report: had the first one's sections
        // stayed, more than these two would come back.
        EXPECT_EQ(user.run(QStringLiteral("gc")), (QStringList{"gamut", "contrast"}));
        EXPECT_EQ(rig.dialogs().problems(), QStringList());

        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        QCoreApplication::exec();
        shell.app().Event_Close();
    }
}

}  // namespace
}  // namespace zentyr::qorvel
