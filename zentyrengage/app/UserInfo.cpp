#include "zentyrengage/app/UserInfo.h"

#include <QCoreApplication>
#include <QLocale>

namespace zentyr::engage {
namespace {

const QString kUnknown = QStringLiteral("Unknown");

struct Continent {
    const char* name;
    const char* codes;
};

constexpr Continent kContinents[] = {
    {"Africa",
     "DZ AO BJ BW IO BF BI CV CM CF TD KM CG CD CI DJ EG GQ ER SZ ET TF GA GM GH GN GW KE LS LR LY MG MW "
     "ML MR MU YT MA MZ NA NE NG RE RW SH ST SN SC SL SO ZA SS SD TZ TG TN UG EH ZM ZW"},
    {"Americas",
     "AI AG AR AW BS BB BZ BM BO BQ BV BR CA KY CL CO CR CU CW DM DO EC SV FK GF GL GD GP GT GY HT HN JM "
     "MQ MX MS NI PA PY PE PR BL KN LC MF PM VC GS SR TT TC US UY VE VG VI SX"},
    {"Antarctica", "AQ"},
    {"Asia",
     "AF AM AZ BH BD BT BN KH CN CY GE HK IN ID IR IQ IL JP JO KZ KP KR KW KG LA LB MO MY MV MN MM NP OM PK "
     "PS PH QA SA SG LK SY TW TJ TH TL TR TM AE UZ VN YE"},
    {"Europe",
     "AX AL AD AN AT BY BE BA BG HR CZ DK EE EU FO FI FR DE GI GR GG VA HU IS IE IM IT JE LV LI LT LU MT MD "
     "MC ME NL MK NO PL PT RO RU SM RS SK SI ES SJ SE CH UA GB"},
    {"Oceania", "AS AU CX CC CK FJ PF GU HM KI MH FM NR NC NZ NU NF MP PW PG PN WS SB TK TO TV UM VU WF"},
};

const QString kChineseScriptSubtags[] = {QStringLiteral("hans"), QStringLiteral("hant")};

}  // namespace

std::optional<QString> SystemLocaleFacts::regionCode() const
{
    const QLocale::Territory territory = QLocale::system().territory();
    if (territory == QLocale::AnyTerritory)
        return std::nullopt;
    return QLocale::territoryToCode(territory);
}

QStringList SystemLocaleFacts::preferredLanguages() const { return QLocale::system().uiLanguages(); }

const QHash<QString, QString>& UserInfo::continentByRegionCode()
{
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> built;
        for (const Continent& continent : kContinents) {
            for (const QString& code : QString::fromLatin1(continent.codes).split(QLatin1Char(' ')))
                built.insert(code, QString::fromLatin1(continent.name));
        }
        return built;
    }();
    return table;
}

const QHash<QString, QString>& UserInfo::languageByCode()
{
    static const QHash<QString, QString> table{
        {"en", "en"}, {"fr", "fr"}, {"de", "de"},           {"it", "it"},           {"es", "es"},
        {"ja", "ja"}, {"ko", "ko"}, {"zh-hans", "zh-Hans"}, {"zh-hant", "zh-Hant"}, {"ru", "ru"},
    };
    return table;
}

QString UserInfo::currentRegion(const LocaleFacts& facts)
{
    const std::optional<QString> code = facts.regionCode();
    const QString region = code && !code->isEmpty() ? code->toUpper() : kUnknown;
    return continentByRegionCode().value(region, kUnknown);
}

QString UserInfo::currentLanguage(const LocaleFacts& facts)
{
    const QStringList languages = facts.preferredLanguages();
    const QString language = languages.isEmpty() ? kUnknown : languages.first().toLower();
    QStringList parts = language.split(QLatin1Char('-'));
    if (parts.size() >= 2 && parts[0] == QLatin1String("zh") &&
        std::find(std::begin(kChineseScriptSubtags), std::end(kChineseScriptSubtags), parts[1]) !=
            std::end(kChineseScriptSubtags))
        parts[0] = QStringLiteral("zh-") + parts[1];
    const auto found = languageByCode().constFind(parts[0]);
    return found != languageByCode().constEnd() ? *found : QStringLiteral("code: ") + parts[0];
}

QString UserInfo::appVersion()
{
    const QString version = QCoreApplication::applicationVersion();
    return version.isEmpty() ? kUnknown : version;
}

}  // namespace zentyr::engage
