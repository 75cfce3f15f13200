// The calibration program's catalogue without translations: its shape, every default, the
// forwards and the plug-in texts by number.
#include "common/texts/Catalogue.h"
#include "common/texts/DialogStrings.h"
#include "common/texts/TextLookup.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace texts = zentyr::texts;

namespace {

// One expected tally. A catalogue entry counts as forwarding when its forwardsTo is set and as own
// otherwise, so the wizard row with 81 and 7 stands for 88 entries.
struct ModuleCount {
    const char* module;
    int own;
    int forwarding;
};

// As the text tables give them; Vosk3_10_Strings holds 51 + 64 + 61 + 97 + 84 own texts
// plus the three shorter level comments IDS_STRL5566_Medium to IDS_STRL5568_Medium.
constexpr ModuleCount kModuleCounts[] = {
    {"STRs", 18, 0},
    {"ProofStrings", 1, 0},
    {"HistoryStrings", 21, 0},
    {"ConsoleStrings", 4, 0},
    {"Kzm_21_Strings", 18, 0},
    {"Vosk3_10_Strings", 360, 11},
    {"DialogStrings", 10, 0},
    {"ActivationStrings", 2, 0},
    {"Vosk3_10_StringsCHANGED", 23, 0},
    {"Vosk3_10_WizardStringsCHANGED", 32, 0},
    {"DallowStrings2", 7, 0},
    {"Vosk3_10_WizardStrings", 81, 7},
    {"DallowStrings", 122, 0},
    // The shared dialogs' class constants.
    {"AlertDialog", 3, 0},
    {"TextPromptWindowModal", 2, 0},
    // The application object's name constants, debug flag words and processor words.
    {"App", 8, 0},
    // The update and sharing texts, and the what's-new check's language code.
    {"SoftwareUpdateSTRs", 14, 0},
    {"WhatsNewCheck", 1, 0},
    // The colorimeter window's fixed texts, by control name.
    {"Colorimeter", 10, 0},
    // The about window's fixed text in its layout.
    {"About", 1, 0},
    // The maintenance window's fixed texts, by control name.
    {"Utility", 13, 0},
    // The device preview's class constant and its fixed texts.
    {"SoftProofDialog", 3, 0},
    // The device preview's colour work: its fixed alert texts.
    {"SoftProofStrings", 6, 0},
};

// Texts of ours that no table lists (the help viewer's, start-up messages): all marked "ours".
constexpr const char* kOwnModule = "ZentyrStrings";

// Cuts at the first dot: "DialogStrings.IDS_OK" gives "DialogStrings". For a key without a dot
// indexOf() returns -1, and left() with a negative count returns the whole key.
QString moduleOf(const char* key)
{
    const QString k = QString::fromLatin1(key);
    return k.left(k.indexOf(QLatin1Char('.')));
}

// Reads the JSON directly, without the generated code, so that the two can be compared. An
// unopened file, broken JSON or a missing "entries" member all end in an empty array, because Qt's
// JSON accessors return empty values instead of failing.
QJsonArray dataEntries()
{
    QFile file(QStringLiteral(ZENTYR_TEXTS_DATA));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << ZENTYR_TEXTS_DATA;
    return QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("entries")).toArray();
}

// Puts the lookup into a known state before each test: no translation files and English as the
// interface language, so accessors give their defaults.
class TextCatalogue : public ::testing::Test {
protected:
    void SetUp() override
    {
        // These settings live outside the fixture object and would otherwise carry over from a
        // test that ran earlier in the same process.
        texts::setTranslations(QString(), QString());
        // A fatal failure in SetUp() makes googletest skip the test body, so no test compares
        // texts in the wrong language.
        ASSERT_TRUE(texts::setInterfaceLanguage(QStringLiteral("en")));
    }
};

// Counts the real catalogue by module and holds the result against the table in both directions: a
// module with wrong counts fails at its row, an unlisted one at the size check.
TEST_F(TextCatalogue, CountsPerModuleMatchTheTables)
{
    std::map<QString, std::pair<int, int>> counted;
    size_t ownModule = 0;
    for (const texts::CatalogueEntry& e : texts::catalogue()) {
        if (moduleOf(e.key) == QLatin1String(kOwnModule)) {
            // The texts of our own module are tallied apart because their number is not fixed
            // here; they only enter the size check at the end.
            ++ownModule;
            continue;
        }
        // The first sight of a module creates a pair of zeros. The binding is a reference, so the
        // increment below changes the pair in the map.
        auto& [own, forwarding] = counted[moduleOf(e.key)];
        (e.forwardsTo ? forwarding : own)++;
    }
    int total = 0;
    for (const ModuleCount& row : kModuleCounts) {
        SCOPED_TRACE(row.module);
        // A module absent from the catalogue is inserted here as 0 and 0 and fails against its
        // row.
        const auto [own, forwarding] = counted[QString::fromLatin1(row.module)];
        EXPECT_EQ(own, row.own);
        EXPECT_EQ(forwarding, row.forwarding);
        total += row.own + row.forwarding;
    }
    // A second guard on the table itself: 760 own texts and 18 forwards make 778, so a row edited
    // by mistake shows up here.
    EXPECT_EQ(total, 778);
    // The loop above has looked up every listed name, so the map can be larger than the table only
    // if the catalogue holds an extra module.
    EXPECT_EQ(counted.size(), std::size(kModuleCounts)) << "a module the tables do not name";
    EXPECT_EQ(texts::catalogue().size(), static_cast<size_t>(total) + ownModule);
    for (const QJsonValue& entry : dataEntries()) {
        const QJsonObject e = entry.toObject();
        if (e.value(QStringLiteral("module")).toString() != QLatin1String(kOwnModule))
            continue;
        // toBool() gives false for an absent flag, so an entry added to our module without "ours"
        // fails.
        EXPECT_TRUE(e.value(QStringLiteral("ours")).toBool())
            << e.value(QStringLiteral("key")).toString().toStdString();
    }
}

TEST_F(TextCatalogue, KeysAreUniqueAndEveryForwardReachesAnOwnText)
{
    // The map keeps addresses of catalogue entries, so those entries must stay in place while the
    // second loop uses them.
    std::map<std::string, const texts::CatalogueEntry*> byKey;
    for (const texts::CatalogueEntry& e : texts::catalogue())
        EXPECT_TRUE(byKey.emplace(e.key, &e).second) << e.key << " defined twice";
    // A separate pass, because a forward may come before its target in the catalogue.
    for (const texts::CatalogueEntry& e : texts::catalogue()) {
        if (!e.forwardsTo)
            continue;
        SCOPED_TRACE(e.key);
        const auto target = byKey.find(e.forwardsTo);
        // This has to be fatal: the next lines dereference the iterator.
        ASSERT_NE(target, byKey.end()) << "missing target " << e.forwardsTo;
        // Forwards go one step only. The generator refuses longer chains; this checks the same
        // rule on the built catalogue.
        EXPECT_EQ(target->second->forwardsTo, nullptr) << "forward to a forward";
        EXPECT_EQ(e.text(QString()), target->second->text(QString()));
    }
}

// The generated code against an independent read of the data file: every accessor gives its
// default character for character, a forwarding one its target's.
TEST_F(TextCatalogue, EveryAccessorReturnsItsExactDefault)
{
    const QJsonArray entries = dataEntries();
    // Comparing the sizes first catches data that failed to load, which would otherwise leave the
    // loops below with nothing to check, and entries present on one side only.
    ASSERT_EQ(entries.size(), static_cast<qsizetype>(texts::catalogue().size()));
    std::map<QString, QString> defaults;
    // All defaults are collected before any comparison, so a forward may stand ahead of its target
    // in the file. Forwarding entries have no default and are left out.
    for (const QJsonValue& v : entries) {
        const QJsonObject e = v.toObject();
        if (e.contains(QStringLiteral("default")))
            defaults[e[QStringLiteral("module")].toString() + QLatin1Char('.') + e[QStringLiteral("key")].toString()] =
                e[QStringLiteral("default")].toString();
    }
    for (const QJsonValue& v : entries) {
        const QJsonObject e = v.toObject();
        const QString key =
            e[QStringLiteral("module")].toString() + QLatin1Char('.') + e[QStringLiteral("key")].toString();
        SCOPED_TRACE(key.toStdString());
        // A forward expects the default stored under its target's key. If that target has no
        // default, at() throws and the test fails instead of comparing with an empty text.
        const QString expected = e.contains(QStringLiteral("forward"))
            ? defaults.at(e[QStringLiteral("forward")].toString())
            : e[QStringLiteral("default")].toString();
        EXPECT_EQ(texts::textForKey(key), expected);
        // Without translation files, asking for Japanese must change nothing.
        EXPECT_EQ(texts::textForKey(key, QStringLiteral("ja")), expected);
    }
    // An unknown key gives an empty optional, which a caller can tell apart from a text that is
    // empty.
    EXPECT_FALSE(texts::textForKey(u"Vosk3_10_Strings.IDS_NoSuchText").has_value());
}

TEST_F(TextCatalogue, TrickyDefaultsComeBackExactly)
{
    using namespace zentyr::texts;
    // The accessors run while this table is built, after SetUp() has chosen English. Long texts
    // are checked in part: section() counts fields from 0, so 3 takes everything after the third
    // separator; right(22) covers the 21 characters of "for more information." and its line end;
    // left(11) reaches the blank after the dash.
    const struct {
        const char* name;
        QString text;
        QString expected;
    } cases[] = {
        {"trailing CR", ConsoleStrings::kNonGammaCurve(), QStringLiteral("Non-Gamma\r")},
        {"trailing blank", HistoryStrings::IDS_DisplayName(), QStringLiteral("Display Name: ")},
        {"blank then CR at the end", Vosk3_10_Strings::IDS_TEXT_RECOMMENDED_TARGET_SETTINGS(),
         QStringLiteral("The recommended Target Settings are preferred for your display type \r")},
        {"trade mark sign", Vosk3_10_Strings::IDS_STAT_MD(), QStringLiteral("Unisync\u2122")},
        {"CR CR and a literal per cent", Vosk3_10_Strings::IDS_Text08(),
         QStringLiteral("Adjust the Brightness control until the current value is within 10% of the target value.\r\r"
                        "Click Update to take a new reading after adjustment.\rWhen done, click Continue.")},
        {"line feeds, a blank before the second", Vosk3_10_Strings::IDS_Text09(),
         QStringLiteral("Adjust the Brightness control until the current value is within 4% of the target value.\n"
                        "Click Update to take a new reading after adjustment. \nWhen done, click Continue.")},
        {"two blanks and a blank before CR", Vosk3_10_Strings::IDS_RefiningCalibration2(),
         QStringLiteral("Refining Calibration - Pass %1% Point %2%  (%3%)\rold=%4%,%5% \rnew=%6%,%7%")},
        {"typographic apostrophe", Kzm_21_Strings::kErrBadProfileNameChars1(),
         QStringLiteral(
             "Some characters from your entry were removed, because they are double-byte and can\u2019t be used in a profile name.")},
        {"ellipsis", Vosk3_10_WizardStrings::IDS_CAL_Measuring(), QStringLiteral("Measuring\u2026")},
        {"no-break space lines",
         Vosk3_10_StringsCHANGED::IDS_CAL_AdjustBrightnessUpdate().section(QStringLiteral("\r\u00a0\r"), 3),
         QStringLiteral("Click Continue once the brightness has been properly set.")},
        {"en dash", Vosk3_10_Strings::IDS_Backlight_Explanation().left(11), QStringLiteral("Wide LED \u2013 ")},
        {"quotes inside", Vosk3_10_Strings::IDS_ErrProfileMemory(),
         QStringLiteral("Sorry, insufficient memory to process the profile \"%s\" for display \"%s\". %s. (%d)")},
        {"trailing blank, soft-proof module", DallowStrings::kLoading(), QStringLiteral("Loading: ")},
        {"ends with one CR", DallowStrings::kDSARoomLightSwitching().right(22),
         QStringLiteral("for more information.\r")},
        {"ends with one LF", DallowStrings::kDSARoomLightSwitchingBrann().right(22),
         QStringLiteral("for more information.\n")},
        {"language code", Kzm_21_Strings::kLanguage(), QStringLiteral("ENU")},
        {"marker untouched", STRs::IDS_TGT_AmbientAnalysis6(), QStringLiteral("#1")},
        {"forward to a revised key", Vosk3_10_Strings::IDS_Native(), QStringLiteral("Do Not Adjust")},
        {"second forward, same English", Vosk3_10_Strings::IDS_UncorrectedColor(), QStringLiteral("Do Not Adjust")},
        {"forward within the module", Vosk3_10_Strings::IDS_TEXT_CRT_BrightnessTarget(), QStringLiteral("CRT")},
        {"forward without the _ZC ending", Vosk3_10_Strings::IDS_TEXT_LCD_BrightnessTarget(), QStringLiteral("Adjust")},
        {"wizard forward", Vosk3_10_WizardStrings::IDS_TGT_AmbientAnalysis7(), QStringLiteral("Room light is")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Whole strings are compared, so a trimmed blank or a CR turned into LF fails.
        EXPECT_EQ(c.text, c.expected);
    }
}

TEST_F(TextCatalogue, ListTextsSplitIntoTheirRows)
{
    using namespace zentyr::texts;
    // Each list is one text whose rows are parted by a separator, and the separator differs from
    // list to list. Splitting at the wrong one would give a single row, and a separator at the end
    // would add an empty row, so the counts check both.
    const QStringList styles = Kzm_21_Strings::kAnimationStyles().split(QLatin1Char('\n'));
    ASSERT_EQ(styles.size(), 10);
    EXPECT_EQ(styles.first(), QStringLiteral("Grow"));
    EXPECT_EQ(styles.last(), QStringLiteral("None"));
    EXPECT_EQ(Kzm_21_Strings::kAnimationStylesWindows().split(QLatin1Char('\n')),
              (QStringList{QStringLiteral("On"), QStringLiteral("Off")}));
    // This list is parted by CR, unlike the animation styles above.
    EXPECT_EQ(Vosk3_10_Strings::IDS_Preferences7().split(QLatin1Char('\r')).size(), 10);
    EXPECT_EQ(Vosk3_10_Strings::IDS_Curves2().split(QLatin1Char('\n')).size(), 4);
    EXPECT_EQ(Vosk3_10_Strings::IDS_GamutList().split(QLatin1Char('\r')).size(), 4);
    EXPECT_EQ(Vosk3_10_Strings::IDS_BacklightList().split(QLatin1Char('\r')).size(), 5);
    // Its near namesake above has five rows parted by CR; this one has four parted by LF, so the
    // two cannot be split by the same code.
    EXPECT_EQ(Vosk3_10_Strings::IDS_BacklightListX().split(QLatin1Char('\n')).size(), 4);
    EXPECT_EQ(Kzm_21_Strings::kProfilingLocationAllUsers() + QLatin1Char('\r') +
                  Kzm_21_Strings::kProfilingLocationThisUser(),
              QStringLiteral("All users\rThis user only"));
}

TEST_F(TextCatalogue, PluginTextsByNumber)
{
    std::set<int> numbers;
    for (const texts::CatalogueEntry& e : texts::catalogue()) {
        // Number 0 marks an entry that is no plug-in text, so 0 can never serve as a plug-in
        // number.
        if (e.pluginNumber) {
            EXPECT_TRUE(numbers.insert(e.pluginNumber).second) << e.pluginNumber;
        }
    }
    // Two runs, 6 to 15 and 19 to 48, make 40 numbers. Comparing whole sets finds a missing number
    // as well as an extra one.
    std::set<int> expected;
    for (int n = 6; n <= 15; ++n)
        expected.insert(n);
    for (int n = 19; n <= 48; ++n)
        expected.insert(n);
    EXPECT_EQ(numbers, expected);

    // Samples from both runs. Some expect a literal and some the accessor's result, which ties the
    // number to the right entry.
    const struct {
        int number;
        QString text;
    } served[] = {
        {8, texts::STRs::IDS_ICM_ErrAssociateProfile()},
        {19, QStringLiteral("Gamma #1")},
        {20, QStringLiteral("Untitled.tgt")},
        {27, QStringLiteral("The %s is %u days past calibration.")},
        {38, texts::Vosk3_10_Strings::IDS_ErrProfileOpen()},
        {48, QStringLiteral("A ZentyrB sensor is required to use this application")},
    };
    for (const auto& row : served) {
        SCOPED_TRACE(row.number);
        EXPECT_EQ(texts::pluginText(row.number), row.text);
    }
    // Covers the values just outside each run (5, 16, 18, 49), zero and a negative number. All
    // must give an empty optional.
    for (int unknown : {-1, 0, 1, 5, 16, 18, 49}) {
        SCOPED_TRACE(unknown);
        EXPECT_FALSE(texts::pluginText(unknown).has_value());
    }
}

// Shared libraries link no catalogue: they ask the one the program installed, by key.
TEST(InstalledCatalogue, SharedCodeGetsTheProgramsTextsByKey)
{
    // Starts from no installed catalogue, whatever ran before; a lookup then answers with the key
    // itself.
    texts::installCatalogue(nullptr);
    EXPECT_EQ(texts::catalogueText(u"DialogStrings.IDS_OK"), "DialogStrings.IDS_OK");
    // From here the lookup goes through textForKey, so the same key now gives the program's text.
    texts::installCatalogue(&texts::textForKey);
    EXPECT_EQ(texts::catalogueText(u"DialogStrings.IDS_OK"), texts::DialogStrings::IDS_OK());
    EXPECT_EQ(texts::catalogueText(u"ZentyrStrings.IDS_HelpHome"), "Home");
    // Even with a catalogue installed, an unknown key comes back as itself, which keeps a missing
    // text visible.
    EXPECT_EQ(texts::catalogueText(u"NoSuchModule.kNothing"), "NoSuchModule.kNothing");
    // The installed function outlives the test, so it is taken out again for the tests that
    // follow.
    texts::installCatalogue(nullptr);
}

}  // namespace
