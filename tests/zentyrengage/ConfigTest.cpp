// The environment's configuration: stored values descrambled, the current Config, the
// settings file, and the fatal stop on a stored value that is not Base64.
#include "zentyrengage/app/Config.h"
#include "tests/zentyrengage/EngageFixtures.h"
#include "zentyrengage/app/StrictDecoding.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace zentyr::engage {
namespace {

using test::kTables;
using test::scramble;

unsigned modeOf(const QString& path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return 0;
    return status.st_mode & 07777;
}

TEST(StoredValues, DescrambleWithTheKeyOfBothTables)
{
    // A 30-byte value, as the stored keys are: the key repeats after 16 bytes.
    const QByteArray secret = "0123456789abcdefghijklmnopqrst";
    const QString stored = scramble(secret);
    EXPECT_EQ(stored.size(), 40);
    EXPECT_EQ(Config::decodeStoredValue(stored.toLatin1(), kTables), QString::fromLatin1(secret));
    // Neither table alone is the key.
    StoredValueTables firstOnly{kTables.first, {}};
    EXPECT_NE(Config::decodeStoredValue(stored.toLatin1(), firstOnly), QString::fromLatin1(secret));
    EXPECT_EQ(Config::decodeStoredValue("", kTables), QString());
}

TEST(StoredValues, BytesThatAreNotUtf8GiveTheEmptyText)
{
    EXPECT_EQ(Config::tryDecodeStoredValue(scramble("\xff\xfe ok").toLatin1(), kTables), QString());
    EXPECT_EQ(Config::tryDecodeStoredValue(scramble("\xc3").toLatin1(), kTables), QString());
    const auto config =
        Config::make(Environment::production,
                     {"https://config.invalid/doc", scramble("\xff key"), scramble("salt"), {}, {}}, kTables);
    EXPECT_EQ(config->pushUiApiKey, QString());
    EXPECT_EQ(config->pushUiAppIdSalt, "salt");
}

TEST(StoredValues, OnlyStrictBase64IsRead)
{
    const std::pair<const char*, QByteArray> invalid[] = {
        {"a line break", "QUJD\nREVG"}, {"a trailing line break", "QUJDREVG\n"},
        {"missing padding", "QUI"},     {"a character outside the alphabet", "QU*D"},
        {"URL-safe alphabet", "QU-_"},  {"padding inside", "QU==QUJD"},
        {"too much padding", "Q==="},   {"a space", "QUJD REVG"},
    };
    for (const auto& [name, text] : invalid) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(decodeStrictBase64(text));
        EXPECT_FALSE(Config::tryDecodeStoredValue(text, kTables));
    }
    EXPECT_EQ(decodeStrictBase64("QUI="), QByteArray("AB"));
    EXPECT_EQ(decodeStrictBase64("QUJD"), QByteArray("ABC"));
}

TEST(ConfigCurrent, BeforeAnyLaunchParametersIsProduction)
{
    test::writeEnvironments("https://config.invalid/doc");
    Config::setCurrent(nullptr);
    const auto config = Config::current();
    EXPECT_EQ(config->environment, Environment::production);
    EXPECT_EQ(config->toastCooldownMinutes, 43200);
    EXPECT_EQ(config->toastWidthCm, 12);
    EXPECT_EQ(config->pushProtocolVersion, "1");
    EXPECT_EQ(config->pushUiApiKey, test::Secrets().apiKey);
    EXPECT_EQ(config->pushUiAppIdSalt, test::Secrets().salt);
    EXPECT_EQ(Config::current(), config);  // made once, then kept
}

TEST(ConfigCurrent, StagingHasItsOwnValues)
{
    test::writeEnvironments("https://config.invalid/doc");
    const auto staging = Config::make(Environment::staging);
    EXPECT_EQ(staging->toastCooldownMinutes, 5);
    EXPECT_EQ(staging->pushUiApiKey, test::stagingOf(test::Secrets().apiKey));
}

TEST(EnvironmentsFile, IsMadeEmptyAndPrivateWhenMissing)
{
    ASSERT_FALSE(QFileInfo::exists(environmentsFilePath()));
    const auto config = Config::make(Environment::production);
    EXPECT_EQ(config->pushUiConfigEndpointUrlString, QString());
    EXPECT_EQ(config->pushUiApiKey, QString());
    ASSERT_TRUE(QFileInfo::exists(environmentsFilePath()));
    EXPECT_EQ(modeOf(environmentsFilePath()), 0600);

    test::writeEnvironments("https://config.invalid/doc");
    EXPECT_EQ(modeOf(environmentsFilePath()), 0600);
}

// The stop names the setting that is wrong, never its value.
TEST(EnvironmentsFile, AStoredValueThatIsNotBase64StopsTheProgramBeforeAnyRequest)
{
    struct Case {
        const char* name;
        QStringList arguments;
        QString EnvironmentSettings::*setting;
        QString line;
    };
    const Case cases[] = {
        {"the production API key",
         {"productLine=X"},
         &EnvironmentSettings::scrambledApiKey,
         "Invalid Base64 input: apiKey in [production] of "},
        {"the staging salt",
         {"productLine=X", "env=staging"},
         &EnvironmentSettings::scrambledAppIdSalt,
         "Invalid Base64 input: appIdSalt in [staging] of "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::HttpsServer server({"/config"});
        test::writeEnvironments(server.url("/config"), {}, server.certificateFile());
        EnvironmentSettings production = readEnvironmentSettings(Environment::production);
        EnvironmentSettings staging = readEnvironmentSettings(Environment::staging);
        (c.arguments.contains("env=staging") ? staging : production).*c.setting = "not Base64!";
        writeEnvironmentsFile(production, staging, kTables);

        test::EngageProcess engage(c.arguments);
        ASSERT_TRUE(engage.waitForEnd());
        EXPECT_TRUE(engage.crashed() || engage.exitCode() != 0);
        EXPECT_EQ(engage.lines(), QStringList{c.line + environmentsFilePath()});
        EXPECT_TRUE(server.requests().isEmpty());
    }
}

}  // namespace
}  // namespace zentyr::engage
