/*
 * Builds a display's name from its product table and its place among the active displays, turning
 * to the screen's own name when the table gives nothing usable, and copies a display's bounds into
 * a rectangle. What it knows of the system comes through the DisplayFacts passed in. No state is
 * kept between calls, so a name changes when the display order does.
 */
#include "common/store/records/DeviceSupport.h"

#include "common/texts/TextLookup.h"

namespace zentyr::store::DeviceSupport {
namespace {

const QString kUnknownX = QStringLiteral("UNKNOWN-X");

QString text(const char* key, const char* english) { return texts::lookup(key, QString::fromUtf8(english), {}); }

// The name a display without product data takes from its screen, or the base it had.
QString screenFallback(DisplayFacts& facts, qsizetype position, const QString& base)
{
    // A screen list shorter than the display list has no name for this one.
    const QString screen = facts.screenNames().value(position);
    if (screen.isEmpty())
        return base;
    // The built-in panel's name is replaced by one that depends on the computer: with the English
    // texts, a model "iMac20,1" gives "iMac" and any model not starting with "iMac" gives "Color
    // LCD".
    if (screen.compare(kBuiltInRetinaDisplay(), Qt::CaseInsensitive) == 0)
        return facts.machineModel().startsWith(kiMac(), Qt::CaseInsensitive) ? kiMac() : kColorLCD();
    return screen;
}

}  // namespace

QString kColorLCD() { return text("DeviceSupportMac.kColorLCD", "Color LCD"); }
QString kBuiltInRetinaDisplay() { return text("DeviceSupportMac.kBuiltInRetinaDisplay", "Built-in Retina Display"); }
QString kiMac() { return text("DeviceSupportMac.kiMac", "iMac"); }
QString kProDisplay() { return text("DeviceSupportMac.kProDisplay", "Pro Display"); }
QString kStudioDisplay() { return text("DeviceSupportMac.kStudioDisplay", "Studio Display"); }

QString GetMonitorNameNEW(DisplayFacts& facts, display::DisplayId id, bool& flag)
{
    flag = false;
    const auto displays = facts.activeDisplays();
    const qsizetype position = displays.indexOf(id);
    if (position < 0)
        return kUnknownX;
    const auto names = facts.productNames(id);
    QString base = names ? names->value(QStringLiteral("en_US")) : kUnknownX;
    if (base.isEmpty())
        base = QStringLiteral("UNKNOWN");
    // Both placeholders start with "UNKNOWN", so either one sends the search to the screen names.
    // If the second display's screen has no name either, a missing table ends as "UNKNOWN-X-2" and
    // a table without "en_US" as "UNKNOWN-2".
    if (base.startsWith(QStringLiteral("UNKNOWN"), Qt::CaseInsensitive))
        base = screenFallback(facts, position, base);
    return base + u'-' + QString::number(position + 1);
}

QString GetMonitorNameNEW(DisplayFacts& facts, display::DisplayId id)
{
    bool flag = false;
    return GetMonitorNameNEW(facts, id, flag);
}

int64_t GetMonitorRect(DisplayFacts& facts, display::DisplayId id, MyRect& rect)
{
    if (const auto bounds = facts.bounds(id)) {
        rect.left = bounds->x();
        rect.top = bounds->y();
        rect.right = bounds->x() + bounds->width();
        rect.bottom = bounds->y() + bounds->height();
    }
    return 0;
}

int64_t GetWorkingRect(DisplayFacts& facts, display::DisplayId id, MyRect& rect)
{
    return GetMonitorRect(facts, id, rect);
}

}  // namespace zentyr::store::DeviceSupport
