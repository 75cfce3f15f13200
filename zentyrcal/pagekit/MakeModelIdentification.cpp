#include "zentyrcal/pagekit/MakeModelIdentification.h"

#include "common/store/monitordb/MonitorDatabase.h"
#include "common/store/records/DeviceSupport.h"
#include "common/texts/Vosk3_10_Strings.h"
#include "platform/display/DisplayServices.h"

namespace zentyr::pages::makemodel {

const char* const kMakerList =
    "Acer\rAOC\rApple\rASUS\rBenQ\rCompaq\rDell\rEizo\rFujitsu\rGateway\rHannsG\rHannspree\rHitachi\rHP\r"
    "Hyundai\rIBM\rIIYAMA\rIODATA\rKDS\rLaCie\rLenovo\rLG\rMAG\rMitsubishi\rNANAO\rNEC\rOptiquest\r"
    "Packard Bell\rPhilips\rQuato\rSamsung\rSharp\rSony\rViewSonic\rWacom\rWestinghouse";

const char* const kPnPVendorTable =
    "/Acer\r/AOC\rAPP/Apple\rACI/ASUS\r/BenQ\r/Compaq\rDEL/Dell\rENC/Eizo\r/Fujitsu\r/Gateway\r/HannsG\r"
    "/Hannspree\r/Hitachi\rHWP/HP\r/Hyundai\r/IBM\r/IIYAMA\r/IODATA\r/KDS\rLAC/LaCie\rLEN/Lenovo\r/LG\r"
    "/MAG\rMEL/Mitsubish\r/NANAO\rNEC/NEC\r/Optiquest\r/Packard Bell\r/Philips\r/Quato\rSAM/Samsung\r"
    "/Sharp\rSNY/Sony\rVSC/Viewsonic\r/Wacom\r/Westinghouse";

namespace {

QStringList rows(const char* table)
{
    QString text = QString::fromLatin1(table);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text.split(QLatin1Char('\n'));
}

// 1-based position of what in text, 0 when absent. Searching the text itself (not a lower-case
// copy, whose length can differ) keeps positions valid in the original.
qsizetype position(const QString& text, const QString& what) { return text.indexOf(what, 0, Qt::CaseInsensitive) + 1; }

bool readsAsNumber(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

}  // namespace

QStringList makers() { return rows(kMakerList); }

QString RemoveString(const QString& what, const QString& source)
{
    if (what.isEmpty())
        return source;
    const qsizetype a = position(source, what);
    if (a == 0)
        return source;
    const qsizetype n = what.size();
    QString joined;
    if (a == 1)
        joined = source.mid(n);
    else
        joined = source.left(a - 1).trimmed() + source.right(source.size() - n - a + 1);
    return joined.trimmed();
}

QString RemoveSequence(const QString& text)
{
    const qsizetype dash = text.lastIndexOf(QLatin1Char('-'));
    if (dash < 0 || !readsAsNumber(text.mid(dash + 1)))
        return text;
    return text.left(dash);
}

QString Hex4(int64_t value) { return store::MonitorList::Hex4(value); }

QString CleanDisplayName(const QString& text)
{
    QString name = text;
    for (const char* word : {"Series", "(Analog)", "(Digital)", "Monitor"})
        name = RemoveString(QLatin1String(word), name);
    return name.trimmed();
}

QString CleanManufacturer(const QString& text)
{
    return RemoveString(QStringLiteral(" Inc"), RemoveString(QStringLiteral(" Inc."), text));
}

QString ExtractManufacturer(QString& name)
{
    const QChar blank = QLatin1Char(' ');
    for (const QString& maker : makers()) {
        qsizetype p = position(name, maker + blank);
        if (p != 1) {
            p = position(name, blank + maker);
            if (p != name.size() - maker.size())
                p = position(name, blank + maker + blank);
        }
        if (p >= 1) {
            name = RemoveString(maker, name);
            return maker;
        }
    }
    return {};
}

QString ParseMakeName(const QString& name)
{
    QString copy = name;
    return ExtractManufacturer(copy);
}

QString ParseModelName(const QString& name)
{
    for (const QString& generic :
         {texts::Vosk3_10_Strings::IDS_GenPnPMonitor(), texts::Vosk3_10_Strings::IDS_PnPMonitor(),
          texts::Vosk3_10_Strings::IDS_DefMonitor()})
        if (name.compare(generic, Qt::CaseInsensitive) == 0)
            return {};
    const QString model = RemoveSequence(RemoveString(ParseMakeName(name), name));
    return model.trimmed();
}

QString LookupManufacturer(const QString& identifier)
{
    const QString code = identifier.left(3);
    for (const QString& row : rows(kPnPVendorTable)) {
        const qsizetype slash = row.indexOf(QLatin1Char('/'));
        const QString rowCode = row.left(slash);
        if (!rowCode.isEmpty() && rowCode.compare(code, Qt::CaseInsensitive) == 0)
            return row.mid(slash + 1);
    }
    return {};
}

int GetMonitorVIDPID(store::DisplayFacts& facts, display::DisplayServices* displays, uint32_t displayId,
                     DisplayIdentity& out)
{
    out = DisplayIdentity{};
    int result = 1;
    const QStringList screens = facts.screenNames();
    const QVector<display::DisplayId> active = facts.activeDisplays();
    const qsizetype index = active.indexOf(displayId);
    if (index >= 0) {
        const auto ids = facts.vendorAndProduct(displayId).value_or(std::pair<uint32_t, uint32_t>{0, 0});
        out.vendorId = Hex4(ids.first);
        out.productId = Hex4(ids.second);
        if (displays) {
            const auto info = displays->display(displayId);
            out.mainDisplay = info && info.value().main;
        }
        QString name;
        if (const auto names = facts.productNames(displayId)) {
            name = names->value(QStringLiteral("en_US"));
        } else {
            // A display without a screen at its position gets no name.
            const QString screen = index < screens.size() ? screens[index] : QString();
            if (screen.compare(store::DeviceSupport::kBuiltInRetinaDisplay(), Qt::CaseInsensitive) == 0)
                name = facts.machineModel().startsWith(store::DeviceSupport::kiMac(), Qt::CaseInsensitive)
                    ? store::DeviceSupport::kiMac()
                    : store::DeviceSupport::kColorLCD();
            else
                name = screen;
        }
        const QString maker = ExtractManufacturer(name);
        if (!maker.isEmpty())
            out.make = maker;
        name = CleanDisplayName(name);
        out.make = CleanManufacturer(out.make);
        if (out.make.isEmpty())
            for (const QString& apple : {store::DeviceSupport::kiMac(), store::DeviceSupport::kColorLCD(),
                                         store::DeviceSupport::kProDisplay(), store::DeviceSupport::kStudioDisplay()})
                if (name.startsWith(apple, Qt::CaseInsensitive)) {
                    out.make = QStringLiteral("Apple");
                    break;
                }
        out.displayName = name;
        result = 0;
    }
    out.computerModel = facts.machineModel();
    return result;
}

QString GetMakeFromDisplayID(store::DisplayFacts& facts, uint32_t displayId)
{
    DisplayIdentity identity;
    return GetMonitorVIDPID(facts, nullptr, displayId, identity) == 0 ? identity.make : QString();
}

QString GetMonitorDeviceID(uint32_t) { return {}; }
QString GetMonitorKey(uint32_t) { return {}; }

}  // namespace zentyr::pages::makemodel
