#pragma once
// The profile overview page (23) in the real main window after stub pages 2 and 0, with stub page 47
// beside it, over a world double: the installed profiles are the .icc and .icm files the test
// writes with lcms2 into the temporary user profile folder (QV02 tags as the profile writer
// writes them, or broken ones), scanned by the colour-device service or handed over as a list;
// print, the analysis hand-off and the information windows are recorded.
#include "tests/support/TempHome.h"
#include "tests/zentyrcal/pages/OpeningPagesFixture.h"

#include "common/store/device/UncorrectedPrimaries.h"
#include "platform/colordevice/ColorDevice.h"
#include "platform/display/UnsupportedDisplayServices.h"
#include "zentyrcal/pages/CAL_ProfileOverview.h"
#include "zentyrcal/wizard/ProfileOverviewWorld.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>

#include <lcms2.h>

#include <cmath>
#include <functional>
#include <optional>

namespace zentyr::pages::test {

// The display's uncorrected primaries and white, as the QV02 tag holds them.
struct Primaries : store::UncorrectedSource {
    colour::XYZColor red, green, blue, white;
    Primaries(colour::XYZColor r, colour::XYZColor g, colour::XYZColor b, colour::XYZColor w = {0.9505, 1, 1.089})
        : red(r), green(g), blue(b), white(w)
    {
    }
    colour::XYZColor GetUncorrectedRed() const override { return red; }
    colour::XYZColor GetUncorrectedGreen() const override { return green; }
    colour::XYZColor GetUncorrectedBlue() const override { return blue; }
    colour::XYZColor GetUncorrectedWhite() const override { return white; }
};
// XYZ = (x, y, 1 - x - y): chromaticities the tag's four decimals keep exactly.
inline colour::XYZColor ofXy(double x, double y) { return {x, y, 1 - x - y}; }
inline const Primaries kSrgbDisplay{ofXy(0.64, 0.33), ofXy(0.30, 0.60), ofXy(0.15, 0.06)};
inline const Primaries kWideDisplay{ofXy(0.708, 0.292), ofXy(0.170, 0.797), ofXy(0.131, 0.046)};
inline const Primaries kSmallDisplay{ofXy(0.55, 0.35), ofXy(0.33, 0.50), ofXy(0.20, 0.15)};

inline QByteArray qv02(const Primaries& display) { return store::ICCSupport::QV02_Write1(display); }
// A text-type tag holding the given text.
inline QByteArray qv02Text(const QByteArray& text) { return QByteArray("text\0\0\0\0", 8) + text + '\0'; }

class OverviewDouble : public ProfileOverviewWorld {
public:
    QStringList installedProfiles() override
    {
        if (list)
            return *list;
        return colordevice::ColorDevice(displays, QDir::temp().filePath("profile-store.json")).installedProfiles();
    }
    QString currentProfileName() override
    {
        ++nameReads;
        return currentName;
    }
    void PrintInformation() override { printedOn.append(onPrint ? onPrint() : -1); }
    void GoDisplayAnalysis() override { ++analyses; }

    display::UnsupportedDisplayServices displays{QStringLiteral("tests")};
    std::optional<QStringList> list;  // none: the colour-device service's scan
    QString currentName;
    std::function<int()> onPrint;
    QList<int> printedOn;  // the page shown at each print
    int nameReads = 0, analyses = 0;
};

class ProfileOverview : public OpeningPages {
protected:
    void SetUp() override
    {
        OpeningPages::SetUp();
        folder = colordevice::profileFolders().user;
        ASSERT_TRUE(QDir().mkpath(folder));
        overview.onPrint = [this] { return window ? sheet().currentNumber() : -1; };
        // The application's new information window: one that deletes itself when closed.
        app.newToolWindow = [this](tools::ToolWindow kind) -> QWidget* {
            EXPECT_EQ(kind, tools::ToolWindow::Information);
            auto* information = new QWidget;
            information->setAttribute(Qt::WA_DeleteOnClose);
            information->resize(300, 200);
            ++informationWindows;
            return information;
        };
    }
    void TearDown() override
    {
        if (QWidget* information = app.g.gInfo)
            delete information;
        OpeningPages::TearDown();
    }

    // A profile in the user's profile folder, with the raw QV02 tag when one is given.
    QString install(const QString& name, const std::optional<QByteArray>& tag = std::nullopt)
    {
        const QString path = folder + "/" + name;
        cmsHPROFILE profile = cmsCreate_sRGBProfile();
        if (tag)
            cmsWriteRawTag(profile, cmsTagSignature(0x51563032), tag->constData(), cmsUInt32Number(tag->size()));
        cmsSaveProfileToFile(profile, QFile::encodeName(path).constData());
        cmsCloseProfile(profile);
        return path;
    }
    QString install(const QString& name, const Primaries& display) { return install(name, qv02(display)); }

    // The main window at a mode with page 23 entered by Next on the normal track: from stub page
    // 2 the order leads to stub page 0 and from there to 23.
    CAL_ProfileOverview& reach(int mode = 2)
    {
        if (window)
            delete window;
        openAt(mode, "True", {.overview = &overview});
        app::WizardState::shared().setTrack(0);
        window->show();
        QApplication::setActiveWindow(window);
        sheet().setCurrentNumber(2);
        wizardPage(2).WP_Next();
        EXPECT_EQ(shown(), kBefore);
        enterAgain();
        return page();
    }
    // Next from the page before onto page 23 again; in mode 0 the normal track ends at page 0,
    // so there a jump.
    void enterAgain()
    {
        if (app.flavor == 0)
            wizardPage(kBefore).WP_Go(23);
        else
            wizardPage(kBefore).WP_Next();
        EXPECT_EQ(shown(), 23);
    }
    static constexpr int kBefore = 0;
    CAL_ProfileOverview& page() { return *static_cast<CAL_ProfileOverview*>(sheet().page(23)); }
    QString nextCaption() { return window->NextButton()->text(); }
    const QImage& chart() { return page().filledGamutImage(); }
    int scale() { return page().m_scaleFactor; }

    // The picture's pixel at a chromaticity, as ScaleXY places it at the picture's scale.
    QPoint pixelAt(CAL_ProfileOverview::xyColor point)
    {
        const colour::XYZColor at = CAL_ProfileOverview::ScaleXY(point);
        return QPoint(int(std::floor(at.X * scale())), int(std::floor(at.Y * scale())));
    }
    // The colour found within a pixel of the point (a two-pixel line lies on one side of it).
    bool colourNear(QPoint at, QRgb rgb, int radius = 1)
    {
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx) {
                const QPoint p = at + QPoint(dx, dy);
                if (chart().valid(p) && (chart().pixel(p) & 0xFFFFFF) == rgb)
                    return true;
            }
        return false;
    }
    // The three sides' midpoints of a triangle.
    static std::array<CAL_ProfileOverview::xyColor, 3>
    midpoints(CAL_ProfileOverview::xyColor r, CAL_ProfileOverview::xyColor g, CAL_ProfileOverview::xyColor b)
    {
        const auto mid = [](auto p, auto q) { return CAL_ProfileOverview::xyColor{(p.x + q.x) / 2, (p.y + q.y) / 2}; };
        return {mid(r, g), mid(r, b), mid(g, b)};
    }
    bool triangleDrawn(const Primaries& display, QRgb rgb)
    {
        const auto xy = [](const colour::XYZColor& c) { return CAL_ProfileOverview::XYZToxy(c); };
        for (const auto& point : midpoints(xy(display.red), xy(display.green), xy(display.blue)))
            if (!colourNear(pixelAt(point), rgb))
                return false;
        return true;
    }
    bool anyPixel(QRgb rgb)
    {
        for (int y = 0; y < chart().height(); ++y)
            for (int x = 0; x < chart().width(); ++x)
                if ((chart().pixel(x, y) & 0xFFFFFF) == rgb)
                    return true;
        return false;
    }

    zentyr::test::TempHome home;
    QString folder;
    OverviewDouble overview;
    int informationWindows = 0;  // made by the application
};

}  // namespace zentyr::pages::test
