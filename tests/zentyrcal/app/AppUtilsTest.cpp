#include "zentyrcal/app/AppUtils.h"
#include "platform/plugin/AbiStructures.h"
#include "tests/zentyrcal/app/GlobalsFixture.h"
#include "zentyrcal/app/DisplayLayoutAdapter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

using namespace zentyr;
using namespace zentyr::test;
using app::Globals;

namespace {

using XYZ = zentyr::plugin::XYZColor;

class AppUtilsTest : public GlobalsFixture {
protected:
    void start(Globals& globals)
    {
        globals.LoadPreferences();
        ASSERT_TRUE(globals.Constructor().ok());
    }
    int currentIndex(Globals& globals)
    {
        return reinterpret_cast<int32_t (*)(ZPObject*)>(host.findMethod(
            globals.gGammaTracker.get(), "GetCurrentGammaIndex() As Integer"))(globals.gGammaTracker.get());
    }
    ZPObject* display(Globals& globals, int index)
    {
        auto get = reinterpret_cast<ZPObject* (*)(ZPObject*, int32_t)>(
            host.findMethod(globals.gGammaTracker.get(), "GetGammaObject( index As Integer ) As Lutorix"));
        m_kept.emplace_back(get(globals.gGammaTracker.get(), index));
        return m_kept.back().get();
    }
    double whiteY(ZPObject* gamma)
    {
        XYZ white{};
        reinterpret_cast<void (*)(ZPObject*, XYZ*)>(host.findMethod(gamma, "GetCorrectedWhite( ByRef a As XYZColor )"))(
            gamma, &white);
        return white.Y;
    }
    void setWhiteY(ZPObject* gamma, double y)
    {
        reinterpret_cast<void (*)(ZPObject*, XYZ)>(host.findMethod(gamma, "SetCorrectedWhite( color As XYZColor )"))(
            gamma, XYZ{95, y, 108});
    }
    std::vector<plugin::ObjectRef> m_kept;
};

}  // namespace

TEST_F(AppUtilsTest, ProgramModeAndPlacementOnTheCurrentDisplay)
{
    storeBeforeStart("programMode", 1);
    Globals globals(services());
    start(globals);
    EXPECT_EQ(app::Utils::AppFlavor(globals), 1);

    // The simulated displays sit on the two screens: the left one first.
    ASSERT_EQ(displays[0].bounds, QRect(0, 0, 1280, 800));
    ASSERT_EQ(displays[1].bounds, QRect(1280, 0, 1920, 1080));
    app::DisplayServicesLayout layout(*world);
    EXPECT_EQ(layout.mainScreen(), displays[0].bounds);
    ui::WindowPlacement placement(layout);
    QWidget window;
    window.setGeometry(0, 0, 400, 300);
    app::Utils::PositionWindowOnCurrentDevice(globals, placement, &window, 3);
    EXPECT_EQ(window.geometry().topLeft(), QPoint(880, 500));  // lower right of the current display
    reinterpret_cast<void (*)(ZPObject*, int32_t)>(host.findMethod(
        globals.gGammaTracker.get(), "SetCurrentGammaObject( index As Integer )"))(globals.gGammaTracker.get(), 1);
    ASSERT_TRUE(globals.RefreshGammaObject().ok());
    EXPECT_EQ(globals.currentDisplayId(), displays[1].id);
    app::Utils::PositionWindowOnCurrentDevice(globals, placement, &window, 3);
    EXPECT_EQ(window.geometry().topLeft(), QPoint(2800, 780));
}

TEST_F(AppUtilsTest, WelcomePageUnlessTurnedOff)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("Support/Help Files/ENU/Folder.htm");
    QFile page(dir.filePath("Support/Help Files/ENU/Welcome.htm"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<p>Welcome</p>");
    page.close();
    const base::AppFolders folders = base::AppFolders::locate(dir.path());
    const base::HelpLocation location{folders.supportFolder, folders.helpFolder, "ENU"};

    const struct {
        const char* name;
        const char* page;
        bool dontShowAgain;
        bool shown;
    } rows[] = {
        {"shown", "Welcome.htm", false, true},
        {"turned off", "Welcome.htm", true, false},
        {"a folder", "Folder.htm", false, false},
        {"missing", "Missing.htm", false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        storeBeforeStart("dontShowAgain_FirstTimeVideo", row.dontShowAgain);
        Globals globals(services());
        globals.LoadPreferences();
        QStringList shown;
        app::Utils::DisplayWelcomeWagon(globals, location, row.page, [&](const QString& file) { shown << file; });
        EXPECT_EQ(shown.size(), row.shown ? 1 : 0);
        if (row.shown) {
            EXPECT_EQ(shown.at(0), dir.filePath("Support/Help Files/ENU/Welcome.htm"));
        }
    }
}

TEST_F(AppUtilsTest, BrightnessOfTheDisplaysChosenForMatching)
{
    Globals globals(services());
    start(globals);
    ZPObject* first = display(globals, 0);
    ZPObject* second = display(globals, 1);

    // None chosen: nothing to measure, the current display is unchanged.
    auto answer = app::Utils::isBrightnessMeasurementNecessary(globals, host, {false, false});
    ASSERT_TRUE(answer.ok());
    EXPECT_FALSE(answer.value());

    setWhiteY(second, -1.0);
    answer = app::Utils::isBrightnessMeasurementNecessary(globals, host, {false, true});
    ASSERT_TRUE(answer.ok());
    EXPECT_TRUE(answer.value());
    EXPECT_EQ(currentIndex(globals), 0);
    EXPECT_EQ(globals.currentDisplayId(), displays[0].id);

    setWhiteY(second, 100.0);
    ASSERT_TRUE(app::Utils::ResetCorrectedBrightness(globals, host, {true, false}).ok());
    EXPECT_EQ(whiteY(first), -1.0);
    EXPECT_EQ(whiteY(second), 100.0);
    answer = app::Utils::isBrightnessMeasurementNecessary(globals, host, {true, true});
    ASSERT_TRUE(answer.ok());
    EXPECT_TRUE(answer.value());

    // Too few choices for the displays: an error, left on the display being visited.
    reinterpret_cast<void (*)(ZPObject*, int32_t)>(host.findMethod(
        globals.gGammaTracker.get(), "SetCurrentGammaObject( index As Integer )"))(globals.gGammaTracker.get(), 1);
    EXPECT_FALSE(app::Utils::ResetCorrectedBrightness(globals, host, {true}).ok());
    EXPECT_EQ(currentIndex(globals), 0);
}
