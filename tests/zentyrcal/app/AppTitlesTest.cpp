#include "common/texts/Catalogue.h"
#include "common/texts/TextLookup.h"
#include "zentyrcal/app/App.h"

#include <QSysInfo>
#include <gtest/gtest.h>

using namespace zentyr;
using app::VersionNumbers;

namespace {

TEST(AppTitles, VersionStrings)
{
    const VersionNumbers beta{5, 2, 1, 2, 40}, final{5, 2, 1, 3, 40}, alpha{5, 2, 0, 1, 40}, odd{5, 2, 1, 7, 40};
    const struct {
        const char* name;
        const char* templateText;
        VersionNumbers version;
        const char* expected;
    } rows[] = {
        {"beta", "ZentyrCal", beta, "ZentyrCal 5.2.1b-40"},
        {"final", "ZentyrCal", final, "ZentyrCal 5.2.1-40"},
        {"alpha with both marks", "ZentyrCal ## (@@)", alpha, "ZentyrCal 5.2 (Alpha)a-40"},
        {"stage outside 0-3", "ZentyrCal", odd, "ZentyrCal 5.2.1-40"},
        {"stage outside 0-3 with marks", "v## @@", odd, "v5.2 .1-40"},
        {"@@ without ##", "Build @@", beta, "Build @@ 5.2.1b-40"},
        {"## twice", "## / ##", beta, "5.2 / 5.2.1b-40"},
        {"development", "", {1, 0, 0, 0, 7}, " 1.0d-7"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(app::AppTitles::GetVersionString(row.templateText, row.version), row.expected);
    }
}

TEST(AppTitles, StageWords)
{
    const struct {
        int stage;
        const char *shortWord, *longWord;
    } rows[] = {{0, "d", "Dev"},    {1, "a", "Alpha"}, {2, "b", "Beta"},
                {3, "", "Release"}, {9, "s", "l"},     {-1, "s", "l"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.stage);
        QString shortWord = "s", longWord = "l";
        app::AppTitles::GetStageStrings(row.stage, shortWord, longWord);
        EXPECT_EQ(shortWord, row.shortWord);
        EXPECT_EQ(longWord, row.longWord);
    }
}

TEST(AppTitles, ProcessorSuffixIconAndNameConstants)
{
    texts::installCatalogue(&texts::textForKey);  // as the program does at start
    QString title = "ZentyrCal";
    app::App::AddArchitecureToTitle(title);
    EXPECT_EQ(title,
              QSysInfo::buildCpuArchitecture().startsWith("arm") ? "ZentyrCal Debug: ARM 64-bit native"
                                                                 : "ZentyrCal Debug: Intel 64-bit native");
    EXPECT_FALSE(app::App::GetZentyrIcon().isNull());
    EXPECT_EQ(app::App::kCompanyName(), "Orvanta");
    EXPECT_EQ(app::App::kCompanyName("xx"), "Orvanta") << "a language without a translation";
    EXPECT_EQ(app::App::kAppNameSub(), "{appname}");
    EXPECT_EQ(app::App::kCompanyNameSub(), "{companyname}");
}

}  // namespace
