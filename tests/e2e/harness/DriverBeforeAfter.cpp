// The before/after page after a calibration: images the run writes itself (a 4 x 4 grid of flat
// patches, large enough that the box scaler leaves every patch centre as it is) opened through
// the real chooser, the canvas read from the X server at the patch centres in the calibrated
// view and, after Switch, the uncalibrated one. The expected colours come from lcms2 directly:
// the image's profile (the working space for an untagged one) into the working space, and on to
// the profile the calibration wrote; the uncalibrated view shows the decoded colours.
#include "tests/e2e/harness/Driver.h"
#include "tests/e2e/harness/PatchGrid.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/SystemImageFixtures.h"
#include "tests/support/TiffFixtures.h"

#include "zentyrcal/wizard/WizardSheet.h"
#include "zentyrcal/pages/ProofCanvas.h"
#include "zentyrcal/pages/ProofFullScreenWindow.h"
#include "zentyrcal/pages/WizardProofer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorSpace>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

#include <lcms2.h>
#include <tiffio.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>

namespace zentyr::e2e {
namespace {

using namespace std::chrono_literals;

// A wide-gamut RGB of our own: ProPhoto-like primaries, gamma 1.8, D50.
QByteArray wideGamutProfile()
{
    const cmsCIExyY white{0.3457, 0.3585, 1.0};
    const cmsCIExyYTRIPLE primaries{{0.7347, 0.2653, 1.0}, {0.1596, 0.8404, 1.0}, {0.0366, 0.0001, 1.0}};
    cmsToneCurve* gamma = cmsBuildGamma(nullptr, 1.8);
    cmsToneCurve* curves[3] = {gamma, gamma, gamma};
    Profile profile(cmsCreateRGBProfile(&white, &primaries, curves));
    cmsFreeToneCurve(gamma);
    cmsMLU* name = cmsMLUalloc(nullptr, 1);
    cmsMLUsetASCII(name, "en", "US", "E2E Wide RGB");
    cmsWriteTag(profile.get(), cmsSigProfileDescriptionTag, name);
    cmsMLUfree(name);
    cmsUInt32Number size = 0;
    cmsSaveProfileToMem(profile.get(), nullptr, &size);
    QByteArray bytes(qsizetype(size), '\0');
    cmsSaveProfileToMem(profile.get(), bytes.data(), &size);
    return bytes;
}

struct Fixture {
    QString name;
    QString path;
    QByteArray profile;  ///< embedded; empty: untagged
};

QImage patchImage(QImage::Format format)
{
    QImage image(kGrid * kPatch, kGrid * kPatch, format);
    for (int i = 0; i < kGrid * kGrid; ++i) {
        const Rgb& c = kPatches[size_t(i)];
        const QColor colour = format == QImage::Format_Grayscale8 ? QColor(c[0], c[0], c[0]) : QColor(c[0], c[1], c[2]);
        for (int y = 0; y < kPatch; ++y)
            for (int x = 0; x < kPatch; ++x)
                image.setPixelColor((i % kGrid) * kPatch + x, (i / kGrid) * kPatch + y, colour);
    }
    return image;
}

QImage paletteImage()
{
    QImage indexed(kGrid * kPatch, kGrid * kPatch, QImage::Format_Indexed8);
    QList<QRgb> table;
    for (const Rgb& c : kPatches)
        table << qRgb(c[0], c[1], c[2]);
    indexed.setColorTable(table);
    for (int y = 0; y < indexed.height(); ++y)
        for (int x = 0; x < indexed.width(); ++x)
            indexed.setPixel(x, y, uint((y / kPatch) * kGrid + x / kPatch));
    return indexed;
}

// An RGB TIFF of the patches at 8 or 16 bits a sample, with the profile when one is given.
bool writeTiff(const QString& path, int bits, const QByteArray& profile)
{
    TIFF* tiff = TIFFOpen(QFile::encodeName(path).constData(), "w");
    if (!tiff)
        return false;
    const int side = kGrid * kPatch;
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, side);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, side);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, bits);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 16);
    if (!profile.isEmpty())
        TIFFSetField(tiff, TIFFTAG_ICCPROFILE, uint32_t(profile.size()), profile.constData());
    std::vector<uint16_t> row(size_t(side) * 3);
    bool written = true;
    for (int y = 0; y < side && written; ++y) {
        for (int x = 0; x < side; ++x)
            for (int c = 0; c < 3; ++c)
                row[size_t(x) * 3 + size_t(c)] = kPatches[size_t((y / kPatch) * kGrid + x / kPatch)][size_t(c)];
        std::vector<uint8_t> bytes(size_t(side) * 3 * size_t(bits / 8));
        for (size_t i = 0; i < row.size(); ++i) {
            if (bits == 8) {
                bytes[i] = uint8_t(row[i]);
            } else {
                const uint16_t wide = uint16_t(row[i] * 257);
                std::memcpy(&bytes[i * 2], &wide, 2);
            }
        }
        written = TIFFWriteScanline(tiff, bytes.data(), uint32_t(y), 0) == 1;
    }
    TIFFClose(tiff);
    return written;
}

// The patches as a linear DNG's camera samples, near gamma 2.2's light.
std::array<uint16_t, 3> linearPatch(int x, int y)
{
    std::array<uint16_t, 3> samples{};
    for (size_t c = 0; c < 3; ++c) {
        const double level = kPatches[size_t((y / kPatch) * kGrid + x / kPatch)][c] / 255.0;
        samples[c] = uint16_t(std::lround(std::pow(level, 2.2) * 50000.0));
    }
    return samples;
}

}  // namespace

QString Driver::writeSystemFixtures(const QString& folder)
{
    // HEIC losslessly at 4:4:4 with sRGB's nclx, as a phone writes it; a linear DNG of the
    // patches (LinearRaw, an identity colour matrix, neutral as shot) for the RAW decoder.
    QString skipped;
    const QByteArray heic = test::images::writeHeic(patchImage(QImage::Format_RGB888), true);
    if (heic.isEmpty())
        skipped = QStringLiteral("photo.heic: this libheif has no HEVC encoder");
    else if (!test::images::writeFileBytes(folder + "/photo.heic", heic))
        fail(QStringLiteral("could not write photo.heic"));
    if (!test::images::writeFileBytes(folder + "/linear.dng",
                                      test::images::writeLinearDng(kGrid * kPatch, kGrid * kPatch, linearPatch)))
        fail(QStringLiteral("could not write linear.dng"));
    if (!skipped.isEmpty())
        m_log.line(QStringLiteral("skipped ") + skipped);
    return skipped;
}

namespace {

// The run's own images, written by the framework's codecs over libjpeg and libpng, and by libtiff.
std::vector<Fixture> writeFixtures(const QString& folder, const QByteArray& adobeRgb)
{
    QDir().mkpath(folder);
    const QByteArray wide = wideGamutProfile();
    struct Made {
        const char* name;
        const char* file;
        QImage image;
        QByteArray profile;
    };
    const Made kinds[] = {
        {"jpeg-rgb-wide", "rgb.jpg", patchImage(QImage::Format_RGB32), wide},
        {"jpeg-gray", "gray.jpg", patchImage(QImage::Format_Grayscale8), {}},
        {"png16-iccp", "deep.png", patchImage(QImage::Format_RGBX64), wide},
        {"png-palette", "palette.png", paletteImage(), {}},
    };
    std::vector<Fixture> made;
    for (const Made& kind : kinds) {
        QImage image = kind.image;
        if (!kind.profile.isEmpty())
            image.setColorSpace(QColorSpace::fromIccProfile(kind.profile));
        const QString path = folder + "/" + QLatin1String(kind.file);
        if (image.save(path, nullptr, 100))
            made.push_back({QLatin1String(kind.name), path, kind.profile});
    }
    if (writeTiff(folder + "/adobe.tif", 8, adobeRgb))
        made.push_back({QStringLiteral("tiff8-adobe"), folder + "/adobe.tif", adobeRgb});
    if (writeTiff(folder + "/deep.tif", 16, {}))
        made.push_back({QStringLiteral("tiff16"), folder + "/deep.tif", {}});
    // The system decoders render into our Adobe RGB, the source of the expected colours.
    for (const auto& [name, file] : {std::pair{"heic", "photo.heic"}, std::pair{"dng-linear", "linear.dng"}})
        if (QFileInfo::exists(folder + "/" + QLatin1String(file)))
            made.push_back({QLatin1String(name), folder + "/" + QLatin1String(file), adobeRgb});
    return made;
}

}  // namespace

bool Driver::beforeAfterViews()
{
    auto* proofer = dynamic_cast<proof::WizardProofer*>(m_pages.sheet()->CurrentPage());
    auto* canvas = m_pages.control<QWidget>(QStringLiteral("BeforeAfterCanvas"));
    const QString workingPath = proofer ? proofer->GetWorkingSpaceProfile() : QString();
    const Profile display = openProfile(m_report.profilePath);
    const Profile working = openProfile(workingPath);
    QFile adobe(QFileInfo(workingPath).dir().filePath(QString::fromLatin1(proof::WizardProofer::kAdobeRgbFileName)));
    if (!proofer || !canvas || !display || !working || !adobe.open(QIODevice::ReadOnly)) {
        fail(
            QStringLiteral("the before/after page, its canvas, the display profile or the working spaces are missing"));
        return false;
    }
    m_log.line(QStringLiteral("working space: ") + workingPath);
    QMap<QString, QString>& facts = m_report.facts;
    bool fullScreenSeen = false;
    const QString folder = QDir::home().filePath(QStringLiteral("fixtures"));
    QDir().mkpath(folder);
    facts.insert(QStringLiteral("fixturesSkipped"), writeSystemFixtures(folder));
    const QByteArray adobeRgb = adobe.readAll();
    for (const Fixture& fixture : writeFixtures(folder, adobeRgb)) {
        // Expected: into the working space when the image's profile is another, then to the display.
        const PatchSet loaded = decoded(fixture.path);
        PatchSet inWorking = loaded;
        if (!fixture.profile.isEmpty()) {
            const Profile embedded(
                cmsOpenProfileFromMem(fixture.profile.constData(), cmsUInt32Number(fixture.profile.size())));
            if (description(embedded.get()) != description(working.get()))
                inWorking = through(loaded, embedded.get(), working.get(), INTENT_PERCEPTUAL);
        }
        const PatchSet calibrated = through(inWorking, working.get(), display.get(), INTENT_RELATIVE_COLORIMETRIC);
        const QString key = QStringLiteral("beforeAfter:") + fixture.name;
        if (fixture.name == QLatin1String("heic")) {
            // The HEIC's sRGB patches, rendered into our Adobe RGB by lcms2 alone.
            const Profile srgb(cmsCreate_sRGBProfile());
            const Profile ours = openProfile(adobeRgb);
            facts.insert(QStringLiteral("heicRendered"),
                         QString::number(largestDifference(
                             loaded, through(kPatches, srgb.get(), ours.get(), INTENT_RELATIVE_COLORIMETRIC))));
        }
        facts.insert(key + ":viewsDiffer", QString::number(largestDifference(calibrated, loaded)));

        if (!openCustomImage(fixture.path))
            return false;
        QTest::qWait(500);
        const PatchSet shownCalibrated = readCanvas(*canvas);
        auto* toggle = m_pages.control<QAbstractButton>(QStringLiteral("ActionButtonSwitch"));
        if (!m_pages.click(toggle, QStringLiteral("Switch")))
            return false;
        QTest::qWait(500);
        const PatchSet shownUncalibrated = readCanvas(*canvas);
        // Back to the calibrated view for the next image.
        if (!m_pages.click(toggle, QStringLiteral("Switch")))
            return false;
        facts.insert(key + ":calibrated", QString::number(largestDifference(shownCalibrated, calibrated)));
        facts.insert(key + ":uncalibrated", QString::number(largestDifference(shownUncalibrated, loaded)));
        m_log.line(
            QStringLiteral("%1: decoded %2\n  expected calibrated %3\n  shown %4\n  uncalibrated shown %5")
                .arg(fixture.name, text(loaded), text(calibrated), text(shownCalibrated), text(shownUncalibrated)));
        if (!fullScreenViews(QStringLiteral("fullScreen:") + fixture.name, calibrated, loaded, !fullScreenSeen))
            return false;
        fullScreenSeen = true;
    }
    return beforeAfterOpensOtherKinds();
}

bool Driver::openCustomImage(const QString& path)
{
    // The chooser's own button: a Return could go to its completer's list instead.
    m_answers.expect({.name = "image chooser",
                      .textContains = catalogue("DallowStrings.kSelectImageFile"),
                      .button = catalogue("Vosk3_10_Strings.IDS_Continue"),
                      .type = path});
    const int chosen = m_answers.count(QStringLiteral("image chooser"));
    return m_pages.click(m_pages.control<QAbstractButton>(QStringLiteral("OpenCustomButton")),
                         QStringLiteral("Open Custom")) &&
        m_pages.waitUntil([&] { return m_answers.count(QStringLiteral("image chooser")) > chosen; }, 10s);
}

bool Driver::beforeAfterOpensOtherKinds()
{
    // The kinds the page converts on its own, whose colours are the converters' (a changed
    // canvas shows they opened), and a text file under an image's name (the canvas stays).
    auto* canvas = m_pages.control<QWidget>(QStringLiteral("BeforeAfterCanvas"));
    if (!canvas)
        return false;
    namespace images = test::images;
    const QString folder = QDir::home().filePath(QStringLiteral("fixtures"));
    const images::JpegOptions jpeg{.width = kGrid * kPatch, .height = kGrid * kPatch};
    const images::TiffOptions tiff{.width = kGrid * kPatch, .height = kGrid * kPatch};
    const std::pair<const char*, QByteArray> files[] = {
        {"cmyk.jpg", images::writeJpeg(images::JpegKind::CmykAdobe, jpeg)},
        {"ycck.jpg", images::writeJpeg(images::JpegKind::YcckAdobe, jpeg)},
        {"cmyk.tif", images::writeTiff(images::TiffKind::Cmyk8, tiff)},
        {"lab.tif", images::writeTiff(images::TiffKind::Lab8, tiff)},
        {"notes.jpg", QByteArrayLiteral("Notes on the prints, not a picture.\n")},
    };
    // All written before the first chooser, whose folder view might not list a file made meanwhile.
    for (const auto& [name, bytes] : files) {
        const QString path = folder + "/" + QLatin1String(name);
        if (!images::writeFileBytes(path, bytes)) {
            fail(QStringLiteral("could not write ") + path);
            return false;
        }
    }
    for (const auto& [name, bytes] : files) {
        const QString path = folder + "/" + QLatin1String(name);
        const PatchSet before = readCanvas(*canvas);
        const int bellsBefore = bells();
        if (!openCustomImage(path))
            return false;
        QTest::qWait(500);
        const bool changed = largestDifference(before, readCanvas(*canvas)) > 0;
        const int rung = bells() - bellsBefore;
        m_report.facts.insert(QStringLiteral("beforeAfterOpened:") + QLatin1String(name),
                              changed ? QStringLiteral("true") : QStringLiteral("false"));
        m_report.facts.insert(QStringLiteral("beforeAfterBells:") + QLatin1String(name), QString::number(rung));
        m_log.line(QStringLiteral("%1: the canvas %2, %3 bells")
                       .arg(QLatin1String(name), changed ? "changed" : "stayed")
                       .arg(rung));
    }
    return m_answers.unexpected().isEmpty();
}

bool Driver::fullScreenViews(const QString& key, const std::array<std::array<uint8_t, 3>, 16>& calibrated,
                             const std::array<std::array<uint8_t, 3>, 16>& loaded, bool first)
{
    // The instructions come before each view until their box is ticked.
    const QString instructions = catalogue("Vosk3_10_WizardStringsCHANGED.kIDS_SoftProof_Fullscreen_Instructions");
    if (first)
        m_answers.expect({.name = "full-screen instructions",
                          .textContains = instructions.left(instructions.indexOf(QLatin1Char('\r'))).left(40),
                          .repeats = true});
    // The view runs modally inside the button's click: it is read and left from a poll.
    bool done = false;
    const int outerLoopLevel = QThread::currentThread()->loopLevel();
    std::function<void()> poll = [&] {
        proof::ProofFullScreenWindow* window = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<proof::ProofFullScreenWindow*>(top); found && found->isVisible())
                window = found;
        // Only from the view's own modal run, never from a run nested in it (the instructions
        // alert's): that run could not end under the watch, so the view's caption would start
        // only once the view was left, and the watch would read the previous view's caption.
        const bool inViewsRun = QThread::currentThread()->loopLevel() == outerLoopLevel + 1;
        if (!window || !window->FullScreenCanvas() || !inViewsRun) {
            if (!done)
                QTimer::singleShot(50, qApp, poll);
            return;
        }
        done = true;
        // Each view's caption as it comes and past its fade on the program's clock.
        auto* proofer = dynamic_cast<proof::WizardProofer*>(m_pages.sheet()->CurrentPage());
        QStringList captions, fades;
        // The caption's transparency as the view comes, then the first other value seen while
        // it is shown: how fast the fade runs depends on how fast the canvas paints, so one
        // look after a fixed wait can fall before it or after it has ended.
        const auto caption = [&] {
            QTest::qWait(100);
            if (!proofer) {
                QTest::qWait(1400);
                return;
            }
            captions << proofer->fFullScreenOverlayText;
            const double first = proofer->fFullScreenOverlayTransp;
            double seen = first;
            QElapsedTimer shown;
            shown.start();
            while (shown.elapsed() < 1400) {
                QTest::qWait(5);
                if (seen == first)
                    seen = proofer->fFullScreenOverlayTransp;
            }
            fades << QString::number(first) << QString::number(seen);
        };
        caption();
        const PatchSet shown = readCanvas(*window->FullScreenCanvas());
        QTest::keyClick(window, Qt::Key_Space);
        caption();
        const PatchSet second = readCanvas(*window->FullScreenCanvas());
        m_report.facts.insert(key + QStringLiteral(":captions"), captions.join(QLatin1Char('|')));
        m_report.facts.insert(key + QStringLiteral(":fades"), fades.join(QLatin1Char('|')));
        QTest::keyClick(window, Qt::Key_Space);
        QTest::qWait(300);
        m_report.facts.insert(key + QStringLiteral(":calibrated"),
                              QString::number(largestDifference(shown, calibrated)));
        m_report.facts.insert(key + QStringLiteral(":uncalibrated"),
                              QString::number(largestDifference(second, loaded)));
        m_log.line(QStringLiteral("%1: shown %2\n  after space %3\n  captions \"%4\", transparency %5")
                       .arg(key, text(shown), text(second), captions.join(QLatin1String("\", \"")),
                            fades.join(QLatin1String(", "))));
        QTest::keyClick(window, Qt::Key_Escape);
    };
    QTimer::singleShot(50, qApp, poll);
    const bool clicked = m_pages.click(m_pages.control<QAbstractButton>(QStringLiteral("FullScreenButton")),
                                       QStringLiteral("Full Screen"));
    if (!m_pages.waitUntil([&] { return done; }, 20s)) {
        done = true;
        fail(QStringLiteral("the full-screen view did not come"));
        return false;
    }
    return clicked;
}

}  // namespace zentyr::e2e
