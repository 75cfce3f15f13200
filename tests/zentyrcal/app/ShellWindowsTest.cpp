// The splash screen and the about window under the offscreen platform: placement, titles,
// label colours, the backdrop instead of the layout's colour, the library versions with Control
// held, a press anywhere closing the about window, and the tables check of both windows and the
// three menu bars.
#include "zentyrcal/app/ShellWindows.h"
#include "common/ui/builder/KindRegistry.h"
#include "common/ui/builder/TableCheck.h"
#include "platform/system/KeyState.h"
#include "tests/support/ModalRun.h"
#include "tests/zentyrcal/app/AppFixture.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTest>

namespace zentyr::test {
namespace {

class IdentityWindows : public AppFixture {
protected:
    app::IdentityWindowServices services()
    {
        app::IdentityWindowServices s;
        s.build = &build;
        s.centerOnMainScreen = [this](QWidget* window, bool centred) {
            application().DoCenterOnMainScreen(window, centred);
        };
        s.positionOnCurrentDevice = [this](QWidget* window) {
            placement.PositionWindowOnCurrentDevice(window, mainWindowShown);
        };
        s.keys = &keys;
        return s;
    }
    app::App& application()
    {
        if (!m_made)
            m_made = &makeApp();
        return *m_made;
    }

    ui::builder::KindRegistry kinds = ui::builder::KindRegistry::withPlainKinds();
    ui::builder::BuildContext build{&kinds, [](QStringView key) { return texts::textForKey(key); }, nullptr, nullptr};
    system::ManualKeyState keys;
    QWidget* mainWindowShown = nullptr;

private:
    app::App* m_made = nullptr;
};

QList<QLabel*> labelsOf(const QWidget& window) { return window.findChildren<QLabel*>(); }

TEST_F(IdentityWindows, PlacedOnTheirScreens)
{
    app::SplashScreen splash(services());
    EXPECT_EQ(splash.geometry().topLeft(), QPoint(630, 207)) << "a quarter of the free height above it";
    EXPECT_EQ(splash.size(), QSize(660, 249));

    const struct {
        const char* name;
        QRect display;
        QPoint place;
    } rows[] = {{"full HD", {0, 0, 1920, 1080}, {157, 103}}, {"small: 43 raised to 45", {0, 0, 1024, 600}, {45, 45}}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        layout.main = row.display;
        app::About about(services());
        placement.PositionWindowOnCurrentDevice(&about, 1, 6);  // as the About command does
        EXPECT_EQ(about.geometry().topLeft(), row.place);
        EXPECT_EQ(about.size(), QSize(660, 249));
    }
}

TEST_F(IdentityWindows, TitlesLabelsAndBackdrop)
{
    const QString savedName = QCoreApplication::applicationName(),
                  savedVersion = QCoreApplication::applicationVersion();
    QCoreApplication::setApplicationName("ZentyrCal");
    QCoreApplication::setApplicationVersion("4.1");
    {
        app::SplashScreen splash(services());
        app::About about(services());
        EXPECT_EQ(splash.windowTitle(), "ZentyrCal 4.1");
        EXPECT_EQ(about.windowTitle(), "ZentyrCal 4.1");
        EXPECT_FALSE(splash.windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_TRUE(about.windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(about.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));

        const QImage backdrop = app::identityBackdrop().toImage();
        ASSERT_EQ(backdrop.size(), QSize(660, 249));
        for (QWidget* window : {static_cast<QWidget*>(&splash), static_cast<QWidget*>(&about)}) {
            SCOPED_TRACE(window->metaObject()->className());
            ASSERT_EQ(labelsOf(*window).size(), window == &splash ? 1 : 2);
            for (const QLabel* label : labelsOf(*window)) {
                EXPECT_EQ(label->palette().color(QPalette::WindowText).rgb() & 0xFFFFFF, 0xFFFEFEu);
                EXPECT_EQ(label->font().pixelSize(), 12);
            }
            window->show();
            const QImage drawn = window->grab().toImage();
            for (const QPoint probe : {QPoint(4, 4), QPoint(330, 20), QPoint(650, 240)}) {
                const QRgb pixel = drawn.pixel(probe) & 0xFFFFFF;
                EXPECT_EQ(pixel, backdrop.pixel(probe) & 0xFFFFFF) << probe.x() << "," << probe.y();
                EXPECT_NE(pixel, 0x181818u);
                EXPECT_NE(pixel, 0x000000u);
            }
        }
        EXPECT_TRUE(splash.m_Copyright()->isVisibleTo(&splash));
        EXPECT_EQ(splash.m_Copyright()->geometry(), QRect(15, 147, 633, 20));
        EXPECT_EQ(about.m_Copyright()->geometry(), QRect(15, 147, 620, 20));
        EXPECT_FALSE(about.m_Copyright()->text().isEmpty());
    }
    // An executable shown as "Display Tool.app", version 2.0.
    QCoreApplication::setApplicationName("Display Tool.app");
    QCoreApplication::setApplicationVersion("2.0");
    EXPECT_EQ(app::SplashScreen(services()).windowTitle(), "Display Tool 2.0");
    EXPECT_EQ(app::About(services()).windowTitle(), "Display Tool 2.0");
    QCoreApplication::setApplicationName(savedName);
    QCoreApplication::setApplicationVersion(savedVersion);
}

TEST_F(IdentityWindows, ControlAtTheOpeningShowsOurLibrariesVersions)
{
    {
        app::About about(services());
        EXPECT_FALSE(about.MBS_Version()->isVisibleTo(&about));
        EXPECT_EQ(about.MBS_Version()->text(), "MBS Version");
    }
    keys.setDown(system::Key::Control, true);
    app::About about(services());
    QLabel* version = about.MBS_Version();
    EXPECT_TRUE(version->isVisibleTo(&about));
    EXPECT_FALSE(version->isEnabled());
    EXPECT_TRUE(version->alignment() & Qt::AlignRight);
    EXPECT_EQ(version->geometry(), QRect(20, 122, 626, 20));
    EXPECT_TRUE(version->text().startsWith("Qt " + QString(qVersion()) + ", Little CMS 2."))
        << version->text().toStdString();
    EXPECT_EQ(version->palette().color(QPalette::Disabled, QPalette::WindowText).rgb() & 0xFFFFFF, 0xFFFEFEu);
    keys.setDown(system::Key::Control, false);
}

TEST_F(IdentityWindows, APressAnywhereClosesTheAboutWindow)
{
    const struct {
        const char* name;
        QPoint at;
    } rows[] = {{"on the backdrop", {300, 40}}, {"on the copyright label", {100, 157}}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        app::About about(services());
        bool closedByThePress = false;
        onModalRun<app::About>([&](app::About& window) {
            QTest::mouseClick(&window, Qt::LeftButton, {}, row.at);
            closedByThePress = !window.isVisible();
        });
        about.exec();
        EXPECT_TRUE(closedByThePress);
    }
}

TEST_F(IdentityWindows, EscapeClosesTheAboutWindowAndOtherKeysDoNot)
{
    app::About about(services());
    bool openAfterA = false, closedByEscape = false;
    onModalRun<app::About>([&](app::About& window) {
        QTest::keyClick(&window, Qt::Key_A);
        openAfterA = window.isVisible();
        QTest::keyClick(&window, Qt::Key_Escape);
        closedByEscape = !window.isVisible();
        if (!closedByEscape)
            window.close();
    });
    about.exec();
    EXPECT_TRUE(openAfterA);
    EXPECT_TRUE(closedByEscape);
}

TEST_F(IdentityWindows, TablesOfTheWindowsAndTheBarsPassTheCheck)
{
    const QStringList problems =
        ui::builder::checkDeclaredWindows(kinds, [](QStringView key) { return texts::textForKey(key); });
    QStringList ours;
    for (const QString& problem : problems)
        for (const char* name : {"About:", "SplashScreen:", "Utility:", "MenuBarLargeDallow:",
                                 "MenuBarMediumMacDallow:", "MenuBarSmallMacDallow:"})
            if (problem.startsWith(name))
                ours << problem;
    EXPECT_TRUE(ours.isEmpty()) << ours.join("\n").toStdString();
    int bars = 0;
    for (const ui::builder::MenuBarDeclaration& bar : ui::builder::declaredMenuBars())
        bars += bar.name.startsWith("MenuBar");
    EXPECT_EQ(bars, 3);
}

}  // namespace
}  // namespace zentyr::test
