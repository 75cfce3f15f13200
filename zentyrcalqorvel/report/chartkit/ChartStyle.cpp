#include "zentyrcalqorvel/report/chartkit/ChartStyle.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QHash>
#include <QMutex>

#include <fontconfig/fontconfig.h>

namespace zentyr::qorvel::chart {

QColor resolveColour(Colour code, const QColor& fallback)
{
    if (code == kDefault)
        return fallback;
    // Cutting to 32 bits makes the signed and unsigned forms equal: -65536 becomes 0xFFFF0000, the
    // background code. kDefault has to be tested before this, while -1 still differs from
    // 0xFFFFFFFF.
    const auto value = static_cast<uint32_t>(code);
    switch (value) {
    case static_cast<uint32_t>(kTransparent): return QColor(Qt::transparent);
    case static_cast<uint32_t>(kBackgroundColor): return QColor(0xFF, 0xFF, 0xFF);
    case static_cast<uint32_t>(kLineColor):
    case static_cast<uint32_t>(kTextColor): return QColor(0, 0, 0);
    default: break;
    }
    // Codes with an alpha byte the palette does not reserve: the high byte is transparency.
    const int alpha = 255 - int((value >> 24) & 0xFF);
    // 0x80FF0000 gives red with alpha 255 - 128 = 127, and a plain 0xRRGGBB has a zero high byte
    // and so is opaque.
    return QColor(int((value >> 16) & 0xFF), int((value >> 8) & 0xFF), int(value & 0xFF), alpha);
}

namespace {

bool isFontFileName(const QString& name)
{
    const QString lower = name.toLower();
    return lower.endsWith(QLatin1String(".ttf")) || lower.endsWith(QLatin1String(".otf")) ||
        lower.endsWith(QLatin1String(".ttc"));
}

QString fcFile(FcPattern* match)
{
    FcChar8* file = nullptr;
    // The string belongs to the pattern, so it is copied into a QString here, before the callers
    // destroy the pattern or the set.
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
        return QString::fromUtf8(reinterpret_cast<const char*>(file));
    return {};
}

// An installed file of exactly that name (ignoring case).
QString installedFile(const QString& fileName)
{
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, nullptr);
    // The empty pattern matches every installed font, and the object set asks for the file
    // property alone. The set is null on failure, which the loop and the clean-up allow for.
    FcFontSet* set = FcFontList(nullptr, pattern, objects);
    QString found;
    for (int i = 0; set && i < set->nfont && found.isEmpty(); ++i) {
        const QString file = fcFile(set->fonts[i]);
        if (QFileInfo(file).fileName().compare(fileName, Qt::CaseInsensitive) == 0)
            found = file;
    }
    if (set)
        FcFontSetDestroy(set);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return found;
}

// The metric-compatible family and face of the other platform's core font files.
QString standInFile(const QString& fileName)
{
    const QString stem = QFileInfo(fileName).completeBaseName().toLower();
    struct Family {
        const char* stem;
        const char* family;
    };
    static const Family kFamilies[] = {
        {"arial", "Liberation Sans"}, {"times", "Liberation Serif"}, {"cour", "Liberation Mono"}};
    for (const Family& f : kFamilies) {
        const QString base = QLatin1String(f.stem);
        if (!stem.startsWith(base))
            continue;
        const QString face = stem.mid(base.size());
        const bool bold = face == QLatin1String("bd") || face == QLatin1String("bi");
        const bool italic = face == QLatin1String("i") || face == QLatin1String("bi");
        if (!face.isEmpty() && !bold && !italic)
            continue;
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(f.family));
        FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        // fontconfig answers with the nearest font it has, so the file may be of another family
        // when the one asked for is not installed.
        FcPattern* match = FcFontMatch(nullptr, pattern, &result);
        const QString file = fcFile(match);
        if (match)
            FcPatternDestroy(match);
        FcPatternDestroy(pattern);
        return file;
    }
    return {};
}

struct LoadedFont {
    QString family;
    bool bold = false;
    bool italic = false;
};

}  // namespace

QString resolveFontFile(const QString& fileName)
{
    const QString installed = installedFile(fileName);
    return installed.isEmpty() ? standInFile(fileName) : installed;
}

QFont chartFont(const QString& name, double pixels)
{
    static QMutex mutex;
    static QHash<QString, LoadedFont> loaded;
    QFont font;
    if (isFontFileName(name)) {
        // Held until the font is filled in, because `it` points into the shared table and an
        // insertion by another thread could move its entries.
        QMutexLocker lock(&mutex);
        auto it = loaded.find(name.toLower());
        if (it == loaded.end()) {
            LoadedFont face;
            const QString file = resolveFontFile(name);
            const int id = file.isEmpty() ? -1 : QFontDatabase::addApplicationFont(file);
            const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
            if (!families.isEmpty()) {
                face.family = families.first();
                // The faces of a family share one family name, so weight and slant are read from
                // the file to make Qt pick this very face. Index 0 is the first face of a
                // collection.
                FcPattern* pattern =
                    FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(file.toUtf8().constData()), 0, nullptr, nullptr);
                int weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
                if (pattern) {
                    FcPatternGetInteger(pattern, FC_WEIGHT, 0, &weight);
                    FcPatternGetInteger(pattern, FC_SLANT, 0, &slant);
                }
                face.bold = weight >= FC_WEIGHT_BOLD;
                face.italic = slant != FC_SLANT_ROMAN;
                if (pattern)
                    FcPatternDestroy(pattern);
            }
            // A failure is stored too, with an empty family: the name is not looked up again, and
            // the font keeps Qt's default family at the size asked for.
            it = loaded.insert(name.toLower(), face);
        }
        if (!it->family.isEmpty()) {
            font.setFamily(it->family);
            font.setBold(it->bold);
            font.setItalic(it->italic);
        }
    } else if (!name.isEmpty()) {
        font.setFamily(name);
    }
    // Rounded to the nearest whole pixel, 7.5 to 8, and at least 1, since Qt refuses a pixel size
    // of zero or less.
    font.setPixelSize(std::max(1, int(pixels + 0.5)));
    return font;
}

QRectF alignedRect(const QPointF& anchor, const QSizeF& size, int alignment)
{
    // Keypad: 7 8 9 top, 4 5 6 middle, 1 2 3 bottom.
    const int column = (alignment - 1) % 3;  // 0 left, 1 centre, 2 right
    const int row = (alignment - 1) / 3;     // 0 bottom, 1 middle, 2 top
    // The anchor is the point of the box that the key names. A box of 100 × 40 with alignment 3 at
    // (200, 50) has column 2 and row 0, so its top left is (100, 10) and its bottom right lies on
    // the anchor.
    const double x = anchor.x() - size.width() * column / 2.0;
    const double y = anchor.y() - size.height() * (2 - row) / 2.0;
    return QRectF(QPointF(x, y), size);
}

int alignmentFlags(int alignment)
{
    // A value off the keypad is treated as 5, the centre.
    if (alignment < 1 || alignment > 9)
        alignment = 5;
    const int column = (alignment - 1) % 3;
    const int row = (alignment - 1) / 3;
    const int horizontal = column == 0 ? Qt::AlignLeft : column == 1 ? Qt::AlignHCenter : Qt::AlignRight;
    const int vertical = row == 2 ? Qt::AlignTop : row == 1 ? Qt::AlignVCenter : Qt::AlignBottom;
    return horizontal | vertical;
}

QImage chartPicture(const QString& file)
{
    QImage picture(file);
    picture.setDevicePixelRatio(1);
    return picture;
}

}  // namespace zentyr::qorvel::chart
