// The continent and language of the push topic, from locale facts given by a table, and once
// from the system locale of a child process.
#include "zentyrengage/app/UserInfo.h"
#include "tests/support/TempHome.h"

#include <QCoreApplication>
#include <QProcess>
#include <gtest/gtest.h>

namespace zentyr::engage {
namespace {

class GivenLocale final : public LocaleFacts {
public:
    GivenLocale(std::optional<QString> region, QStringList languages)
        : m_region(std::move(region)), m_languages(std::move(languages))
    {
    }
    std::optional<QString> regionCode() const override { return m_region; }
    QStringList preferredLanguages() const override { return m_languages; }

private:
    std::optional<QString> m_region;
    QStringList m_languages;
};

TEST(UserInfo, RegionByTheTable)
{
    const std::pair<std::optional<QString>, const char*> cases[] = {
        {"US", "Americas"}, {"us", "Americas"},        {"CY", "Asia"},     {"TR", "Asia"},       {"EU", "Europe"},
        {"RU", "Europe"},   {"IO", "Africa"},          {"BV", "Americas"}, {"AQ", "Antarctica"}, {"SX", "Americas"},
        {"XK", "Unknown"},  {std::nullopt, "Unknown"}, {"", "Unknown"},
    };
    for (const auto& [region, continent] : cases) {
        SCOPED_TRACE(region.value_or("(none)").toStdString());
        EXPECT_EQ(UserInfo::currentRegion(GivenLocale(region, {})), QString::fromLatin1(continent));
    }
}

TEST(UserInfo, TheContinentTableHoldsEveryCode)
{
    QHash<QString, int> counts;
    for (const QString& continent : UserInfo::continentByRegionCode())
        ++counts[continent];
    EXPECT_EQ(UserInfo::continentByRegionCode().size(), 251);
    const QHash<QString, int> expected{{"Africa", 60}, {"Americas", 57}, {"Antarctica", 1},
                                       {"Asia", 51},   {"Europe", 53},   {"Oceania", 29}};
    EXPECT_EQ(counts, expected);
    EXPECT_EQ(UserInfo::languageByCode().size(), 10);
}

TEST(UserInfo, LanguageByTheTable)
{
    const std::pair<QStringList, const char*> cases[] = {
        {{"en-GB", "de"}, "en"}, {{"EN"}, "en"},          {{"zh-Hant-TW"}, "zh-Hant"}, {{"zh-Hans"}, "zh-Hans"},
        {{"zh-HK"}, "code: zh"}, {{"pt-BR"}, "code: pt"}, {{}, "code: Unknown"},       {{"ru"}, "ru"},
    };
    for (const auto& [languages, expected] : cases) {
        SCOPED_TRACE(languages.join(',').toStdString());
        EXPECT_EQ(UserInfo::currentLanguage(GivenLocale("US", languages)), QString::fromLatin1(expected));
    }
}

TEST(UserInfo, AppVersionOrUnknown)
{
    const QString saved = QCoreApplication::applicationVersion();
    QCoreApplication::setApplicationVersion(QString());
    EXPECT_EQ(UserInfo::appVersion(), "Unknown");
    QCoreApplication::setApplicationVersion("5.4.0");
    EXPECT_EQ(UserInfo::appVersion(), "5.4.0");
    QCoreApplication::setApplicationVersion(saved);
}

// Runs in the child started below, under the German locale it was given.
TEST(UserInfo, SystemLocaleInChild)
{
    if (qEnvironmentVariable("ZENTYR_ENGAGE_LOCALE_CHILD") != "1")
        GTEST_SKIP() << "runs only as the child of SystemLocaleFromTheEnvironment";
    EXPECT_EQ(UserInfo::currentRegion(), "Europe");
    EXPECT_EQ(UserInfo::currentLanguage(), "de");
}

TEST(UserInfo, SystemLocaleFromTheEnvironment)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("LC_ALL");
    environment.remove("LC_MESSAGES");
    environment.insert("LANG", "de_DE.UTF-8");
    environment.insert("LANGUAGE", "de");
    environment.insert("ZENTYR_ENGAGE_LOCALE_CHILD", "1");
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=UserInfo.SystemLocaleInChild"});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString output = QString::fromUtf8(child.readAllStandardOutput());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}

}  // namespace
}  // namespace zentyr::engage
