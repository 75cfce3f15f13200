// Launch arguments: the parser by a table, then what the launch makes of them, in process where
// the program goes on and as a process where it ends.
#include "zentyrengage/app/CommandLineHelper.h"
#include "tests/zentyrengage/EngageFixtures.h"
#include "zentyrengage/app/AppManager.h"
#include "zentyrengage/app/Config.h"
#include "zentyrengage/base/UserDefaults.h"

#include <QFileInfo>
#include <QSettings>
#include <gtest/gtest.h>

namespace zentyr::engage {
namespace {

using Params = QHash<QString, QString>;

struct ParseCase {
    const char* name;
    QStringList arguments;
    Params expected;
};

TEST(CommandLineHelper, ParsesByTheTable)
{
    const ParseCase cases[] = {
        {"no arguments", {}, {}},
        {"the program alone", {"productLine=P"}, {}},
        {"percent-decoded", {"/bin/e", "productLine=Home%20Kit"}, {{"productLine", "Home Kit"}}},
        {"split at the first equals", {"/bin/e", "productLine=a=b"}, {{"productLine", "a=b"}}},
        {"empty value dropped", {"/bin/e", "productLine="}, {}},
        {"no equals", {"/bin/e", "productLine"}, {}},
        {"empty key dropped", {"/bin/e", "=x", "productLine=P"}, {{"productLine", "P"}}},
        {"equals alone", {"/bin/e", "="}, {}},
        {"plus kept", {"/bin/e", "productLine=A+B"}, {{"productLine", "A+B"}}},
        {"later key wins", {"/bin/e", "productLine=A", "productLine=B"}, {{"productLine", "B"}}},
        {"invalid value removes the key", {"/bin/e", "productLine=A", "productLine=100%"}, {}},
        {"stray percent before hex", {"/bin/e", "k=%G1", "a=1"}, {{"a", "1"}}},
        {"bytes not UTF-8", {"/bin/e", "productLine=%FF"}, {}},
        {"multi-byte UTF-8", {"/bin/e", "productLine=%C3%A9t%C3%A9"}, {{"productLine", QString::fromUtf8("été")}}},
        {"key not decoded and case-sensitive",
         {"/bin/e", "Env%41=x", "env=staging"},
         {{"Env%41", "x"}, {"env", "staging"}}},
        {"a valid value after an invalid one", {"/bin/e", "k=%", "k=v"}, {{"k", "v"}}},
    };
    for (const ParseCase& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CommandLineHelper::parse(row.arguments).data, row.expected);
    }
}

struct LaunchCase {
    const char* name;
    QStringList arguments;
    QString productLine;
    Environment environment;
    int cooldown;
};

TEST(LaunchParameters, ApplyTheProductLineAndEnvironment)
{
    const LaunchCase cases[] = {
        {"spaces as %20", {"", "productLine=Home%20Kit"}, "Home Kit", Environment::production, 43200},
        {"staging", {"", "productLine=X", "env=staging"}, "X", Environment::staging, 5},
        {"Staging is not staging", {"", "productLine=X", "env=Staging"}, "X", Environment::production, 43200},
        {"the later wins", {"", "productLine=A", "productLine=B"}, "B", Environment::production, 43200},
        {"split once", {"", "productLine=a=b"}, "a=b", Environment::production, 43200},
        {"=x ignored", {"", "=x", "productLine=P"}, "P", Environment::production, 43200},
        {"plus kept", {"", "productLine=A+B"}, "A+B", Environment::production, 43200},
    };
    for (const LaunchCase& row : cases) {
        SCOPED_TRACE(row.name);
        auto manager = AppManager::create();
        manager->applyLaunchParameters(row.arguments);
        ASSERT_TRUE(manager->queryParams());
        EXPECT_EQ(manager->queryParams()->productLine, row.productLine);
        EXPECT_EQ(QSettings(userDefaultsFilePath(), QSettings::IniFormat).value("productLine").toString(),
                  row.productLine);
        EXPECT_EQ(Config::current()->environment, row.environment);
        EXPECT_EQ(Config::current()->toastCooldownMinutes, row.cooldown);
    }
}

TEST(LaunchParameters, WithoutAProductLineTheProgramEndsAtOnceWritingNothing)
{
    const std::pair<const char*, QStringList> cases[] = {
        {"empty value", {"productLine="}},
        {"no equals", {"productLine"}},
        {"no arguments", {}},
        {"the key removed by an invalid later value", {"productLine=A", "productLine=100%"}},
        {"not UTF-8", {"productLine=%FF"}},
        {"another key only", {"env=staging"}},
    };
    for (const auto& [name, arguments] : cases) {
        SCOPED_TRACE(name);
        test::EngageProcess engage(arguments);
        ASSERT_TRUE(engage.waitForEnd());
        EXPECT_FALSE(engage.crashed());
        EXPECT_EQ(engage.exitCode(), 0);
        EXPECT_EQ(engage.output(), QString());
        EXPECT_FALSE(QFileInfo::exists(userDefaultsFilePath()));
    }
}

}  // namespace
}  // namespace zentyr::engage
