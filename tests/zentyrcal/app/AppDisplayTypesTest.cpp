/*
 * Checks the application's display type tables, its platform questions and the life of the netbook
 * palette. Popup positions map to sensor modes and back through tables that have to be initialised
 * first. The palette is made when a preference asks for it and a dialog context is there. Hiding
 * it drops it, so a later show makes another, and it ends with the application object.
 */
#include "common/ui/DialogContext.h"
#include "tests/zentyrcal/app/AppFixture.h"

#include <QCoreApplication>

using namespace zentyr;
using namespace zentyr::test;

namespace {

using AppDisplayTypesTest = AppFixture;

// Without IndexBacklightPopupsInit the answer is 2 for whatever position is asked here, negative
// and high ones included.
TEST_F(AppDisplayTypesTest, BeforeInitialisationEveryPositionGivesWideGamutLED)
{
    app::App& app = makeApp();
    for (int64_t position : {-1, 0, 1, 3, 6, 7})
        EXPECT_EQ(app.IndexBacklightPopupToFirmware(position), 2) << position;
}

// The two directions are not inverses: mode 5 gives position 5, but position 5 gives mode 2. Mode
// 4 has a position of its own only when the flag is true and otherwise falls to 0, as the unknown
// modes -1 and 9 do.
TEST_F(AppDisplayTypesTest, PositionsAndSensorModesBothWays)
{
    app::App& app = makeApp();
    app.IndexBacklightPopupsInit();
    const int64_t modes[] = {2, 1, 0, 3, 2, 2, 6, 2};
    for (int64_t position = 0; position <= 7; ++position)
        EXPECT_EQ(app.IndexBacklightPopupToFirmware(position), modes[position]) << "position " << position;

    const struct {
        int64_t mode, without, with;
    } rows[] = {{0, 2, 2}, {1, 1, 1}, {2, 0, 0}, {3, 3, 3}, {4, 0, 4}, {5, 5, 5}, {6, 6, 6}, {-1, 0, 0}, {9, 0, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.mode);
        EXPECT_EQ(app.IndexFirmwareToBacklightPopup(row.mode, false), row.without);
        EXPECT_EQ(app.IndexFirmwareToBacklightPopup(row.mode, true), row.with);
    }
}

TEST_F(AppDisplayTypesTest, NoNewerDisplayTypesAndNoMacOSRelease)
{
    app::App& app = makeApp();
    // Set to true first, so that the test sees GetDisplayTypes clear them.
    app.fHasOLEDDisplayType = app.fHasMiniLEDDisplayType = app.fHasHighBrightnessDisplayType = true;
    app.GetDisplayTypes();
    EXPECT_FALSE(app.fHasOLEDDisplayType || app.fHasMiniLEDDisplayType || app.fHasHighBrightnessDisplayType);
    EXPECT_FALSE(app::App::HasHighBrightness() || app::App::HasOLEDDIsplayType() || app::App::HasMiniLEDDIsplayType());
    EXPECT_FALSE(app::App::IsHighBrightnessAllowed());
    EXPECT_FALSE(app::App::IsInvisible(".hidden"));
    EXPECT_FALSE(app::App::IsBigSurOrLaterOnIntel());
    EXPECT_FALSE(app::App::IsBigSurOrLaterOnM1());
    // Compared with what Qt reports for the build, so the test holds on ARM and on other
    // processors.
    EXPECT_EQ(app::AppDisplayTypes::isARM(), QSysInfo::buildCpuArchitecture().startsWith("arm"));
}

// Adds the dialog context that the plain fixture leaves out. The context is declared before m_app,
// so the application is destroyed first and never outlives it.
class NetbookPaletteTest : public AppFixture {
protected:
    app::App& makePaletteApp()
    {
        app::AppEnvironment env = environment();
        env.dialogContext = &context;
        m_app = std::make_unique<app::App>(env);
        return *m_app;
    }
    void resetApp() { m_app.reset(); }
    void setPalettePreference(bool on) { globals.gNewPrefs->SetValue(QStringLiteral("netbook_controls"), on); }

    ui::DialogContext context;

private:
    std::unique_ptr<app::App> m_app;
};

TEST_F(NetbookPaletteTest, ShownByThePreferenceAndANewOneAfterAHide)
{
    app::App& app = makePaletteApp();
    app.ShowNetBookWindow();
    EXPECT_FALSE(app.mNetbookWind) << "\"netbook_controls\" is off by default";

    setPalettePreference(true);
    app.ShowNetBookWindow();
    ASSERT_TRUE(app.mNetbookWind);
    // A QPointer turns null when its widget is deleted, which lets the test follow the first
    // palette after the application has let go of it.
    QPointer<QWidget> first = app.mNetbookWind;
    EXPECT_TRUE(first->isVisible());
    app.ShowNetBookWindow();
    EXPECT_EQ(app.mNetbookWind, first) << "a shown palette is kept";

    app.HideNetbookWindow();
    EXPECT_FALSE(app.mNetbookWind);
    // Accepts both a palette already deleted and one that is hidden and still waiting for its
    // deletion.
    EXPECT_FALSE(first && first->isVisible());
    app.HideNetbookWindow();  // nothing to hide

    app.ShowNetBookWindow();
    ASSERT_TRUE(app.mNetbookWind);
    // A deletion asked for with deleteLater waits for the event loop, which is not running here,
    // so it is carried out by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first) << "the hidden palette is dropped";
    EXPECT_TRUE(app.mNetbookWind->isVisible()) << "a second palette";
}

TEST_F(NetbookPaletteTest, TheApplicationObjectTakesItsPaletteWithIt)
{
    setPalettePreference(true);
    {
        app::App app(environment());
        app.ShowNetBookWindow();
        EXPECT_FALSE(app.mNetbookWind) << "without a dialog context there is no palette to make";
    }
    app::App& app = makePaletteApp();
    app.ShowNetBookWindow();
    // Held apart from the application, because the reference app dangles after resetApp().
    const QPointer<QWidget> palette = app.mNetbookWind;
    ASSERT_TRUE(palette);
    resetApp();
    EXPECT_FALSE(palette);
}

}  // namespace
