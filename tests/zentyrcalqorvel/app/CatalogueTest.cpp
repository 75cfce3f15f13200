/*
 * Pins the texts this program shows, so that a changed word, a lost entry or a stray character
 * fails a test. Selected texts are compared byte for byte, while a walk over the whole catalogue
 * checks the form and number of the entries in two of its modules. Each text function takes a
 * language, and the empty string stands for the default. Anyone who edits a listed text or adds an
 * entry to those two modules has to update the expectations here as well.
 */
#include "common/texts/Catalogue.h"
#include "common/texts/CONSTs.h"
#include "common/texts/Qorvel_Strings1.h"
#include "common/texts/Qorvel_StringsCHANGED.h"
#include "common/texts/wndMain.h"
#include "common/ui/DialogService.h"

#include <QSet>

#include <gtest/gtest.h>

namespace zentyr::texts {
namespace {

TEST(QorvelCatalogue, DefaultsByteForByte)
{
    struct Case {
        // A default argument is not part of a function pointer's type, so calls through `text`
        // must pass the language, though the same functions can be called directly without one.
        QString (*text)(const QString&);
        const char* expected;
    };
    const Case cases[] = {
        {&Qorvel_Strings1::kSetBrightnessTo, "Set brightness to"},
        {&Qorvel_Strings1::kFilePageSetup, "Page Setup..."},
        {&Qorvel_Strings1::kIRE, "Brightness:"},
        {&Qorvel_Strings1::IDS_OutputLuminance, "Output Brightness"},
        {&Qorvel_Strings1::kPlaceSensorTitle, "Qorvelscope"},
        {&Qorvel_Strings1::kOSDSettings, "OSD settings"},
        {&Qorvel_Strings1::kSelectGammaPreset, "Select a Gamma preset in the display's \"On Screen Display\"."},
        {&Qorvel_Strings1::kEnterGammaPresetLabel,
         "Enter the name or value of that Gamma preset here and click \"Measure\"."},
        {&Qorvel_Strings1::kGammaMeasurementsCompleted,
         "Measurement completed. If you want to measure for another Gamma value, click \"New Measurement\", "
         "otherwise click \"Next\"."},
        {&Qorvel_Strings1::IDS_PercentNTSC, "{P}% of NTSC"},
        {&Qorvel_Strings1::kMeasurementsScreenUniformity,
         "Review the results for the Screen Uniformity at Brightness Level {IRE}"},
        {&Qorvel_Strings1::IDS_InputRGB, "Input RGB"},
        {&Qorvel_Strings1::kWhitePointAtDifferentOSDSettings, "White Point At Different OSD Settings"},
        {&Qorvel_Strings1::MenuItem_About, "About"},
        {&Qorvel_Strings1::kXMLGamutElementName, "gamut"},
        {&Qorvel_StringsCHANGED::kQorvel_Title, "Display Analysis"},
        {&Qorvel_StringsCHANGED::kAdvancedAnalysis, "Display Analysis"},
        {&CONSTs::IDS_PrefsFileName, "Preferences.xml"},
        {&wndMain::IDS_Backlight, "Backlight:"},
        {&wndMain::IDS_BacklightListX, "Wide LED\nStandard LED\nGeneral\nGB LED"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.text(QString()).toUtf8(), QByteArray(c.expected));
        // English is the default: an empty language and "en" must give the same text.
        EXPECT_EQ(c.text(QString()), c.text(QStringLiteral("en")));
    }
}

// The shared open-file chooser names its buttons by catalogue key ("View Report" uses its
// defaults): this program's catalogue holds both, or the buttons would show the bare keys.
TEST(QorvelCatalogue, HoldsTheOpenFileChoosersCaptions)
{
    const ui::OpenFileRequest open;
    EXPECT_EQ(textForKey(QString::fromLatin1(open.actionCaption)), QStringLiteral("Continue"));
    EXPECT_EQ(textForKey(QString::fromLatin1(open.cancelCaption)), QStringLiteral("Cancel"));
}

TEST(QorvelCatalogue, TwoModulesOf142And4OneLinePlainTexts)
{
    int strings1 = 0, changed = 0;
    for (const CatalogueEntry& entry : catalogue()) {
        const QString key = QString::fromLatin1(entry.key);
        // The dot belongs to the prefix, so a module whose name merely starts with the same
        // letters is not counted.
        const bool mine = key.startsWith(QLatin1String("Qorvel_Strings1."));
        const bool theirs = key.startsWith(QLatin1String("Qorvel_StringsCHANGED."));
        strings1 += mine;
        changed += theirs;
        // Entries of other modules are left out of the checks below, which they need not meet: the
        // backlight list in wndMain, for one, holds line breaks.
        if (!mine && !theirs)
            continue;
        const QString text = entry.text(QString());
        EXPECT_FALSE(text.isEmpty()) << entry.key;
        EXPECT_EQ(text, text.trimmed()) << entry.key;
        EXPECT_FALSE(text.contains(QLatin1Char('\n'))) << entry.key;
        // Plain ASCII only, so typographic quotes or a one-character ellipsis fail. "Page
        // Setup..." passes because it ends in three separate dots.
        for (QChar c : text)
            EXPECT_LT(c.unicode(), 128) << entry.key;
    }
    // Exact counts, so an entry lost from the catalogue is noticed as well as one added.
    EXPECT_EQ(strings1, 142);
    EXPECT_EQ(changed, 4);
}

TEST(QorvelCatalogue, SevenSectionNamesHoldNoCommaAndDiffer)
{
    const QStringList sections = {Qorvel_Strings1::kGamut(),
                                  Qorvel_Strings1::kToneResponse(),
                                  Qorvel_Strings1::kWhiteLuminanceAndContrast(),
                                  Qorvel_Strings1::kOSDSettings(),
                                  Qorvel_Strings1::kScreenUniformity(),
                                  Qorvel_Strings1::kCalibrationAccuracy(),
                                  Qorvel_Strings1::kMonitorRating()};
    for (const QString& name : sections)
        EXPECT_FALSE(name.contains(QLatin1Char(','))) << name.toStdString();
    // A set keeps equal names once, so two sections with the same name would leave 6.
    EXPECT_EQ(QSet<QString>(sections.begin(), sections.end()).size(), 7);
}

}  // namespace
}  // namespace zentyr::texts
