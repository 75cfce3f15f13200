// The ICC settings window over the real preferences file, and what its values do to the next
// display profile the calibration library writes (read back with lcms2).
#include "common/ui/StaticTextEX.h"
#include "common/ui/builder/TableCheck.h"
#include "platform/colordevice/ColorDevice.h"
#include "tests/zentyrcal/app/SettingsFixture.h"
#include "zentyrcal/app/AppRunBindings.h"
#include "zentyrcal/app/ICC_Settings.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <lcms2.h>

#include <cmath>

using namespace zentyr;
using namespace zentyr::test;

namespace {

using X = colour::XYZColor;

// Drives the ICC settings window and follows its two choices, profile version and chromatic
// adaptation, into the preferences file and on into a written display profile. startWithMode
// prepares the preferences and must come before a dialog is built, because the dialog shows the
// stored values from construction on. profileAfter takes the whole path: choose, confirm, give the
// current display fixed primaries and white, save, and return the file's path. expectedColorants
// then computes the same colorants independently, so the profile is compared with arithmetic that
// does not come from the library.
class ICCSettingsTest : public SettingsFixture {
protected:
    void startWithMode(const char* mode)
    {
        start(1, Colorimeter::Absent);
        appPrefs->SetValue("programMode", QString::fromLatin1(mode), true);
        // Forgets the write of programMode itself, so that keysWritten later lists just what the
        // dialog wrote.
        appPrefs->writes.clear();
    }
    // The ICC window's choice, then a display profile written by the library for the current
    // display as a measurement leaves it; its path.
    QString profileAfter(int version, int adaptation, const QString& name)
    {
        app::ICC_Settings dialog(services());
        // The choices are made and OK is clicked while the dialog runs modally; OK is what stores
        // them, so the save below finds them in the preferences.
        runModally(dialog, [&] {
            dialog.m_ICC_Version(version)->setChecked(true);
            dialog.m_AdaptationMode(adaptation)->setChecked(true);
            dialog.PB_OK()->click();
        });
        // The run world below is built from globals alone, so the test relies on these setters
        // reaching the current display's own object.
        plugins::GammaObject measured = globals->gammaObject();
        measured.SetPhosphors(kRed, kGreen, kBlue);
        // Corrected and uncorrected values are made equal, so the expected colorants are the same
        // whichever pair the profile is computed from.
        measured.SetCorrectedPhosphors(kRed, kGreen, kBlue);
        measured.SetUncorrectedWhite(kWhite);
        measured.SetCorrectedWhite(kWhite);
        app::HostRunWorld world(*globals, host);
        // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value;
        // a failed save is then also noticed when the caller opens the path.
        EXPECT_EQ(world.SaveProfileToDisk(name, 1, false), 0);
        return QDir(colordevice::profileFolders().user).filePath(name + ".icc");
    }

    // The three primaries add up exactly to the white: X 41.24 + 35.76 + 18.05 = 95.05, Y 21.26 +
    // 71.52 + 7.22 = 100, Z 1.93 + 11.92 + 95.05 = 108.9.
    static constexpr X kRed{41.24, 21.26, 1.93}, kGreen{35.76, 71.52, 11.92}, kBlue{18.05, 7.22, 95.05};
    static constexpr X kWhite{95.05, 100, 108.9};
};

// The colorants our own way: the RGB-to-XYZ matrix of the primaries' chromaticities on the
// white (Y = 1), adapted to D50 by Bradford or by scaling X, Y and Z.
std::array<cmsCIEXYZ, 3> expectedColorants(bool bradford)
{
    // The same numbers as the fixture's constants, which are protected and out of reach for a free
    // function. Change both together, or the profile test compares different displays.
    const X primaries[3] = {{41.24, 21.26, 1.93}, {35.76, 71.52, 11.92}, {18.05, 7.22, 95.05}};
    const X whiteIn{95.05, 100, 108.9};
    // Drops the luminance and keeps the chromaticity. For the white the sum is 303.95, which gives
    // x = 0.3127 and y = 0.3290.
    auto xy = [](const X& c) { return std::pair{c.X / (c.X + c.Y + c.Z), c.Y / (c.X + c.Y + c.Z)}; };
    const auto [wx, wy] = xy(whiteIn);
    // The white rebuilt at Y = 1, here 0.9505, 1, 1.089.
    const double white[3] = {wx / wy, 1.0, (1 - wx - wy) / wy};
    double p[3][3];  // columns: the primaries at Y = 1
    for (int c = 0; c < 3; ++c) {
        const auto [x, y] = xy(primaries[c]);
        // X = x / y and Z = (1 - x - y) / y at Y = 1. Red becomes 1.9398, 1, 0.0908; its true
        // luminance comes back later through s.
        p[0][c] = x / y, p[1][c] = 1, p[2][c] = (1 - x - y) / y;
    }
    // Solve p · s = white (Cramer).
    auto det = [](const double m[3][3]) {
        return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
            m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    };
    // The amount of each primary needed for the three to add up to the white. With these inputs it
    // comes out as their share of the luminance: 0.2126, 0.7152 and 0.0722.
    double s[3];
    for (int c = 0; c < 3; ++c) {
        double m[3][3];
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 3; ++k)
                m[r][k] = k == c ? white[r] : p[r][k];
        // m is p with column c replaced by the white. The division needs det(p) to differ from
        // zero, which holds as long as the three chromaticities do not lie on one line.
        s[c] = det(m) / det(p);
    }
    const cmsCIEXYZ d50{0.9642, 1.0, 0.8249};
    // Starts as the identity. XYZ scaling changes just the X and Z entries, since both whites have
    // Y = 1 and the middle factor stays 1.
    double adapt[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    if (bradford) {
        // b takes XYZ to the Bradford cone responses and bi is its rounded inverse; the two belong
        // together.
        const double b[3][3] = {{0.8951, 0.2664, -0.1614}, {-0.7502, 1.7135, 0.0367}, {0.0389, -0.0685, 1.0296}};
        const double bi[3][3] = {
            {0.9869929, -0.1470543, 0.1599627}, {0.4323053, 0.5183603, 0.0492912}, {-0.0085287, 0.0400428, 0.9684867}};
        double src[3], dst[3];
        const double d50v[3] = {d50.X, d50.Y, d50.Z};
        for (int r = 0; r < 3; ++r) {
            // Cone responses of the display's white and of D50; their ratio per channel is the
            // gain used below.
            src[r] = b[r][0] * white[0] + b[r][1] * white[1] + b[r][2] * white[2];
            dst[r] = b[r][0] * d50v[0] + b[r][1] * d50v[1] + b[r][2] * d50v[2];
        }
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                // One entry of bi · diag(dst / src) · b: into cone space, scaled per channel, and
                // back to XYZ.
                double v = 0;
                for (int k = 0; k < 3; ++k)
                    v += bi[r][k] * (dst[k] / src[k]) * b[k][c];
                adapt[r][c] = v;
            }
    } else {
        // Here the factors are 0.9642 / 0.9505 = 1.0144 for X and 0.8249 / 1.089 = 0.7575 for Z.
        adapt[0][0] = d50.X / white[0];
        adapt[2][2] = d50.Z / white[2];
    }
    std::array<cmsCIEXYZ, 3> colorants{};
    // Each primary is scaled to its amount first and adapted afterwards. In both modes the three
    // results add up to D50, apart from the rounding in the Bradford inverse, which is a quick
    // check after a change.
    for (int c = 0; c < 3; ++c) {
        double column[3];
        for (int r = 0; r < 3; ++r)
            column[r] = p[r][c] * s[c];
        double out[3];
        for (int r = 0; r < 3; ++r)
            out[r] = adapt[r][0] * column[0] + adapt[r][1] * column[1] + adapt[r][2] * column[2];
        colorants[c] = {out[0], out[1], out[2]};
    }
    return colorants;
}

TEST_F(ICCSettingsTest, TheWindowAsBuiltFollowsItsTable)
{
    startWithMode("2");
    app::ICC_Settings dialog(services());
    EXPECT_EQ(dialog.windowTitle(), "ICC Settings");
    EXPECT_EQ(dialog.size(), QSize(618, 327));
    // place is in the dialog's coordinates. text is compared only where the widget is a label or a
    // push button; for other widgets the empty string says nothing.
    const struct {
        QWidget* widget;
        QRect place;
        const char* text;
    } rows[] = {
        {dialog.GroupBox1(), {20, 34, 210, 82}, ""},
        {dialog.m_ICC_Version(0), {30, 54, 16, 20}, ""},
        {dialog.m_ICC_Version(1), {30, 78, 16, 20}, ""},
        {dialog.StaticTextEX1(), {54, 54, 168, 20}, "2.0"},
        {dialog.StaticTextEX2(), {54, 78, 168, 20}, "4.0"},
        {dialog.m_AdaptationGroup(), {248, 34, 210, 82}, ""},
        {dialog.m_AdaptationMode(0), {258, 54, 16, 20}, ""},
        {dialog.m_AdaptationMode(1), {258, 78, 16, 20}, ""},
        {dialog.StaticTextEX4(), {282, 54, 169, 20}, "Bradford"},
        {dialog.StaticTextEX3(), {282, 78, 169, 20}, "XYZ Scaling"},
        {dialog.PB_Help(), {20, 280, 105, 22}, "Help"},
        {dialog.TargetLumValuesGroupText(), {30, 10, 200, 20}, "ICC Version"},
        {dialog.m_AdaptationGroupTitle(), {255, 10, 223, 20}, "Chromatic Adaption Mode"},
        {dialog.PB_OK(), {510, 280, 88, 22}, "OK"},
        {dialog.PB_Cancel(), {410, 280, 88, 22}, "Cancel"},
    };
    for (const auto& row : rows) {
        // Must stop the test on null, because the next lines dereference the widget.
        ASSERT_NE(row.widget, nullptr);
        SCOPED_TRACE(row.widget->objectName().toStdString());
        // mapTo is needed because some of the widgets sit inside a group: the first version radio
        // is at 30, 54 in the dialog but at 10, 20 inside GroupBox1, which itself starts at 20,
        // 34.
        EXPECT_EQ(QRect(row.widget->mapTo(&dialog, QPoint(0, 0)), row.widget->size()), row.place);
        if (auto* label = qobject_cast<QLabel*>(row.widget)) {
            EXPECT_EQ(label->text(), row.text);
        }
        if (auto* button = qobject_cast<QPushButton*>(row.widget)) {
            EXPECT_EQ(button->text(), row.text);
        }
    }
    // isHidden and not isVisible, because the dialog was never shown and isVisible would be false
    // for every widget in it.
    EXPECT_TRUE(dialog.PB_Help()->isHidden());
    // Radio buttons with the same parent exclude one another, so the two pairs need separate
    // parents for the choices to stay independent.
    EXPECT_EQ(dialog.m_ICC_Version(1)->parentWidget(), dialog.GroupBox1());
    EXPECT_EQ(dialog.m_AdaptationMode(1)->parentWidget(), dialog.m_AdaptationGroup());
}

TEST_F(ICCSettingsTest, TheDefaultsSelectVersionTwoAndBradfordAndOkWritesBoth)
{
    startWithMode("2");
    app::ICC_Settings dialog(services());
    EXPECT_TRUE(dialog.m_ICC_Version(0)->isChecked());
    EXPECT_TRUE(dialog.m_AdaptationMode(0)->isChecked());
    EXPECT_FALSE(dialog.m_AdaptationGroup()->isHidden());
    runModally(dialog, [&] { dialog.PB_OK()->click(); });
    // OK writes both keys although nothing was changed, and the list is compared in order.
    EXPECT_EQ(appPrefs->keysWritten(), QStringList({"CAM_Mode", "ICC_FileVersion"}));
    const QMap<QString, QString> file = preferenceFileValues(appPrefs->filePath());
    EXPECT_EQ(file.value("CAM_Mode"), "0");
    EXPECT_EQ(file.value("ICC_FileVersion"), "0");
}

TEST_F(ICCSettingsTest, OutsideModeTwoTheHiddenAdaptationIsStillWrittenAsRead)
{
    for (const char* mode : {"0", "1"}) {
        SCOPED_TRACE(mode);
        startWithMode(mode);
        // 1 differs from the default 0, so finding 1 written at the end shows that the hidden
        // group carried the stored value and was not reset.
        appPrefs->SetValue("CAM_Mode", int64_t{1});
        appPrefs->writes.clear();
        app::ICC_Settings dialog(services());
        EXPECT_TRUE(dialog.m_AdaptationGroup()->isHidden());
        EXPECT_TRUE(dialog.m_AdaptationGroupTitle()->isHidden());
        EXPECT_FALSE(dialog.GroupBox1()->isHidden());
        runModally(dialog, [&] {
            dialog.m_ICC_Version(1)->setChecked(true);
            dialog.PB_OK()->click();
        });
        EXPECT_EQ(appPrefs->keysWritten(), QStringList({"CAM_Mode", "ICC_FileVersion"}));
        EXPECT_EQ(appPrefs->writes[0].value, "1");
        EXPECT_EQ(appPrefs->writes[1].value, "1");
        // The next pass starts the libraries again with another mode, so this pass's globals are
        // dropped first.
        globals.reset();
    }
}

TEST_F(ICCSettingsTest, ValuesNamingNoRadioSelectNoneAndOkWritesNothingForThem)
{
    // 3 matches neither version radio and -1 neither adaptation radio. In the first row the
    // version has no selection and the mode does, so OK writes CAM_Mode alone; in the last row
    // nothing is written.
    const struct {
        const char* version;
        const char* mode;
        QStringList written;
    } rows[] = {{"3", "1", {"CAM_Mode"}}, {"1", "-1", {"ICC_FileVersion"}}, {"3", "-1", {}}};
    startWithMode("2");
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.version) + " " + row.mode);
        appPrefs->SetValue("ICC_FileVersion", QString::fromLatin1(row.version), true);
        appPrefs->SetValue("CAM_Mode", QString::fromLatin1(row.mode), true);
        appPrefs->writes.clear();
        // A new dialog for each row, made after the preferences are set, since it takes its
        // selection from them.
        app::ICC_Settings dialog(services());
        runModally(dialog, [&] { dialog.PB_OK()->click(); });
        EXPECT_EQ(appPrefs->keysWritten(), row.written);
        const QMap<QString, QString> file = preferenceFileValues(appPrefs->filePath());
        // The unmatched value must survive OK in the file and not be replaced by a default.
        EXPECT_EQ(file.value("ICC_FileVersion"), row.version);
        EXPECT_EQ(file.value("CAM_Mode"), row.mode);
    }
}

TEST_F(ICCSettingsTest, CancelWritesNothingAndKeysPushNothing)
{
    startWithMode("2");
    app::ICC_Settings dialog(services());
    // Both choices are moved away from their defaults, so a write on Cancel would have something
    // to store.
    dialog.m_ICC_Version(1)->setChecked(true);
    dialog.m_AdaptationMode(1)->setChecked(true);
    expectKeysPushNothing(dialog, dialog.PB_Cancel());
    EXPECT_TRUE(appPrefs->writes.empty());
    // Called directly, because the Help button is hidden in this window and cannot be clicked.
    dialog.PB_Help_Action();
    EXPECT_EQ(helpPages, QStringList{"HLP_ICCSettings.htm"});
}

TEST_F(ICCSettingsTest, AClickOnTheVersionsTextSelectsItAndBesideItNothing)
{
    startWithMode("2");
    app::ICC_Settings dialog(services());
    dialog.show();
    ui::StaticTextEX* four = dialog.StaticTextEX2();
    // The label is 168 pixels wide, so this click at x = 166 lies inside the widget but past the
    // end of its short text. The click at x = 3 below hits the text.
    QTest::mouseClick(four, Qt::LeftButton, {}, QPoint(four->width() - 2, 8));
    EXPECT_TRUE(dialog.m_ICC_Version(0)->isChecked()) << "right of the text";
    QTest::mouseClick(four, Qt::LeftButton, {}, QPoint(3, 8));
    EXPECT_TRUE(dialog.m_ICC_Version(1)->isChecked());
    EXPECT_TRUE(dialog.m_AdaptationMode(0)->isChecked()) << "the other group keeps its radio";
}

TEST_F(ICCSettingsTest, TheValuesReachTheNextDisplayProfile)
{
    startWithMode("2");
    // encoded is the version as the profile header holds it, major number in the top byte and
    // minor in the next half byte: 0x04000000 is 4.0 and 0x02400000 is 2.4. Hence the choice
    // labelled 2.0 yields a 2.4 profile. chad tells whether the adaptation matrix is stored as a
    // tag, which follows the version and not the adaptation.
    const struct {
        const char* name;
        int version;
        int adaptation;
        cmsUInt32Number encoded;
        bool chad;
    } rows[] = {
        {"VersionFourBradford", 1, 0, 0x04000000, true},
        {"VersionTwoBradford", 0, 0, 0x02400000, false},
        {"VersionTwoScaling", 0, 1, 0x02400000, false},
        {"VersionFourScaling", 1, 1, 0x04000000, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row saves under its own name, so no row can read the profile of the one before.
        const QString path = profileAfter(row.version, row.adaptation, row.name);
        cmsHPROFILE profile = cmsOpenProfileFromFile(path.toUtf8().constData(), "r");
        ASSERT_NE(profile, nullptr) << path.toStdString();
        EXPECT_EQ(cmsGetEncodedICCversion(profile), row.encoded);
        EXPECT_EQ(bool(cmsIsTag(profile, cmsSigChromaticAdaptationTag)), row.chad);
        if (row.version == 1) {
            const auto* white = static_cast<const cmsCIEXYZ*>(cmsReadTag(profile, cmsSigMediaWhitePointTag));
            ASSERT_NE(white, nullptr);
            // Profile XYZ numbers are stored in steps of 1/65536, so the tolerance is two steps,
            // about 0.00003.
            EXPECT_NEAR(white->X, 0.9642, 2.0 / 65536);
            EXPECT_NEAR(white->Y, 1.0, 2.0 / 65536);
            EXPECT_NEAR(white->Z, 0.8249, 2.0 / 65536);
        }
        // Depends on the adaptation alone: versions 2 and 4 must hold the same colorants for the
        // same choice.
        const std::array<cmsCIEXYZ, 3> expected = expectedColorants(row.adaptation == 0);
        const cmsTagSignature tags[3] = {cmsSigRedColorantTag, cmsSigGreenColorantTag, cmsSigBlueColorantTag};
        for (int c = 0; c < 3; ++c) {
            // The returned structure belongs to the profile handle, so it is used before the
            // profile is closed and is not freed here.
            const auto* colorant = static_cast<const cmsCIEXYZ*>(cmsReadTag(profile, tags[c]));
            ASSERT_NE(colorant, nullptr);
            EXPECT_NEAR(colorant->X, expected[c].X, 2.0 / 65536) << c;
            EXPECT_NEAR(colorant->Y, expected[c].Y, 2.0 / 65536) << c;
            EXPECT_NEAR(colorant->Z, expected[c].Z, 2.0 / 65536) << c;
        }
        cmsCloseProfile(profile);
    }
}

}  // namespace
