#include "platform/plugin/Declaration.h"

#include <gtest/gtest.h>

using namespace zentyr::plugin;

TEST(Declaration, SpellingsThatMatch)
{
    struct Row {
        const char* name;
        const char* registered;
        const char* asked;
    };
    const Row rows[] = {
        {"tabs before the list", "ReadLuminance\t( ByRef a As Double )", "ReadLuminance( ByRef a as Double )"},
        {"blanks inside parentheses", "Open(  first As Boolean ,report As Boolean )",
         "Open(first As Boolean, report As Boolean)"},
        {"keyword case", "GetVersion () AS INTEGER", "GetVersion() As Integer"},
        {"runs of blanks", "SetLED   ( mode   As Integer )", "SetLED( mode As Integer )"},
        {"trailing blanks", "Release () As Integer \t", "Release() As Integer"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(normaliseDeclaration(row.registered), normaliseDeclaration(row.asked));
    }
}

TEST(Declaration, SpellingsThatDoNotMatch)
{
    EXPECT_NE(normaliseDeclaration("ReadXYZ( ByRef c As XYZColor )"),
              normaliseDeclaration("readxyz( ByRef c As XYZColor )"));
    EXPECT_NE(normaliseDeclaration("Read( a As Double )"), normaliseDeclaration("Read( a As Integer )"));
    EXPECT_NE(normaliseDeclaration("Read( ByRef a As Double )"), normaliseDeclaration("Read( a As Double )"));
}

TEST(Declaration, NamesAndConstants)
{
    EXPECT_EQ(declarationName("\tReadXYZ\t( ByRef c As XYZColor ) As Integer"), "ReadXYZ");
    std::string name;
    long long value = 0;
    ASSERT_TRUE(parseConstant("kZB_NG_CCFL2 = 7", name, value));
    EXPECT_EQ(name, "kZB_NG_CCFL2");
    EXPECT_EQ(value, 7);
    ASSERT_TRUE(parseConstant("kGA_MonitorUNK = -1", name, value));
    EXPECT_EQ(value, -1);
    EXPECT_FALSE(parseConstant("kBroken = seven", name, value));
    EXPECT_FALSE(parseConstant("no equals sign", name, value));
}
