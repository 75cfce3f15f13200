/*
 * Samples grids of flat colour patches from an image file or from the screen into a PatchSet,
 * converts such sets between ICC profiles and measures how far two of them lie apart. Both
 * samplers number the patches row by row from the top left, the order of kPatches, so their
 * results compare index by index.
 */
#include "tests/e2e/harness/PatchGrid.h"

#include "zentyrcal/proof/import/SystemImageImport.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

namespace zentyr::e2e {

Profile openProfile(const QString& path)
{
    return Profile(cmsOpenProfileFromFile(QFile::encodeName(path).constData(), "r"));
}

Profile openProfile(const QByteArray& bytes)
{
    return Profile(bytes.isEmpty() ? nullptr : cmsOpenProfileFromMem(bytes.constData(), cmsUInt32Number(bytes.size())));
}

QString description(cmsHPROFILE profile)
{
    char text[256] = {};
    cmsGetProfileInfoASCII(profile, cmsInfoDescription, "en", "US", text, sizeof text);
    return QString::fromLatin1(text);
}

bool isSystemImage(const QString& path)
{
    return path.endsWith(QLatin1String(".heic"), Qt::CaseInsensitive) ||
        path.endsWith(QLatin1String(".dng"), Qt::CaseInsensitive);
}

PatchSet decoded(const QString& path)
{
    // HEIC and RAW: the system decoders' rendering into our Adobe RGB, as the loaders take it.
    QImage image;
    if (isSystemImage(path)) {
        if (const proof::import::SystemDecode system = proof::import::decodeSystemImage(path, {}); system.image)
            image = *system.image;
    } else {
        image = QImage(path);
    }
    image = image.convertToFormat(QImage::Format_RGB888);
    // A null image stays null through the conversion, so a failed decode of either kind ends here.
    if (image.isNull())
        return kPatches;
    PatchSet read{};
    for (int i = 0; i < kGrid * kGrid; ++i) {
        // Patch 5 is column 1, row 1, so its centre is pixel 96 + 48 = 144 both ways.
        const QColor c = image.pixelColor((i % kGrid) * kPatch + kPatch / 2, (i / kGrid) * kPatch + kPatch / 2);
        read[size_t(i)] = {uint8_t(c.red()), uint8_t(c.green()), uint8_t(c.blue())};
    }
    return read;
}

PatchSet through(const PatchSet& colours, cmsHPROFILE from, cmsHPROFILE to, cmsUInt32Number intent)
{
    // Starts as a copy, so a transform that cannot be built hands back the input colours.
    PatchSet out = colours;
    cmsHTRANSFORM transform = cmsCreateTransform(from, TYPE_RGB_8, to, TYPE_RGB_8, intent, 0);
    if (!transform)
        return out;
    cmsDoTransform(transform, colours.data(), out.data(), kGrid * kGrid);
    cmsDeleteTransform(transform);
    return out;
}

int largestDifference(const PatchSet& a, const PatchSet& b)
{
    int worst = 0;
    for (size_t i = 0; i < a.size(); ++i)
        for (size_t c = 0; c < 3; ++c)
            worst = std::max(worst, std::abs(int(a[i][c]) - int(b[i][c])));
    return worst;
}

PatchSet readCanvas(QWidget& canvas)
{
    const QPoint origin = canvas.mapToGlobal(QPoint(0, 0));
    // Window 0 is the whole screen, cut to the canvas's rectangle, so anything lying over the
    // canvas is captured too.
    const QImage shot =
        canvas.screen()->grabWindow(0, origin.x(), origin.y(), canvas.width(), canvas.height()).toImage();
    PatchSet read{};
    for (int i = 0; i < kGrid * kGrid; ++i) {
        // Centres follow the shot's real size, which display scaling can make larger than the
        // widget: at 400 pixels wide, column 1 is read at 3 * 400 / 8 = 150.
        const QColor c = shot.pixelColor((2 * (i % kGrid) + 1) * shot.width() / (2 * kGrid),
                                         (2 * (i / kGrid) + 1) * shot.height() / (2 * kGrid));
        read[size_t(i)] = {uint8_t(c.red()), uint8_t(c.green()), uint8_t(c.blue())};
    }
    return read;
}

QString text(const PatchSet& set)
{
    QStringList patches;
    for (const Rgb& c : set)
        patches << QStringLiteral("%1,%2,%3").arg(c[0]).arg(c[1]).arg(c[2]);
    return patches.join(QLatin1Char(' '));
}

}  // namespace zentyr::e2e
