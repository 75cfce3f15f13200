// The tray's catalogue without translations: its shape, every default against the data file,
// the texts where a character is easily lost, and the choice lists' rows.
#include "tests/zentyrtray/texts/TrayCatalogue.h"

#include "common/texts/Catalogue.h"
#include "common/texts/ChoiceList.h"
#include "common/texts/TextLookup.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <set>

namespace texts = zentyr::texts;
using zentyr::tests::TrayRecord;
using zentyr::tests::trayRecords;

namespace {

// Translations and interface language are shared by the whole process, so each test first clears
// what an earlier one may have set. A failed ASSERT in SetUp() keeps the test body from running.
class TrayTexts : public ::testing::Test {
protected:
    void SetUp() override
    {
        texts::setTranslations(QString(), QString());
        ASSERT_TRUE(texts::setInterfaceLanguage(QStringLiteral("en")));
    }
};

// Pins how many texts each module has, 187 in total, so adding or removing a text means changing
// the number here as well. No entry may forward to another or carry a plugin number.
TEST_F(TrayTexts, ModulesHoldTheTablesMembers)
{
    std::map<QString, int> counted;
    for (const texts::CatalogueEntry& e : texts::catalogue()) {
        EXPECT_EQ(e.forwardsTo, nullptr) << e.key;
        EXPECT_EQ(e.pluginNumber, 0) << e.key;
        // The part before the first dot is the module: "STRs.kAppZEName" counts for "STRs".
        // operator[] starts a new module at 0.
        ++counted[QString::fromLatin1(e.key).section(QLatin1Char('.'), 0, 0)];
    }
    const std::map<QString, int> expected{
        {QStringLiteral("UtilityStrings"), 63},   {QStringLiteral("UtilityStringsCHANGED"), 23},
        {QStringLiteral("Vosk3_10_Strings"), 10}, {QStringLiteral("STRs"), 12},
        {QStringLiteral("DallowStrings"), 77},    {QStringLiteral("WhatsNewCheck"), 1},
        {QStringLiteral("AlertDialog"), 1},
    };
    // Comparing whole maps also catches a module that is missing or one that is not expected.
    EXPECT_EQ(counted, expected);
}

// The generated accessors against an independent read of the data file, which also has to be
// one the generator takes: unique keys, C++ names, and "ours" only where no wording was given.
TEST_F(TrayTexts, EveryAccessorReturnsItsRecordExactly)
{
    const std::vector<TrayRecord>& records = trayRecords();
    // With equal sizes, unique keys and a successful lookup for each record below, the catalogue
    // has no room for an entry that the data file lacks. ASSERT ends the test here, as a mismatch
    // would make the later failures hard to read.
    ASSERT_EQ(records.size(), texts::catalogue().size());
    // Anchored at both ends, so the whole name must fit: "IDS_Preferences_7" passes, a name that
    // begins with a digit or holds a dot does not.
    const QRegularExpression cppName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    std::set<QString> keys;
    for (const TrayRecord& r : records) {
        const QString key = r.module + QLatin1Char('.') + r.key;
        SCOPED_TRACE(key.toStdString());
        // insert() reports false in its second member when the key was there already.
        EXPECT_TRUE(keys.insert(key).second) << "defined twice";
        EXPECT_TRUE(cppName.match(r.module).hasMatch() && cppName.match(r.key).hasMatch());
        // textForKey() returns an optional, so an unknown key differs from a record whose text is
        // empty.
        EXPECT_EQ(texts::textForKey(key), r.text);
        // No translations are loaded, so asking for a language by name must still end at the
        // English default.
        EXPECT_EQ(texts::textForKey(key, QStringLiteral("ja")), r.text);
        // Compared in both directions: the flag must be set for these seven keys and clear for the
        // others. A new record marked "ours" therefore has to be added to this list.
        EXPECT_EQ(r.ours,
                  key == QLatin1String("UtilityStrings.kIDS_Splash_Copyright") ||
                      key == QLatin1String("UtilityStrings.kSensorBusyElsewhere") ||
                      key == QLatin1String("UtilityStrings.IDS_ProfileNotLoaded") ||
                      key == QLatin1String("UtilityStrings.kErrCouldntSave") ||
                      key == QLatin1String("UtilityStrings.kProfileNameGivesNoFile") ||
                      key == QLatin1String("UtilityStrings.kDesktopNotTold") ||
                      key == QLatin1String("UtilityStrings.kDesktopNotToldOfRemoval"));
        // A placeholder listed in the data but absent from the default would make
        // translationFaults() report correct translations as having lost it.
        for (const QString& placeholder : r.placeholders)
            EXPECT_TRUE(r.text.contains(placeholder)) << placeholder.toStdString();
        // Plain ASCII but for the copyright sign.
        for (const QChar c : r.text) {
            // 0x7e is the tilde, the last printable ASCII character. Control characters lie below
            // it and pass, which the choice lists need for their row separator.
            if (c.unicode() > 0x7e) {
                EXPECT_EQ(c.unicode(), 0x00a9) << "not ASCII";
            }
        }
    }
    EXPECT_FALSE(texts::textForKey(u"UtilityStrings.kNoSuchText").has_value());
    // A calibration-program key of a module both programs have.
    EXPECT_FALSE(texts::textForKey(u"STRs.IDS_PrefsFileName").has_value());
}

// Literal copies of the defaults, independent of the data file: the test above compares accessor
// and data and would pass if both had lost the same blank or quote.
TEST_F(TrayTexts, TextsWhereACharacterIsEasilyLost)
{
    using namespace texts;
    const struct {
        const char* name;
        QString text;
        QString expected;
    } cases[] = {
        {"two blanks after the full stop, #1", UtilityStrings::k21AlreadyRunningSingle(),
         QStringLiteral("There is already a copy of #1 running on your system.  Please do not launch a second copy.")},
        {"trailing blank", UtilityStrings::kCheckRecal(), QStringLiteral("Check Recalibration Every: ")},
        {"trailing blank, room light", UtilityStringsCHANGED::kAmbientLightLevel(),
         QStringLiteral("Room Light Level: ")},
        {"a title, never empty", UtilityStrings::kEmptyString(), QStringLiteral("ZentyrTray")},
        {"{appname} twice", UtilityStrings::kErrExceptionNumber(),
         QStringLiteral(
             "Unexpected error has occurred. {appname} will now quit. Please report this error and relaunch {appname}.")},
        {"returned unfilled", UtilityStrings::kMenuLaunchVantri(), QStringLiteral("Launch {appname}")},
        {"version markers", UtilityStrings::kAboutVersionText(), QStringLiteral("@@ Version ##")},
        {"quoted markers 1", UtilityStringsCHANGED::IDS_AmbientStatus1(),
         QStringLiteral(
             "The current room light level is \"#1\", the level during display calibration was \"#2\". No action is necessary.")},
        {"quoted markers 2", UtilityStringsCHANGED::IDS_AmbientStatus2(),
         QStringLiteral(
             "The current room light level is \"#1\", the level during display calibration was \"#2\". You should either: "
             "1) restore the room light conditions to what they were, or 2) perform a new calibration.")},
        {"quoted markers 3", UtilityStringsCHANGED::IDS_AmbientStatus3(),
         QStringLiteral(
             "The current room light level is \"#1\", the average level is \"#2\". No action is necessary.")},
        {"quoted markers 4", UtilityStringsCHANGED::IDS_AmbientStatus4(),
         QStringLiteral(
             "The current room light level is \"#1\", the average level is \"#2\". You should either: "
             "1) restore the room light conditions, or 2) ignore this warning and allow the average level to adjust to current conditions.")},
        {"quoted @ and #", DallowStrings::kPromptProfileDelete(),
         QStringLiteral("Are you sure that you want to delete profile \"@\"? (it will be moved to the #)")},
        {"# in the subtitle", DallowStrings::kWelcomeToZentyrTray2(),
         QStringLiteral("Click its # icon to see commands")},
        {"copyright sign", UtilityStrings::kIDS_Splash_Copyright().left(11), QStringLiteral("Copyright \u00a9")},
        {"language code", WhatsNewCheck::kLanguage(), QStringLiteral("ENU")},
        {"bundle name as the text's Part gives it", STRs::kAppZEName(), QStringLiteral("Zentyr ZE.app")},
        {"apostrophe", DallowStrings::kErrCouldntDelete(), QStringLiteral("Error: couldn't delete.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.text, c.expected);
    }
}

// Each list is pinned by its number of rows and by its first and last row, so a row added, dropped
// or moved to an end shows up. Changing the order would shift the positions that stored choices
// refer to.
TEST_F(TrayTexts, ChoiceListsSplitIntoTheirRows)
{
    using namespace texts;
    const struct {
        const char* name;
        QString list;
        qsizetype rows;
        QString last;
    } cases[] = {
        {"kDialogsAutoDismissedIn", UtilityStrings::kDialogsAutoDismissedIn(), 13, QStringLiteral("8 Hours")},
        {"kCheckAmbientEvery", UtilityStrings::kCheckAmbientEvery(), 6, QStringLiteral("60 Minutes")},
        {"kLoadLUTEvery", UtilityStrings::kLoadLUTEvery(), 6, QStringLiteral("60 Minutes")},
        {"kCheckCertificationEvery", UtilityStrings::kCheckCertificationEvery(), 14, QStringLiteral("6 Months")},
        {"kCheckRecalEvery", UtilityStrings::kCheckRecalEvery(), 14, QStringLiteral("6 Months")},
        {"kCertifyCheckCALInTheLast", UtilityStrings::kCertifyCheckCALInTheLast(), 9, QStringLiteral("1 Year")},
        {"kCertifyFullCALInTheLast", UtilityStrings::kCertifyFullCALInTheLast(), 9, QStringLiteral("1 Year")},
        {"IDS_Preferences_7", UtilityStrings::IDS_Preferences_7(), 10, QStringLiteral("6 Months")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList rows = choiceRows(c.list);
        // ASSERT, because first() and last() below may not be called on an empty list.
        ASSERT_EQ(rows.size(), c.rows);
        // All eight lists begin with this row, so position 0 has the same meaning in each.
        EXPECT_EQ(rows.first(), QStringLiteral("Never"));
        EXPECT_EQ(rows.last(), c.last);
        // A null QString equals an empty one in Qt, so this finds an empty row of either kind.
        EXPECT_FALSE(rows.contains(QString())) << "a separator at an end or doubled";
    }
    // Positions count from 0: at(1) is the second of 13 rows, and at(8) below is the last but one
    // of 10. They pin rows that the table above does not look at.
    EXPECT_EQ(choiceRows(UtilityStrings::kDialogsAutoDismissedIn()).at(1), QStringLiteral("30 Seconds"));
    EXPECT_EQ(choiceRows(UtilityStrings::IDS_Preferences_7()).at(8), QStringLiteral("4 Months"));
}

}  // namespace
