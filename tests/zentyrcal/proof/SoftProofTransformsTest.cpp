// The device preview's working spaces and pictures: the working-space list over the shipped
// files, the pictures of both methods against lcms2's own transform of the same pixels, the
// gamut-warning colour, the cached transforms' rebuilds, hostile profiles and the clickable
// labels.
#include "common/texts/DallowStrings.h"
#include "common/ui/ScriptedDialogService.h"
#include "common/ui/builder/PopupMenu.h"
#include "tests/zentyrcal/proof/PreviewProfiles.h"
#include "tests/zentyrcal/proof/SoftProofFixture.h"
#include "zentyrcal/proof/SoftProofCanvas.h"
#include "zentyrcal/proof/SoftProofColour.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <tuple>

namespace zentyr::prooftest {
namespace {

// Compares the preview's pictures with lcms2 transforms built here from the same profiles, mostly
// byte for byte. The fixture gives a test a SoftProofDialog whose open event is switched off, so
// the test sets popups, boxes, profiles and dirty flags itself and calls the picture methods
// directly. The expected pictures come from through and multi, or from transforms a test keeps.
// The other tests cover the working-space list, when cached transforms are rebuilt, and which
// failures raise an alert; alerts are collected by a scripted dialog service.
const char* const kSpaces[] = {"Adobe RGB (1998).icc", "Apple RGB.icc", "ColorMatch RGB.icc", "ProPhoto RGB.icc",
                               "sRGB IEC61966-2.1.icc"};

// Seven pixels of three bytes are 21 bytes, padded to 24 in memory, so even this small picture
// shows whether row padding is respected. It holds the extremes, the three primaries, a mixed
// colour and a middle gray.
QImage oneRow()
{
    QImage picture(7, 1, QImage::Format_RGB888);
    const QRgb colours[7] = {qRgb(0, 0, 0),   qRgb(255, 255, 255), qRgb(255, 0, 0),    qRgb(0, 255, 0),
                             qRgb(0, 0, 255), qRgb(12, 200, 99),   qRgb(128, 128, 128)};
    for (int x = 0; x < 7; ++x)
        picture.setPixel(x, 0, colours[x]);
    return picture;
}

// Owns one lcms2 profile for the length of a scope. Copying is forbidden because two owners would
// close the same profile twice; p stays null when the file cannot be opened.
struct Handle {
    cmsHPROFILE p = nullptr;
    explicit Handle(const QString& path) : p(cmsOpenProfileFromFile(path.toLocal8Bit().constData(), "r")) {}
    Handle(const Handle&) = delete;
    ~Handle()
    {
        if (p)
            cmsCloseProfile(p);
    }
};

// The oracle: lcms2's own transform over the whole picture in one call.
QImage through(cmsHTRANSFORM transform, QImage picture)
{
    picture = picture.convertToFormat(QImage::Format_RGB888);
    // A deep copy, so the transform reads from one buffer and writes to another.
    const QImage in = picture.copy();
    // Both row lengths are passed on, since a row in memory can be longer than width * 3 bytes.
    cmsDoTransformLineStride(transform, in.constBits(), picture.bits(), cmsUInt32Number(picture.width()),
                             cmsUInt32Number(picture.height()), cmsUInt32Number(in.bytesPerLine()),
                             cmsUInt32Number(picture.bytesPerLine()), 0, 0);
    // Takes over the transform it was given, so a caller can pass a freshly made one directly but
    // must not use it again.
    cmsDeleteTransform(transform);
    return picture;
}
// One byte per channel and no floating point: an RGB profile gives three bytes per pixel, a CMYK
// one four.
cmsUInt32Number fmt(cmsHPROFILE p) { return cmsFormatterForColorspaceOfProfile(p, 1, FALSE); }
// Chains the profiles in one transform, with the same intent at every step. The pixel formats come
// from the first and last profile, so those two have to be RGB, as through hands over RGB888 rows;
// a CMYK profile can stand in the middle.
QImage multi(std::vector<cmsHPROFILE> profiles, cmsUInt32Number intent, const QImage& picture)
{
    return through(cmsCreateMultiprofileTransform(profiles.data(), cmsUInt32Number(profiles.size()),
                                                  fmt(profiles.front()), fmt(profiles.back()), intent, 0),
                   picture);
}

// Keeps what the windows refer to: the recorded dialogs, the working-space folder and the printer
// profiles. The windows get a pointer to dialogs, so they have to be gone before the fixture; as
// locals of the tests they are.
class PreviewColourTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(spaces.isValid() && scratch.isValid());
        // Works on copies, because one test overwrites a profile with garbage.
        for (const char* name : kSpaces)
            ASSERT_TRUE(QFile::copy(shippedSpace(name), spaces.filePath(name))) << name;
        cmsHPROFILE printer = makeRgb(kNarrow);
        // Marks the narrow RGB profile as a printer before it is saved; the label test relies on
        // that when it expects the preview box to enable the intent popup.
        cmsSetDeviceClass(printer, cmsSigOutputClass);
        ASSERT_TRUE(saveTo(printer, printerPath()));
        ASSERT_TRUE(saveTo(makeCmykPrinter(), cmykPath()));
    }
    QString printerPath() const { return scratch.filePath("narrow-printer.icc"); }
    QString cmykPath() const { return scratch.filePath("cmyk-printer.icc"); }
    SoftProofServices services()
    {
        SoftProofServices s = world.services();
        s.runOpenEvent = false;  // the methods are called directly, from the layout's state
        // Alerts are recorded here instead of being shown, so alerts() can compare their texts and
        // their number.
        s.dialogs = &dialogs;
        s.workingSpacesFolder = spaces.path();
        return s;
    }
    // A window with Adobe RGB as its working space and a printer chosen.
    std::unique_ptr<SoftProofDialog> window()
    {
        auto made = std::make_unique<SoftProofDialog>(QString(), services());
        made->fDefaultWorkingSpaceName = "Adobe RGB";
        made->DoFillWorkingSpacePopup();
        // The same gray as the alarm codes of 127 << 8 that the proofing tests give lcms2; the two
        // have to change together.
        made->fGamutWarningColor = QColor(127, 127, 127);
        return made;
    }
    // Opens the profile through the window's own colour object, the way the picture methods expect
    // it, while the expected pictures use separate handles on the same files.
    ProfileRef open(SoftProofDialog& w, const QString& path) { return SoftProofColour::of(w).openFile(path); }
    QStringList alerts() const { return alertsOf(dialogs); }

    PreviewWorld world;
    ui::ScriptedDialogService dialogs;
    QTemporaryDir spaces, scratch;
};

TEST_F(PreviewColourTest, WorkingSpacesFromTheFiveFilesThePreferredNameWinningLast)
{
    // A case gives the preferred name and the state of the folder, and expects the rows, the
    // selected row (-1 for none) and the alerts.
    struct Case {
        const char* name;
        const char* preferred;
        bool folder;
        const char* garbage;
        QStringList rows;
        int selected;
        QStringList alerts;
    };
    const QStringList five = {"Adobe RGB (1998)", "Apple RGB", "ColorMatch RGB", "ProPhoto RGB", "sRGB IEC61966-2.1"};
    // The preferred name is searched for inside the row names and the last match wins: "RGB"
    // occurs in all five, so row 4 is selected, and "colormatch" finds row 2 in spite of its case.
    // With the ProPhoto file spoiled, four rows remain but none contains "ProPhoto", so nothing is
    // selected and the alert appears although the list is not empty.
    const Case cases[] = {
        {"five files", "Adobe RGB", true, nullptr, five, 0, {}},
        {"a name in every row", "RGB", true, nullptr, five, 4, {}},
        {"in any letter case", "colormatch", true, nullptr, five, 2, {}},
        {"a file of garbage",
         "ProPhoto",
         true,
         "ProPhoto RGB.icc",
         {five[0], five[1], five[2], five[4]},
         -1,
         {"Error: no RGB working spaces found."}},
        {"no folder", "Adobe RGB", false, nullptr, {"sRGB built-in"}, -1, {"Error: no RGB working spaces found."}},
    };
    for (const Case& c : cases) {
        // A new service drops the alerts of the case before.
        dialogs = ui::ScriptedDialogService();
        if (c.garbage) {
            // The file stays spoiled in the shared folder for the cases that follow. The one after
            // it looks in a missing folder and does not notice; a new case that needs five good
            // files belongs before this one.
            QFile file(spaces.filePath(c.garbage));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write("not a profile at all");
        }
        SoftProofServices s = services();
        if (!c.folder)
            s.workingSpacesFolder = scratch.filePath("missing");
        SoftProofDialog w({}, s);
        w.fDefaultWorkingSpaceName = c.preferred;
        w.DoFillWorkingSpacePopup();
        EXPECT_EQ(rowsOf(*w.WorkingSpacePopup()), c.rows) << c.name;
        EXPECT_EQ(w.WorkingSpacePopup()->ListIndex(), c.selected) << c.name;
        EXPECT_EQ(alerts(), c.alerts) << c.name;
        // Rows and profiles run in parallel: row i of the popup is entry i of fRGBWorkingSpaces.
        EXPECT_EQ(w.fRGBWorkingSpaces.size(), size_t(c.rows.size())) << c.name;
        // A selection also sets the current working space to that very entry; without one it stays
        // empty.
        if (c.selected >= 0)
            EXPECT_EQ(w.fRGBWorkingSpace, w.fRGBWorkingSpaces[size_t(c.selected)]) << c.name;
        else
            EXPECT_FALSE(w.fRGBWorkingSpace) << c.name;
        if (c.garbage) {
            EXPECT_FALSE(w.fProPhotoRGBProfile) << c.name;
        }
        // Filled once.
        w.fDefaultWorkingSpaceName = "Apple";
        w.DoFillWorkingSpacePopup();
        EXPECT_EQ(rowsOf(*w.WorkingSpacePopup()), c.rows) << c.name;
        EXPECT_EQ(w.WorkingSpacePopup()->ListIndex(), c.selected) << c.name;
    }
}

// The list test expects rows equal to the file names without their extension. This checks that the
// descriptions inside the shipped files give those same texts, and that each file is an RGB
// profile.
TEST_F(PreviewColourTest, TheShippedSpacesAreDescribedByTheirFileNames)
{
    for (const char* name : kSpaces) {
        Handle p(shippedSpace(name));
        ASSERT_TRUE(p.p) << name;
        char text[128] = {};
        cmsGetProfileInfoASCII(p.p, cmsInfoDescription, "en", "US", text, sizeof text);
        EXPECT_EQ(QString(text) + ".icc", QString(name));
        EXPECT_EQ(cmsGetColorSpace(p.p), cmsSigRgbData) << name;
    }
}

// The display method: [WS, display] or [WS, device, device, display], each after the conversion
// stage when there is one.
TEST_F(PreviewColourTest, DisplayPicturesEqualLcmsOwnTransformByteForByte)
{
    // The row is what is set in the popup, the intent is what lcms2 is given for the expected
    // picture. They are listed separately because the popup's order differs and a disabled popup
    // means intent 1.
    struct Case {
        const char* name;
        int device;  // 0 none, 1 the RGB printer, 2 the CMYK printer
        bool intentEnabled;
        int row;
        cmsUInt32Number intent;
        bool conversion;
    };
    // Without a device the picture is made with intent 1, relative colorimetric, even though the
    // popup stands at row 0.
    std::vector<Case> cases = {{"no device", 0, false, 0, 1, false}, {"no device, converted", 0, false, 0, 1, true}};
    const cmsUInt32Number kRowIntents[4] = {0, 2, 1, 3};
    // Runs the popup's four rows with the RGB printer; row 1, which stands for intent 2, also goes
    // through the conversion stage.
    for (int row = 0; row < 4; ++row)
        cases.push_back({"RGB printer, intent row", 1, true, row, kRowIntents[row], row == 1});
    // Row 0 again, now disabled: the expected intent changes from 0 to 1, which shows that the
    // enabled state decides and not just the row.
    cases.push_back({"RGB printer, popup disabled", 1, false, 0, 1, false});
    cases.push_back({"CMYK printer", 2, true, 0, 0, false});
    cases.push_back({"CMYK printer, converted", 2, true, 2, 1, true});

    // These handles serve the expected pictures alone and stay open until the last case is done.
    Handle ws(shippedSpace(kSpaces[0])), pro(shippedSpace(kSpaces[3])), display(panelProfile()),
        rgbPrinter(printerPath()), cmyk(cmykPath());
    // The cube covers many colours in many rows; the single row covers a picture with a height of
    // one.
    for (const QImage& source : {cube(), oneRow()}) {
        for (const Case& c : cases) {
            auto w = window();
            const ProfileRef shown = open(*w, panelProfile());
            const ProfileRef device = c.device == 1 ? open(*w, printerPath())
                : c.device == 2                     ? open(*w, cmykPath())
                                                    : ProfileRef();
            w->IntentPopup()->setEnabled(c.intentEnabled);
            w->IntentPopup()->setListIndex(c.row);
            // The conversion from ProPhoto into the working space is held by the window and is
            // made after the list has chosen fRGBWorkingSpace.
            if (c.conversion)
                w->fTransformConversion = w->DoMakeTransform(open(*w, shippedSpace(kSpaces[3])), w->fRGBWorkingSpace);
            QImage image = source, result;
            // Starts below zero, so a result of zero or more proves that the method stored a time.
            int64_t ticks = -1;
            w->DoMakePictureUsingDisplayProfile(image, {}, result, ticks, false, false, shown, device);

            // The conversion is a transform of its own with intent 0, and its result is rounded to
            // 8 bits before the next one starts. Putting all profiles into one chain would skip
            // that rounding and could miss by a step.
            QImage expected = c.conversion ? multi({pro.p, ws.p}, 0, source) : source;
            cmsHPROFILE dev = c.device == 1 ? rgbPrinter.p : cmyk.p;
            // The device stands twice in the chain: once to go into its colours and once to come
            // back from them.
            expected = c.device ? multi({ws.p, dev, dev, display.p}, c.intent, expected)
                                : multi({ws.p, display.p}, c.intent, expected);
            EXPECT_EQ(result.convertToFormat(QImage::Format_RGB888), expected) << c.name << " " << c.row;
            EXPECT_GE(ticks, 0) << c.name;
            // A successful picture clears the flag, so the next one can use the cached transform.
            EXPECT_FALSE(w->fTransformNormalDirty) << c.name;
        }
    }
    EXPECT_EQ(alerts(), QStringList{});
}

TEST_F(PreviewColourTest, ProofPicturesEqualLcmsOwnProofingTransform)
{
    Handle ws(shippedSpace(kSpaces[0])), pro(shippedSpace(kSpaces[3])), display(panelProfile()), printer(printerPath()),
        cmyk(cmykPath());
    const cmsUInt32Number kRowIntents[4] = {0, 2, 1, 3};
    // Reads the current codes first, so the channels after the third keep their values.
    cmsUInt16Number codes[cmsMAXCHANNELS] = {};
    cmsGetAlarmCodes(codes);
    // lcms2 keeps these codes for the whole process, apart from any one transform. 127 << 8 is
    // 32512, the value the window derives from its warning colour of 127.
    codes[0] = codes[1] = codes[2] = 127 << 8;
    cmsSetAlarmCodes(codes);
    const QImage source = cube();
    for (bool cmykDevice : {false, true})
        for (int row = 0; row < 4; ++row)
            for (int proofRow = 0; proofRow < 4; ++proofRow)
                for (bool bpc : {false, true})
                    for (bool gamut : {false, true}) {
                        // The RGB printer runs in all 64 combinations. The CMYK printer keeps
                        // proofing rows 0 and 2 without the gamut check, 4 * 2 * 2 = 16 more,
                        // which makes 80 pictures.
                        if (cmykDevice && (proofRow % 2 || gamut))
                            continue;  // the CMYK printer: a sample of the table
                        auto w = window();
                        const ProfileRef shown = open(*w, panelProfile());
                        const ProfileRef device = open(*w, cmykDevice ? cmykPath() : printerPath());
                        w->IntentPopup()->setEnabled(true);
                        w->IntentPopup()->setListIndex(row);
                        w->ProofingIntentPopup()->setListIndex(proofRow);
                        w->BlackPointBox()->setChecked(bpc);
                        w->GamutWarningBox()->setChecked(gamut);
                        // One intent row in four goes through the conversion first, so both paths
                        // are covered without doubling the number of cases.
                        const bool converted = row == 0;
                        if (converted)
                            w->fTransformConversion =
                                w->DoMakeTransform(open(*w, shippedSpace(kSpaces[3])), w->fRGBWorkingSpace);
                        QImage image = source, result;
                        int64_t ticks = -1;
                        w->DoMakePictureUsingProofingTransform(image, {}, result, ticks, false, false, shown, device);

                        const QImage start = converted ? multi({pro.p, ws.p}, 0, source) : source;
                        // cmsFLAGS_SOFTPROOFING has to be there: with neither it nor the gamut
                        // flag, lcms2 ignores the proofing profile and builds a plain transform to
                        // the display.
                        const cmsUInt32Number flags = cmsFLAGS_SOFTPROOFING | (gamut ? cmsFLAGS_GAMUTCHECK : 0) |
                            (bpc ? cmsFLAGS_BLACKPOINTCOMPENSATION : 0);
                        // Takes two intents: the first leads to the display, the second to the
                        // simulated printer. Both come from the same row table.
                        const QImage expected =
                            through(cmsCreateProofingTransform(ws.p, TYPE_RGB_8, display.p, TYPE_RGB_8,
                                                               cmykDevice ? cmyk.p : printer.p, kRowIntents[row],
                                                               kRowIntents[proofRow], flags),
                                    start);
                        EXPECT_EQ(result.convertToFormat(QImage::Format_RGB888), expected)
                            << "cmyk " << cmykDevice << " intent " << row << " proof " << proofRow << " bpc " << bpc
                            << " gamut " << gamut;
                        // The proofing method has a flag of its own and clears it on success, as
                        // the display method does with fTransformNormalDirty.
                        EXPECT_FALSE(w->fTransformSoftproofDirty);
                    }
    EXPECT_EQ(alerts(), QStringList{});
}

TEST_F(PreviewColourTest, PicturesOfEveryFormatEqualLcmsOverQtsConversion)
{
    // The canvas hands in 32-bit pictures, the full-screen views may hand in others; rows of
    // 255 pixels leave padding at the end of each 3-byte row.
    Handle ws(shippedSpace(kSpaces[0])), pro(shippedSpace(kSpaces[3])), display(panelProfile()), printer(printerPath());
    cmsUInt16Number codes[cmsMAXCHANNELS] = {};
    cmsGetAlarmCodes(codes);
    codes[0] = codes[1] = codes[2] = 127 << 8;
    cmsSetAlarmCodes(codes);
    // These three transforms are used for all formats and deleted at the end of the test, so the
    // lambda below must not delete them the way through does.
    cmsHTRANSFORM conversion = cmsCreateTransform(pro.p, TYPE_RGB_8, ws.p, TYPE_RGB_8, INTENT_PERCEPTUAL, 0);
    cmsHTRANSFORM normal = cmsCreateTransform(ws.p, TYPE_RGB_8, display.p, TYPE_RGB_8, INTENT_RELATIVE_COLORIMETRIC, 0);
    cmsHTRANSFORM proof = cmsCreateProofingTransform(ws.p, TYPE_RGB_8, display.p, TYPE_RGB_8, printer.p, 0, 0,
                                                     cmsFLAGS_SOFTPROOFING | cmsFLAGS_GAMUTCHECK);
    // Qt's conversion, then each transform over the whole picture in one call.
    const auto oracle = [](QImage picture, std::initializer_list<cmsHTRANSFORM> transforms) {
        picture = picture.convertToFormat(QImage::Format_RGB888);
        // Applies the transforms one after the other, with 8-bit pixels in between, in the order
        // the window uses: conversion first.
        for (cmsHTRANSFORM transform : transforms) {
            const QImage in = picture.copy();
            cmsDoTransformLineStride(transform, in.constBits(), picture.bits(), cmsUInt32Number(picture.width()),
                                     cmsUInt32Number(picture.height()), cmsUInt32Number(in.bytesPerLine()),
                                     cmsUInt32Number(picture.bytesPerLine()), 0, 0);
        }
        return picture;
    };
    // 255 pixels of three bytes are 765 bytes, which QImage pads to 768, so treating the picture
    // as one unbroken run of pixels would shift the rows.
    const QImage rgb = cube().copy(0, 0, 255, 128);
    for (bool proofing : {false, true}) {
        auto w = window();
        const ProfileRef shown = open(*w, panelProfile());
        const ProfileRef device = open(*w, printerPath());
        w->GamutWarningBox()->setChecked(true);
        w->fTransformConversion = w->DoMakeTransform(open(*w, shippedSpace(kSpaces[3])), w->fRGBWorkingSpace);
        for (const QImage::Format format : {QImage::Format_RGB888, QImage::Format_RGB32, QImage::Format_ARGB32,
                                            QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB16}) {
            // The expected picture starts from this converted source and not from rgb: RGB16 keeps
            // just five or six bits per channel, and that loss has to be in both pictures.
            const QImage source = rgb.convertToFormat(format);
            QImage image = source, result;
            int64_t ticks = 0;
            if (proofing)
                w->DoMakePictureUsingProofingTransform(image, {}, result, ticks, false, false, shown, device);
            else
                w->DoMakePictureUsingDisplayProfile(image, {}, result, ticks, false, false, shown, {});
            // Whatever format comes in, the result is 24-bit RGB, so it can be compared without
            // another conversion.
            EXPECT_EQ(result.format(), QImage::Format_RGB888) << format;
            EXPECT_EQ(result, oracle(source, {conversion, proofing ? proof : normal}))
                << "format " << format << " proofing " << proofing;
            // QImage shares its pixels between copies, so this also shows that the method did not
            // write into the caller's picture.
            EXPECT_EQ(image, source) << "the source stays as it was";
        }
    }
    for (cmsHTRANSFORM transform : {conversion, normal, proof})
        cmsDeleteTransform(transform);
    EXPECT_EQ(alerts(), QStringList{});
}

TEST_F(PreviewColourTest, GamutColourIsTheAlarmCodeTimes256)
{
    // The code is what the window must hand to lcms2, the colour is what then appears in an
    // out-of-gamut pixel.
    struct Case {
        QColor colour;
        cmsUInt16Number code;
        QRgb outOfGamut;
    };
    // 255 * 256 is 65280 and 127 * 256 is 32512. Going back to 8 bits, lcms2 divides by 257 and
    // rounds: 65280 / 257 is about 254.01, so white comes out as 254, while 32512 / 257 is about
    // 126.5 and gives 127 again.
    const Case cases[] = {{QColor(255, 255, 255), 65280, qRgb(254, 254, 254)},
                          {QColor(127, 127, 127), 32512, qRgb(127, 127, 127)}};
    for (const Case& c : cases) {
        auto w = window();
        // A display equal to the working space: an out-of-gamut pixel comes out as the codes.
        const ProfileRef shown = open(*w, shippedSpace(kSpaces[0]));
        w->GamutWarningBox()->setChecked(true);
        w->fGamutWarningColor = c.colour;
        QImage image = cube(), result;
        int64_t ticks = 0;
        w->DoMakePictureUsingProofingTransform(image, {}, result, ticks, false, false, shown, open(*w, printerPath()));
        // Read after the picture is made, since the codes are looked at as the proofing method
        // left them.
        const colour::AlarmCodes& codes = SoftProofColour::of(*w).alarmCodes;
        EXPECT_EQ(std::make_tuple(codes[0], codes[1], codes[2]), std::make_tuple(c.code, c.code, c.code));
        // Pure red lies far outside the narrow printer.
        const QImage picture = result.convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(picture.pixel(31, 0), c.outOfGamut);
    }
}

// Transform builds counted through the seam, after one picture of each kind has been made.
TEST_F(PreviewColourTest, CachedTransformsAreRebuiltByTheirDirtyFlagsAndOtherProfiles)
{
    using Step = std::function<void(SoftProofDialog&, ProfileRef & display, ProfileRef & device)>;
    // The step is what happens between two paints; the numbers are how many transforms of each
    // kind the second paint has to build.
    struct Case {
        const char* name;
        Step step;
        int normal, softproof;
    };
    // The intent belongs to both transforms and rebuilds both. The proofing intent, black-point
    // box, gamut box and gamut colour belong to the proofing transform alone. The preview box
    // rebuilds nothing.
    const Case cases[] = {
        {"nothing", [](SoftProofDialog&, ProfileRef&, ProfileRef&) {}, 0, 0},
        {"an image selected",
         [](SoftProofDialog& w, ProfileRef&, ProfileRef&) {
             w.fTransformNormalDirty = w.fTransformSoftproofDirty = true;
         },
         1, 1},
        {"another intent", [](SoftProofDialog& w, ProfileRef&, ProfileRef&) { w.IntentPopup_Change(); }, 1, 1},
        {"another proofing intent",
         [](SoftProofDialog& w, ProfileRef&, ProfileRef&) { w.ProofingIntentPopup_Change(); }, 0, 1},
        {"the black-point box",
         [](SoftProofDialog& w, ProfileRef&, ProfileRef&) {
             w.BlackPointBox()->setChecked(!w.BlackPointBox()->isChecked());
         },
         0, 1},
        {"the gamut box",
         [](SoftProofDialog& w, ProfileRef&, ProfileRef&) {
             w.GamutWarningBox()->setChecked(!w.GamutWarningBox()->isChecked());
         },
         0, 1},
        {"a new gamut colour", [](SoftProofDialog& w, ProfileRef&, ProfileRef&) { w.DoUpdateSoftProofAndPreview(); }, 0,
         1},
        {"another device chosen",
         [](SoftProofDialog& w, ProfileRef&, ProfileRef&) { w.fTransformSoftproofDirty = true; }, 0, 1},
        {"the preview box",
         [](SoftProofDialog& w, ProfileRef&, ProfileRef&) { w.PreviewBox()->setChecked(!w.PreviewBox()->isChecked()); },
         0, 0},
        {"another display passed",
         [this](SoftProofDialog& w, ProfileRef& display, ProfileRef&) { display = open(w, shippedSpace(kSpaces[4])); },
         1, 1},
        {"another device passed",
         [this](SoftProofDialog& w, ProfileRef&, ProfileRef& device) { device = open(w, cmykPath()); }, 1, 1},
    };
    for (const Case& c : cases) {
        auto w = window();
        w->IntentPopup()->setEnabled(true);
        ProfileRef display = open(*w, panelProfile());
        ProfileRef device = open(*w, printerPath());
        w->fSoftProofProfile = device;  // a printer: the preview box keeps the intent popup enabled
        int normal = 0, softproof = 0;
        // Called for each build with its kind, so the counts show directly whether a cached
        // transform was used again.
        SoftProofColour::of(*w).onBuild = [&](CachedTransform kind) {
            ++(kind == CachedTransform::Normal ? normal : softproof);
        };
        // Paints once with each method. It captures display and device by reference, so a step
        // that replaces one of them changes the next paint.
        const auto paint = [&] {
            QImage image = oneRow(), result;
            int64_t ticks = 0;
            w->DoMakePictureUsingDisplayProfile(image, {}, result, ticks, false, false, display, device);
            w->DoMakePictureUsingProofingTransform(image, {}, result, ticks, false, false, display, device);
        };
        paint();
        // The first paint has to build both; the counters are then set back so that what the step
        // causes is counted alone.
        ASSERT_EQ(std::make_pair(normal, softproof), std::make_pair(1, 1)) << c.name;
        normal = softproof = 0;
        c.step(*w, display, device);
        paint();
        EXPECT_EQ(std::make_pair(normal, softproof), std::make_pair(c.normal, c.softproof)) << c.name;
    }
}

TEST_F(PreviewColourTest, AFailedApplicationRebuildsNextTimeAndAlertsOnceAfterThePaint)
{
    auto w = window();
    const ProfileRef display = open(*w, panelProfile());
    int normal = 0;
    bool refuse = true;
    SoftProofColour& colour = SoftProofColour::of(*w);
    // Counts builds of the display transform; the other kind adds nothing.
    colour.onBuild = [&](CachedTransform kind) { normal += kind == CachedTransform::Normal; };
    // Makes applying the transform fail while building it still works. It reads refuse by
    // reference, so the test can switch the failure off later.
    colour.refuseApply = [&](CachedTransform) { return refuse; };
    w->fTransformNormalDirty = true;  // as an image selection leaves it
    QImage image = oneRow(), result;
    int64_t ticks = 0;
    for (int paint = 0; paint < 3; ++paint)
        w->DoMakePictureUsingDisplayProfile(image, {}, result, ticks, false, false, display, {});
    // Three paints, three builds: a failed application leaves the flag set, so the transform is
    // not trusted a second time.
    EXPECT_EQ(normal, 3);
    EXPECT_TRUE(w->fTransformNormalDirty);
    // The picture is still usable after a failure: it holds the source pixels without conversion.
    EXPECT_EQ(result.convertToFormat(QImage::Format_RGB888), oneRow());
    EXPECT_EQ(alerts(), QStringList{});  // not inside the paint
    // The alert waits for the event loop, because a dialog opened in the middle of painting could
    // start another paint. Three failures leave one message.
    QCoreApplication::processEvents();
    EXPECT_EQ(alerts(), QStringList{"Unexpected error applying the display profile transform!"});
    refuse = false;
    // The first good picture builds once more, 3 + 1 = 4, and clears the flag; the second uses the
    // cache.
    w->DoMakePictureUsingDisplayProfile(image, {}, result, ticks, false, false, display, {});
    w->DoMakePictureUsingDisplayProfile(image, {}, result, ticks, false, false, display, {});
    EXPECT_EQ(normal, 4);
    EXPECT_FALSE(w->fTransformNormalDirty);
}

TEST_F(PreviewColourTest, WithoutADisplayProfileTenRepaintsAlertOnceAndDrawUnconverted)
{
    auto w = window();
    // A gray profile is valid but cannot serve as an RGB display, so it has to be treated like no
    // profile at all. lcms2 copies the curve into the profile, which is why it can be freed before
    // saving.
    cmsToneCurve* curve = cmsBuildGamma(nullptr, 2.2);
    cmsHPROFILE grayDisplay = cmsCreateGrayProfile(cmsD50_xyY(), curve);
    cmsFreeToneCurve(curve);
    ASSERT_TRUE(saveTo(grayDisplay, scratch.filePath("gray.icc")));
    // Both passes use the same window, so the alert state left by the first one carries into the
    // second.
    for (const ProfileRef& display : {ProfileRef(), open(*w, scratch.filePath("gray.icc"))}) {
        dialogs = ui::ScriptedDialogService();
        // A picture and a time that are easy to recognise: the method has to clear the old picture
        // and leave the time at -5.
        QImage image = oneRow(), result = QImage(3, 3, QImage::Format_RGB888);
        int64_t ticks = -5;
        // Events are processed after each of the ten paints, so a message per failure would have
        // time to appear; one is expected in total.
        for (int paint = 0; paint < 10; ++paint) {
            w->DoMakePictureUsingDisplayProfile(image, {}, result, ticks, false, false, display, {});
            EXPECT_TRUE(result.isNull());
            EXPECT_EQ(ticks, -5);
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(alerts(), QStringList{"Not being given a display profile!"});
        // The proofing method with a gray display: no transform, the picture unconverted, no message.
        w->fDisplayProfile = display;
        // The proofing method is handed no display here and finds the refused one, or none, in
        // fDisplayProfile. Unlike the display method it returns the source picture instead of a
        // null one.
        w->DoMakePictureUsingProofingTransform(image, {}, result, ticks, false, false, {}, open(*w, printerPath()));
        QCoreApplication::processEvents();
        EXPECT_EQ(result, oneRow());
        EXPECT_EQ(alerts(), QStringList{"Not being given a display profile!"});
        // A good picture ends the failure: the next one alerts again.
        w->DoMakePictureUsingDisplayProfile(image, {}, result, ticks, false, false, open(*w, panelProfile()), {});
    }
}

TEST_F(PreviewColourTest, EmbeddedProfilesOfOtherSpacesGiveNoConversionAndGrayConvertsTheFirstChannel)
{
    Handle ws(shippedSpace(kSpaces[0])), display(panelProfile());
    auto w = window();
    const ProfileRef shown = open(*w, panelProfile());
    // Makes the picture without a device; setting the flag first forces a new display transform,
    // so no call depends on the one before.
    const auto picture = [&] {
        QImage image = cube(), result;
        int64_t ticks = 0;
        w->fTransformNormalDirty = true;
        w->DoMakePictureUsingDisplayProfile(image, {}, result, ticks, false, false, shown, {});
        return result.convertToFormat(QImage::Format_RGB888);
    };
    // The picture without any embedded profile is the reference that the refused profiles have to
    // reproduce exactly.
    const QImage untagged = picture();
    ASSERT_EQ(untagged, multi({ws.p, display.p}, 1, cube()));

    const ProfileRef lab = holdProfile(cmsCreateLab4Profile(nullptr));
    const ProfileRef cmyk = open(*w, cmykPath());
    // The pixels are RGB, so neither a Lab nor a CMYK profile can describe them. No transform is
    // made, and the picture is treated as if it were already in the working space.
    for (const ProfileRef& embedded : {lab, cmyk}) {
        w->fTransformConversion = w->DoMakeTransform(embedded, w->fRGBWorkingSpace);
        EXPECT_FALSE(w->fTransformConversion);
        EXPECT_EQ(picture(), untagged);
    }
    // Bytes lcms2 cannot open give no profile to convert from.
    EXPECT_FALSE(SoftProofColour::of(*w).openMemory(QByteArray("acsp garbage", 12)));

    cmsToneCurve* curve = cmsBuildGamma(nullptr, 1.8);
    const ProfileRef grayRef = holdProfile(cmsCreateGrayProfile(cmsD50_xyY(), curve));
    // Borrowed from grayRef, which has to outlive the expected transform made from it; it must not
    // be closed here.
    cmsHPROFILE grayEmbedded = grayRef.get();
    cmsFreeToneCurve(curve);
    w->fTransformConversion = w->DoMakeTransform(grayRef, w->fRGBWorkingSpace);
    ASSERT_TRUE(w->fTransformConversion);
    // The oracle: the first channel through lcms2's gray transform, then the normal transform.
    const QImage source = cube();
    // Built by hand because multi would expect RGB pixels at the start of the chain, while a gray
    // profile reads one byte per pixel.
    QImage converted(source.size(), QImage::Format_RGB888);
    std::vector<uint8_t> gray(size_t(source.width()));
    cmsHTRANSFORM toWs = cmsCreateTransform(grayEmbedded, TYPE_GRAY_8, ws.p, TYPE_RGB_8, INTENT_PERCEPTUAL, 0);
    for (int y = 0; y < source.height(); ++y) {
        // Takes the first byte of each three: a pixel of 12, 200, 99 is converted as gray 12, and
        // its green and blue are ignored.
        for (int x = 0; x < source.width(); ++x)
            gray[size_t(x)] = source.constScanLine(y)[3 * x];
        // One call per row, as the gray buffer holds a single row without padding.
        cmsDoTransform(toWs, gray.data(), converted.scanLine(y), cmsUInt32Number(source.width()));
    }
    cmsDeleteTransform(toWs);
    EXPECT_EQ(picture(), multi({ws.p, display.p}, 1, converted));
    EXPECT_EQ(alerts(), QStringList{});
}

TEST_F(PreviewColourTest, ClickableLabelsInvertTheirBoxes)
{
    auto w = window();
    w->fSoftProofProfile = open(*w, printerPath());
    // Disabled beforehand, so finding it enabled after the click shows that the box's action ran
    // and not just its check mark changed.
    w->IntentPopup()->setEnabled(false);
    // A captured picture is one the canvas can draw again; the click has to drop it because the
    // preview changes.
    w->OurSoftProofCanvas()->fPreviewPictureCaptured = true;
    EXPECT_TRUE(w->PreviewLabel_MouseDown(-1, 0, 0));
    EXPECT_TRUE(w->PreviewBox()->isChecked());
    EXPECT_TRUE(w->IntentPopup()->isEnabled());  // PreviewBox_Action ran: a printer
    EXPECT_FALSE(w->OurSoftProofCanvas()->fPreviewPictureCaptured);

    w->OurSoftProofCanvas()->fPreviewPictureCaptured = true;
    const bool ink = w->SimulateBlackInkBox()->isChecked();
    // This box has no effect on the picture, so its click must leave the captured one in place and
    // save a new transform.
    EXPECT_TRUE(w->SimulateBlackInkLabel_MouseDown(-1, 0, 0));
    EXPECT_NE(w->SimulateBlackInkBox()->isChecked(), ink);
    EXPECT_TRUE(w->OurSoftProofCanvas()->fPreviewPictureCaptured);  // no picture changes

    // Cleared before each of the next two clicks, so each label has to set the flag by itself.
    w->fTransformSoftproofDirty = false;
    EXPECT_TRUE(w->BlackPointLabel_MouseDown(-1, 0, 0));
    EXPECT_TRUE(w->fTransformSoftproofDirty);
    w->fTransformSoftproofDirty = false;
    EXPECT_TRUE(w->GamutWarningLabel_MouseDown(-1, 0, 0));
    EXPECT_TRUE(w->fTransformSoftproofDirty);
    // For these four labels it is enough that the box is inverted, whatever state it starts in,
    // and that the click is reported as handled.
    for (auto [label, box] :
         {std::pair{&SoftProofDialog::WorkingSpaceConversionLabel_MouseDown, w->WorkingSpaceConversionBox()},
          std::pair{&SoftProofDialog::WarnConversionLabel_MouseDown, w->WarnConversionBox()},
          std::pair{&SoftProofDialog::WarnAssignLabel_MouseDown, w->WarnAssignBox()},
          std::pair{&SoftProofDialog::SimulatePaperColorLabel_MouseDown, w->SimulatePaperColorBox()}}) {
        const bool before = box->isChecked();
        EXPECT_TRUE(((*w).*label)(-1, 0, 0));
        EXPECT_NE(box->isChecked(), before);
    }
}

TEST_F(PreviewColourTest, BlackPointCompensationCountsWhileItsBoxIsDisabled)
{
    Handle ws(shippedSpace(kSpaces[0])), display(panelProfile()), printer(printerPath());
    auto w = window();
    w->BlackPointBox()->setChecked(true);
    // Disabling the box leaves its check mark, and the check mark alone decides: the expected
    // transform carries the compensation flag.
    w->BlackPointBox()->setEnabled(false);
    QImage image = cube(), result;
    int64_t ticks = 0;
    w->DoMakePictureUsingProofingTransform(image, {}, result, ticks, false, false, open(*w, panelProfile()),
                                           open(*w, printerPath()));
    // The popups: intent 1 while IntentPopup is disabled... it is enabled in a new window.
    const cmsUInt32Number intent = w->IntentPopup()->isEnabled() ? 0 : 1;
    EXPECT_EQ(result.convertToFormat(QImage::Format_RGB888),
              through(cmsCreateProofingTransform(ws.p, TYPE_RGB_8, display.p, TYPE_RGB_8, printer.p, intent, 1,
                                                 cmsFLAGS_SOFTPROOFING | cmsFLAGS_BLACKPOINTCOMPENSATION),
                      cube()));
}

TEST_F(PreviewColourTest, NoImageLeavesEverythingAsItWas)
{
    auto w = window();
    // The picture and the time start with known values, and both have to be unchanged afterwards.
    // That differs from a missing display profile, where the display method clears the result.
    QImage none, result(2, 2, QImage::Format_RGB888);
    int64_t ticks = 42;
    w->DoMakePictureUsingDisplayProfile(none, {}, result, ticks, false, false, {}, {});
    w->DoMakePictureUsingProofingTransform(none, {}, result, ticks, false, false, {}, {});
    EXPECT_EQ(result.size(), QSize(2, 2));
    EXPECT_EQ(ticks, 42);
    // Alerts can arrive late through the event loop, so it runs once before the list is checked.
    // No profiles were passed either, but without an image that gives no message.
    QCoreApplication::processEvents();
    EXPECT_EQ(alerts(), QStringList{});
}

}  // namespace
}  // namespace zentyr::prooftest
