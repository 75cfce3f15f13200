// The validation results window offscreen: its text by a table of display-object values, the
// rounding, a failing delta E, its layout and keys, one instance per validation run; opened
// through App.Validate(1, true) on the rig's real display object after a scripted run.
#include "zentyrcal/pagekit/ValidationResultsDialog.h"
#include "common/colour/ColorSpaces.h"
#include "common/plugins/GammaTarget.h"
#include "common/ui/ScriptedDialogService.h"
#include "common/ui/builder/Canvas.h"
#include "common/ui/builder/DialogKeys.h"
#include "common/ui/builder/TableCheck.h"
#include "tests/support/CalibrationRig.h"
#include "tests/support/ModalRun.h"
#include "tests/common/ui/DialogFixture.h"
#include "zentyrcal/app/App.h"
#include "zentyrcal/app/AppGamma.h"
#include "zentyrcal/app/AppRunBindings.h"

#include <QDirIterator>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <stdexcept>

namespace zentyr::pages::test {
namespace {

using XYZ = colour::XYZColor;
using zentyr::test::onModalRun;

// Inverts the chromaticity formulas x = X/(X+Y+Z) and y = Y/(X+Y+Z). For (0.313, 0.329, 1.0) it
// gives X = 0.9514, Y = 1 and Z = 0.358 / 0.329 = 1.0881. Y passes through untouched, so a
// luminance can be compared exactly later; y must not be 0, as it is the divisor.
XYZ fromxyY(double x, double y, double Y) { return {x / y * Y, Y, (1 - x - y) / y * Y}; }

// Every file of the test's home with its bytes: preferences, display records, logs.
QMap<QString, QByteArray> homeFiles()
{
    // Keyed by full path, so two snapshots compare equal whatever order the walk took, and a new,
    // removed or rewritten file makes them differ.
    QMap<QString, QByteArray> files;
    QDirIterator walk(QDir::homePath(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        QFile file(walk.next());
        // A file that cannot be opened is left out of the snapshot instead of failing the test.
        if (file.open(QIODevice::ReadOnly))
            files.insert(file.fileName(), file.readAll());
    }
    return files;
}

// A display object whose readings the test sets; it counts what the window reads.
struct Readings : ValidationReadings {
    // -1 in this field marks a native white, for which the window shows "na" on both lines.
    int32_t kelvin = 6500;
    // The target carries a luminance of 1.0 while the measured white is in cd/m2. The rows at 40
    // and 240 cd/m2 still expect a difference of 0.0, so only the chromaticity of the target may
    // count.
    XYZ targetWhite = fromxyY(0.313, 0.329, 1.0);
    XYZ targetGray = fromxyY(0.313, 0.329, 1.0);
    // The answer of GetTargetGray: with 1 the gray line shows a number, with 0 it shows "na".
    int32_t neutral = 1;
    // Slightly off the target's chromaticity (0.313, 0.329), which gives the 1.1 and 0.2 that
    // several tests expect. The gray is measured at a fifth of the white, 24 against 120.
    XYZ measuredWhite = fromxyY(0.315, 0.33, 120);
    XYZ measuredGray = fromxyY(0.315, 0.33, 24);

    int32_t GetTargetKelvin() const override { return kelvin; }
    XYZ GetTargetWhitePoint() const override { return targetWhite; }
    XYZ GetCorrectedWhite() const override { return measuredWhite; }
    int32_t GetTargetGray(XYZ& gray) const override
    {
        // The gray is filled in whatever the answer is, so a caller has to look at the returned
        // value to know whether it may be used.
        gray = targetGray;
        return neutral;
    }
    XYZ GetCorrectedGray() const override { return measuredGray; }
};

// A copy the window owns, as the program hands it one made from the current display object.
struct ReadingsCopy : Readings {
    explicit ReadingsCopy(const Readings& from) : Readings(from) {}
};

// Installs the window's services before a test and checks after it that no instance is left and
// that the scripted message boxes met no problem. The window is a single instance made on demand
// by instance(), so one left behind by a test would be met by the next.
class ValidationResultsTest : public testing::Test {
protected:
    void SetUp() override
    {
        services.context = &world.context;
        services.messages = &messages;
        // Runs when a window asks for its display object, not at SetUp. A test can therefore
        // change readings or haveDisplay after the installation and the next window sees the
        // change.
        services.display = [this]() -> std::unique_ptr<ValidationReadings> {
            if (!haveDisplay)
                return nullptr;
            // A separate object per window: what a test later assigns to readings does not reach a
            // window that is already open.
            return std::make_unique<ReadingsCopy>(readings);
        };
        services.icon = [] { return QPixmap(64, 64); };
        ValidationResultsDialog::install(services);
    }
    void TearDown() override
    {
        // Deletions asked for with deleteLater wait for an event loop, and none runs here. Sending
        // them by hand destroys closed windows while the fixture's members are still alive.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(ValidationResultsDialog::exists());
        EXPECT_TRUE(messages.problems().isEmpty()) << messages.problems().join("; ").toStdString();
    }
    // Opens the window modally, reads its text and closes it with OK.
    QString shownText()
    {
        QString text;
        // Has to be registered before exec(), which does not return until the window is closed.
        // The text goes into a local variable because the window is gone once exec() has returned.
        onModalRun<ValidationResultsDialog>([&](ValidationResultsDialog& window) {
            text = window.m_DeltaE()->text();
            QTest::mouseClick(window.PB_OK1(), Qt::LeftButton);
        });
        ValidationResultsDialog::instance().exec();
        return text;
    }

    zentyr::test::DialogWorld world;
    ui::ScriptedDialogService messages{&zentyr::test::catalogueText};
    ValidationResultsServices services;
    Readings readings;
    bool haveDisplay = true;
};

// Both windows beside the wizard (the welcome window's test is in this binary too).
TEST_F(ValidationResultsTest, TheTablesAreSound)
{
    // Collects the names met, so that the count at the end fails when one of the two windows is
    // not declared. Without it the loop would check nothing and still pass.
    QStringList checked;
    for (const auto& window : ui::builder::declaredWindows())
        if (window.name == "ValidationResultsDialog" || window.name == "WelcomeZentyrC") {
            checked << window.name;
            EXPECT_EQ(ui::builder::checkWindow(window, world.kinds, &zentyr::test::catalogueText), QStringList())
                << window.name.toStdString();
        }
    EXPECT_EQ(checked.size(), 2);
}

TEST_F(ValidationResultsTest, TheResultByTheDisplayObjectsValues)
{
    // Each row starts again from these defaults, so a row's setter names just what differs and
    // nothing leaks into the next row.
    const Readings base;
    const struct {
        const char* name;
        std::function<void(Readings&)> set;
        const char* text;
    } rows[] = {
        {"a small error at 120 cd/m2: the gray line counts it for less", [](Readings&) {},
         "White Point: 1.1\n50% Gray: 0.2"},
        {"the target's chromaticity at 40 cd/m2",
         [](Readings& r) {
             // The luminances change but the chromaticity is the target's, with the gray again a
             // fifth of the white (8 of 40, and 48 of 240 in the next row). The difference has to
             // be 0.0 at either level.
             r.measuredWhite = fromxyY(0.313, 0.329, 40);
             r.measuredGray = fromxyY(0.313, 0.329, 8);
         },
         "White Point: 0.0\n50% Gray: 0.0"},
        {"the target's chromaticity at 240 cd/m2",
         [](Readings& r) {
             r.measuredWhite = fromxyY(0.313, 0.329, 240);
             r.measuredGray = fromxyY(0.313, 0.329, 48);
         },
         "White Point: 0.0\n50% Gray: 0.0"},
        {"curves differing at 50 %", [](Readings& r) { r.neutral = 0; }, "White Point: 1.1\n50% Gray: na"},
        {"native white", [](Readings& r) { r.kelvin = -1; }, "White Point na\n50% Gray na"},
        {"native white, any reading",
         [](Readings& r) {
             r.kelvin = -1;
             // A reading of all zeros has no chromaticity, since x and y would be 0 / 0. A native
             // white has to give "na" without computing anything from it, and so without a
             // message.
             r.measuredWhite = {};
         },
         "White Point na\n50% Gray na"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        readings = base;
        row.set(readings);
        EXPECT_EQ(shownText(), row.text);
        // Destroys the window just closed before the next row asks for a new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The scripted service records the boxes it is asked to show; none of these rows may raise
    // one, not even those that end in "na".
    EXPECT_TRUE(messages.records().empty());
}

// Backs the numbers in the table of results with the colour library itself, so that a wrong text
// can be traced either to the formula or to the window's choice of inputs.
TEST_F(ValidationResultsTest, TheUnroundedDifferencesAreTheOnesOfTheColourScience)
{
    // The white pair at the measured luminance, the gray pair at Y 1, both against D50.
    XYZ d50{};
    colour::cmsD50_XYZ(d50);
    // Both pairs have the same chromaticities and differ just in luminance, 120 against 1. This
    // alone takes the difference from 1.07 down to 0.22, which is why the gray line shows less
    // than the white line for the same shift.
    const double white = colour::CalculateDeltaE({0.313, 0.329, 120}, {0.315, 0.33, 120}, d50);
    const double gray = colour::CalculateDeltaE({0.313, 0.329, 1}, {0.315, 0.33, 1}, d50);
    // The tolerance of 0.005 keeps the values within 1.065 to 1.075 and 0.215 to 0.225, which
    // round to the 1.1 and 0.2 shown in the window.
    EXPECT_NEAR(white, 1.07, 0.005);
    EXPECT_NEAR(gray, 0.22, 0.005);
}

TEST_F(ValidationResultsTest, OneDecimalRoundedAndTheFailedValue)
{
    // Rounds to the nearest tenth and keeps the decimal: 0.04 becomes 0.0 and 0.96 becomes 1.0,
    // not 1.
    EXPECT_EQ(ValidationResultsDialog::resultText(0.04, 0.96, true), "White Point: 0.0\n50% Gray: 1.0");
    // With the last argument false the gray value is ignored: 0.04 would print as 0.0, but the
    // line says "na".
    EXPECT_EQ(ValidationResultsDialog::resultText(2.34, 0.04, false), "White Point: 2.3\n50% Gray: na");
    // -1 stands for a difference that could not be computed. It is printed like any other number
    // and is not turned into "na".
    EXPECT_EQ(ValidationResultsDialog::resultText(-1, -1, true), "White Point: -1.0\n50% Gray: -1.0");
}

// Two ways to fail: a service that throws, whose own message is shown, and a result that is not a
// number, for which the window has a fixed message. The second row leaves the service empty, as
// the other tests do, so there the failure comes from the NAN readings alone.
TEST_F(ValidationResultsTest, AFailingDeltaEShowsItsMessageAndMinusOne)
{
    const struct {
        const char* name;
        DeltaEService service;
        std::function<void(Readings&)> set;
        QString message;
    } rows[] = {
        {"the service raises",
         [](const colour::xyYColor&, const colour::xyYColor&, const XYZ&) -> double {
             throw std::runtime_error("the colour transform failed");
         },
         [](Readings&) {}, "the colour transform failed"},
        {"no number from a reading that is none",
         {},
         [](Readings& r) {
             r.measuredWhite = r.measuredGray = {NAN, NAN, NAN};
         },
         "The colour difference could not be computed."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        services.deltaE = row.service;
        // Installed again because deltaE was changed after SetUp; the display callback, in
        // contrast, reads the fixture afresh at each call.
        ValidationResultsDialog::install(services);
        readings = Readings{};
        row.set(readings);
        // Two answers, because the white and the gray difference fail separately and each brings
        // up its own box. They are queued first, as the boxes come up within shownText().
        messages.enqueue(ui::ScriptedAnswer::press("OK"));
        messages.enqueue(ui::ScriptedAnswer::press("OK"));
        // The records pile up over the rows, so the row's own boxes are found from this offset:
        // with two already recorded, the second row looks at index 2.
        const size_t before = messages.records().size();
        EXPECT_EQ(shownText(), "White Point: -1.0\n50% Gray: -1.0");
        ASSERT_EQ(messages.records().size(), before + 2);
        EXPECT_EQ(messages.records()[before].request.message, row.message);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ValidationResultsTest, NoDisplayObjectIsTheNilObjectErrorAndLeavesNoWindow)
{
    // The display callback now hands back null. The error comes from instance() itself, before any
    // exec(), and the failed creation must not leave a half-made window registered as the current
    // one.
    haveDisplay = false;
    EXPECT_THROW(ValidationResultsDialog::instance(), base::RuntimeException);
    EXPECT_FALSE(ValidationResultsDialog::exists());
}

TEST_F(ValidationResultsTest, LayoutAsDesigned)
{
    QWidget main;
    // Lies 10 pixels inside kRightRect on each side. It is set as the main window before the first
    // call of instance(), because that call makes and places the dialog.
    main.setGeometry(zentyr::test::kRightRect.adjusted(10, 10, -10, -10));
    world.mainWindow = &main;
    ValidationResultsDialog& window = ValidationResultsDialog::instance();
    EXPECT_EQ(window.windowTitle(), "Validation Results");
    EXPECT_EQ(window.size(), QSize(600, 300));
    // Equal minimum and maximum sizes are what pins the window to 600 x 300.
    EXPECT_EQ(window.minimumSize(), window.maximumSize()) << "not resizable";
    EXPECT_EQ(window.windowModality(), Qt::ApplicationModal);
    EXPECT_FALSE(window.windowFlags() &
                 (Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(window.geometry().center(), zentyr::test::kRightRect.center()) << "centred on its parent's screen";
    // Positions are taken relative to the window, since a control inside a group box reports its
    // own relative to the box. The result text at (191, 91) sits at (24, 35) within the box at
    // (167, 56).
    const auto placeOf = [&](QWidget* control) { return QRect(control->mapTo(&window, QPoint()), control->size()); };
    EXPECT_EQ(placeOf(window.PB_OK1()), QRect(492, 253, 88, 22));
    // Neither default nor cancel button: this is what keeps Return and Escape from pressing OK.
    EXPECT_FALSE(window.PB_OK1()->isDefault());
    EXPECT_FALSE(ui::builder::hasButtonRole(*window.PB_OK1(), ui::builder::ButtonRole::Cancel));
    EXPECT_EQ(placeOf(window.GroupBox1()), QRect(167, 56, 208, 107));
    EXPECT_EQ(window.m_DeltaE()->parentWidget(), window.GroupBox1());
    EXPECT_EQ(placeOf(window.m_DeltaE()), QRect(191, 91, 160, 32));
    EXPECT_TRUE(window.m_DeltaE()->alignment() & Qt::AlignRight);
    EXPECT_EQ(window.m_DeltaE()->palette().color(QPalette::WindowText), QColor(0x9A, 0x9A, 0x9A));
    EXPECT_EQ(window.m_DeltaE()->text().split('\n').size(), 2);
    EXPECT_EQ(placeOf(window.TargetLumValuesGroupText1()), QRect(175, 34, 200, 20));
    EXPECT_EQ(window.TargetLumValuesGroupText1()->text(), "Delta E");
    EXPECT_EQ(window.TargetLumValuesGroupText1()->font().pixelSize(), 13);
    EXPECT_EQ(placeOf(window.Canvas1()), QRect(20, 14, 64, 64));
    EXPECT_EQ(window.Canvas1()->backdrop().size(), QSize(64, 64));
    EXPECT_EQ(window.Canvas1()->focusPolicy(), Qt::NoFocus);
    // An ordinary close ends the instance at once, without the posted deletions having to be sent
    // first.
    window.close();
    EXPECT_FALSE(ValidationResultsDialog::exists()) << "ended by its close";
}

TEST_F(ValidationResultsTest, OnlyOKClosesItAndTheNextRunMakesAFreshOne)
{
    // Starts false and is set inside the callback, so the test also fails if the modal run never
    // happens.
    bool stayedOpen = false;
    onModalRun<ValidationResultsDialog>([&](ValidationResultsDialog& window) {
        // The keys go to the button and to the window, because either could act on them. Had one
        // closed the window, isVisible() below would be false.
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
            QTest::keyClick(window.PB_OK1(), key);
            QTest::keyClick(&window, key);
        }
        for (const char* key : {"\r", "\x03", "\x1b"})
            EXPECT_FALSE(window.Event_KeyDown(0, key)) << "no button takes it";
        stayedOpen = window.isVisible();
        QTest::mouseClick(window.PB_OK1(), Qt::LeftButton);
    });
    ValidationResultsDialog::instance().exec();
    EXPECT_TRUE(stayedOpen);
    EXPECT_FALSE(ValidationResultsDialog::exists());

    // Changed after the first window has closed. A reused window or a remembered result would
    // still show numbers here instead of "na".
    readings.kelvin = -1;  // the next run's results are computed afresh
    EXPECT_EQ(shownText(), "White Point na\n50% Gray na");
}

// App.Validate over the rig's real display object: the scripted run leaves its readings in the
// object as a completed validation does, and the window reads them back from the library.
class ValidateRunTest : public testing::Test, public app::RunWindows {
protected:
    void SetUp() override
    {
        const base::Status started = calibration.start({});
        ASSERT_TRUE(started.ok()) << started.error().message;
        app::Globals& globals = *calibration.globals;
        app::AppEnvironment environment{globals, calibration.rig.dialogs(),   calibration.rig.clock(),
                                        nullptr, &calibration.rig.displays(), calibration.facts.get()};
        // Made before the App, which is constructed from the environment and needs its gamma entry
        // filled in by then.
        gammaHost = std::make_unique<app::HostAppGamma>(globals, calibration.host);
        environment.gamma = gammaHost.get();
        application = std::make_unique<app::App>(environment);
        runWorld = std::make_unique<app::HostRunWorld>(globals, calibration.host);
        app::RunHooks hooks;
        // Called by App when the results are due. It opens the real window, notes its text in
        // shown and presses OK; a test reads windowsShown to learn whether App came here at all.
        hooks.showValidationResults = [this] {
            ++windowsShown;
            // Taken before the window exists, so that anything written while it is made, shown or
            // closed turns up in the comparison after exec().
            const QMap<QString, QByteArray> before = homeFiles();
            onModalRun<ValidationResultsDialog>([this](ValidationResultsDialog& window) {
                shown = window.m_DeltaE()->text();
                QTest::mouseClick(window.PB_OK1(), Qt::LeftButton);
            });
            ValidationResultsDialog::instance().exec();
            EXPECT_TRUE(homeFiles() == before) << "the window writes no preference, record or file";
        };
        // The fixture itself is the RunWindows object: App's call for a validation window lands in
        // run() below, which stores readings in place of a real measurement.
        application->setRunBindings({runWorld.get(), this, hooks});

        services.context = &world.context;
        services.messages = &calibration.rig.dialogs();
        // Fetches the gamma object when the window opens, after run() has stored its readings in
        // it.
        services.display = [&globals]() -> std::unique_ptr<ValidationReadings> {
            return std::make_unique<GammaValidationReadings>(globals.gammaObject());
        };
        ValidationResultsDialog::install(services);
    }
    void TearDown() override
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(calibration.rig.dialogs().problems().isEmpty())
            << calibration.rig.dialogs().problems().join("\n").toStdString();
    }
    // The validation window's run: the readings as SetCorrected stores them.
    int64_t run(app::RunWindowKind kind, int64_t) override
    {
        EXPECT_EQ(kind, app::RunWindowKind::Validate);
        // A handle to the library's object, not a private copy: what is set here is read back by
        // the results window and by handles a test obtained earlier.
        plugins::GammaObject gamma = calibration.globals->gammaObject();
        gamma.SetCorrectedWhite(measuredWhite);
        gamma.SetCorrectedGray(measuredGray);
        // The answer of a completed run; the tests expect the same 1 back from Validate.
        return 1;
    }
    void setTargetWhite(const XYZ& white)
    {
        // Works on the same gGamma as gammaObject(), so the target set here is the one the results
        // window compares with.
        plugins::GammaTargetObject target(calibration.host, calibration.globals->gGamma);
        target.SetTargetWhitePoint(white);
    }
    void setNativeWhite()
    {
        plugins::GammaTargetObject target(calibration.host, calibration.globals->gGamma);
        // The explicit int32_t picks the overload that takes a number instead of an XYZ white.
        // GetTargetKelvin() then answers -1.
        target.SetTargetWhitePoint(int32_t{-1});
    }

    zentyr::test::CalibrationRig calibration;
    zentyr::test::DialogWorld world;
    ValidationResultsServices services;
    std::unique_ptr<app::HostAppGamma> gammaHost;
    std::unique_ptr<app::App> application;
    std::unique_ptr<app::HostRunWorld> runWorld;
    // The same values as the defaults of Readings, so the real object has to give the same 1.1 and
    // 0.2. A test may change them between two runs.
    XYZ measuredWhite = fromxyY(0.315, 0.33, 120), measuredGray = fromxyY(0.315, 0.33, 24);
    int windowsShown = 0;
    QString shown;
};

TEST_F(ValidateRunTest, TheResultsOfTheLibrarysDisplayObjectAfterARun)
{
    setTargetWhite(fromxyY(0.313, 0.329, 1.0));
    plugins::GammaObject gamma = calibration.globals->gammaObject();
    XYZ targetGray{};
    // Whether the library's curves agree at 50 % is its own matter, so the test asks first and
    // expects either a number or "na" on the gray line.
    const int32_t neutral = gamma.GetTargetGray(targetGray);
    ASSERT_EQ(application->Validate(1, true), 1);
    EXPECT_EQ(windowsShown, 1);
    EXPECT_EQ(shown, neutral == 1 ? "White Point: 1.1\n50% Gray: 0.2" : "White Point: 1.1\n50% Gray: na");

    // A second run makes a fresh window, and the window changed nothing it read.
    measuredWhite = fromxyY(0.313, 0.329, 240);
    // Read before the second run, to be compared after it: neither the run nor the window may
    // alter the target.
    const int32_t kelvin = gamma.GetTargetKelvin();
    const XYZ white = gamma.GetTargetWhitePoint();
    ASSERT_EQ(application->Validate(1, true), 1);
    EXPECT_EQ(windowsShown, 2);
    // Just the first line is compared. The measured white now has the target's chromaticity, while
    // the gray reading is still the earlier one, so its line stays as it was.
    EXPECT_TRUE(shown.startsWith("White Point: 0.0\n")) << shown.toStdString();
    EXPECT_EQ(gamma.GetTargetKelvin(), kelvin);
    EXPECT_EQ(gamma.GetTargetWhitePoint().X, white.X);
    // The handle from the start of the test sees the second run's reading, 240, which shows that
    // the window left it in place.
    EXPECT_EQ(gamma.GetCorrectedWhite().Y, 240);
}

TEST_F(ValidateRunTest, ANativeTargetShowsValidationCompleteAndNoWindow)
{
    setNativeWhite();
    ASSERT_EQ(calibration.globals->gammaObject().GetTargetKelvin(), -1);
    // Queued before Validate, because the message box comes up inside that call and needs its
    // answer there.
    calibration.rig.dialogs().enqueue(ui::ScriptedAnswer::pressIndex(0));
    ASSERT_EQ(application->Validate(1, true), 1);
    EXPECT_EQ(windowsShown, 0);
    // Stops the test here if no box was shown; back() on an empty list would be undefined.
    ASSERT_FALSE(calibration.rig.dialogs().shown().empty());
    EXPECT_EQ(calibration.rig.dialogs().shown().back().message, "Validation complete");
}

}  // namespace
}  // namespace zentyr::pages::test
