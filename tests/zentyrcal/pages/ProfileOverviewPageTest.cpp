// The profile overview page in the real main window: its layout after creation, the entry by
// language, program mode and display count, the Next button's caption and the quit, the
// handlers of the reference-space set, the boxes and the menus, the actions, and profiles
// whose primaries cannot be read.
#include "tests/zentyrcal/pages/ProfileOverviewFixture.h"

#include "common/colour/GamutCoverage.h"
#include "common/ui/builder/Canvas.h"
#include "zentyrcal/pages/WizardPageKit.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QScreen>

#include <gtest/gtest.h>

namespace zentyr::pages::test {
namespace {

// Gives the place a control was declared with, whereas pagePlace gives where it is now. An unknown
// name yields a null rectangle, which fails the caller's comparison.
QRect declared(const CAL_ProfileOverview& page, QStringView name)
{
    for (const auto& entry : page.controls().entries())
        if (entry.name == name)
            return entry.place;
    return {};
}

// The labels are not buttons and have no click(), so a press is sent straight to the widget.
// sendEvent returns after the handler has run, so the result can be checked at once; no release
// follows.
void press(QWidget* label)
{
    QMouseEvent down(QEvent::MouseButtonPress, QPointF(3, 3), label->mapToGlobal(QPointF(3, 3)), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(label, &down);
}

// Counts the chart's drawings by the pictures it replaces.
struct Redraws {
    // The first key is taken at construction, so drawings made before that are not counted.
    explicit Redraws(CAL_ProfileOverview& page) : m_page(page), m_last(page.filledGamutImage().cacheKey()) {}
    bool happened()
    {
        // Asking also resets: the answer covers the time since the previous call, and several
        // drawings in between count as one. A test must therefore ask after every step it wants to
        // tell apart.
        const qint64 now = m_page.filledGamutImage().cacheKey();
        const bool changed = now != m_last;
        m_last = now;
        return changed;
    }
    // The page is held by reference, so an instance must not be used after another reach(), which
    // deletes the window and its pages.
    CAL_ProfileOverview& m_page;
    qint64 m_last;
};

TEST_F(ProfileOverview, LayoutAfterCreationAndOpen)
{
    CAL_ProfileOverview& p = reach();
    EXPECT_EQ(p.controls().entries().size(), 34u);
    // The declared height of 186 and the actual 148 are both checked, because opening the page
    // takes 38 points off the box while its declaration stays as it was.
    EXPECT_EQ(declared(p, u"ColorSpace"), QRect(638, 305, 326, 186));
    EXPECT_EQ(pagePlace(&p, p.ColorSpace()), QRect(638, 305, 326, 148)) << "shortened by the open";
    EXPECT_EQ(pagePlace(&p, p.ChooseProfiles()), QRect(638, 182, 326, 110));
    EXPECT_EQ(fillOf(p.ChooseProfiles()), 0x2F2F2Fu);
    EXPECT_EQ(fillOf(p.ColorSpace()), 0x2F2F2Fu);
    EXPECT_EQ(pagePlace(&p, p.Rectangle1()), QRect(173, 170, 434, 450));
    EXPECT_EQ(fillOf(p.Rectangle1()), 0x000000u);
    EXPECT_EQ(pagePlace(&p, p.GamutIcon()), QRect(186, 210, 404, 400));
    EXPECT_EQ(p.GamutIcon()->parentWidget(), p.Rectangle1());
    EXPECT_FALSE(p.GamutIcon()->isEnabled());
    EXPECT_EQ(p.GamutIcon()->focusPolicy(), Qt::NoFocus);

    // The first label shares its triangle's colour, but the second is 0x2B94E6 while its triangle
    // is drawn in 0x0000FF, so the two cannot be derived from one constant.
    struct Percent {
        QLabel* label;
        int left;
        uint32_t colour;
    } percents[] = {{p.PercentAdobeRGBText1(), 186, 0xFF0000}, {p.PercentAdobeRGBText2(), 390, 0x2B94E6}};
    for (const Percent& percent : percents) {
        EXPECT_EQ(pagePlace(&p, percent.label).topLeft(), QPoint(percent.left, 179));
        EXPECT_EQ(textColourOf(percent.label), percent.colour);
        EXPECT_TRUE(percent.label->alignment() & Qt::AlignHCenter);
        EXPECT_EQ(percent.label->parentWidget(), p.Rectangle1());
    }
    EXPECT_EQ(p.PercentAdobeRGBText2()->text(), "NN% of AdobeRGB") << "box 2 off: its text is kept";

    const uint32_t colours[] = {0x05FF00, 0xFF8040, 0xAA55FF, 0x2B94E6, 0xFF2F92, 0xDEE000, 0xDEE000, 0xDEE000};
    // Eight members exist but the first four are shown. The hidden ones are still created,
    // coloured and part of the set.
    for (int index = 0; index < 8; ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(textColourOf(p.spaceLabel(index)), colours[index]);
        EXPECT_EQ(p.GamutRadio(index)->parentWidget(), p.ColorSpace());
        EXPECT_EQ(visibleFlag(p.GamutRadio(index)), index < 4);
        EXPECT_EQ(visibleFlag(p.spaceLabel(index)), index < 4);
        EXPECT_EQ(p.GamutRadio(index)->isChecked(), index == 0);
    }
    EXPECT_TRUE(p.ProfileCheckBox1()->isChecked());
    EXPECT_FALSE(p.ProfileCheckBox2()->isChecked());

    // No profile is installed in this test, so the menus hold no rows even though the page has
    // been entered.
    for (ui::builder::BevelButton* button : {p.CurrentDisplayProfilesCombo(), p.SecondDisplayProfilesCombo()}) {
        EXPECT_EQ(button->font().pixelSize(), 13);
        EXPECT_EQ(button->palette().color(QPalette::ButtonText), QColor(Qt::black));
        EXPECT_EQ(button->RowCount(), 0) << "filled when the page is entered";
        EXPECT_EQ(button->parentWidget(), p.ChooseProfiles());
    }

    // Member 5 is one of the hidden ones; switching it on must still switch off member 0, so
    // hidden members share the exclusivity.
    p.GamutRadio(5)->setChecked(true);
    EXPECT_FALSE(p.GamutRadio(0)->isChecked()) << "one exclusive set";
    int on = 0;
    for (int index = 0; index < 8; ++index)
        on += p.GamutRadio(index)->isChecked() ? 1 : 0;
    EXPECT_EQ(on, 1);
}

TEST_F(ProfileOverview, ALongTitleGrowsUpwardsAtTheFirstPaintOnly)
{
    CAL_ProfileOverview& p = reach();
    // The first paint comes through the event loop, and the growth is tied to that paint, so
    // pending events are handled before the flag is read.
    QApplication::processEvents();
    ASSERT_TRUE(p.fExpansionDone) << "the page was painted";
    EXPECT_EQ(pagePlace(&p, p.ChooseProfileTitle()), QRect(649, 187, 302, 20)) << "the English title fits";

    // A translation that needs two lines, before the first paint of the page's life.
    p.fExpansionDone = false;
    // With the flag cleared the next paint measures the title again, as it would in a fresh page.
    p.ChooseProfileTitle()->setText("Choisissez les profils que vous souhaitez afficher sur le graphique ci-dessous :");
    // repaint() paints before it returns, unlike update(), so the geometry can be read on the next
    // line.
    p.repaint();
    const QRect grown = pagePlace(&p, p.ChooseProfileTitle());
    EXPECT_GT(grown.height(), 20);
    // QRect::bottom() is top + height - 1, here 187 + 20 - 1 = 206. The added height must go
    // upwards, so the top moves and this value does not.
    EXPECT_EQ(grown.bottom(), 187 + 20 - 1) << "its bottom edge stays";
    EXPECT_TRUE(p.fExpansionDone);
    p.repaint();
    EXPECT_EQ(pagePlace(&p, p.ChooseProfileTitle()), grown) << "later paints change nothing";
}

TEST_F(ProfileOverview, HoverHelpUnderTheSixNames)
{
    CAL_ProfileOverview& p = reach();
    // Entering the page may already have asked for help, so the record is emptied to hold the
    // hovers below alone.
    helpAsked.clear();
    QWidget* hovered[] = {p.ColorSpace(),
                          p.ChooseProfiles(),
                          p.Rectangle1(),
                          p.ActionButtonCalibrateAnother(),
                          p.ActionButtonPrint(),
                          p.ActionButtonViewInfo(),
                          p.ActionButtonAdvancedAnalysis()};
    // Enter events are sent directly, so neither the real cursor nor a control's visibility
    // matters.
    for (QWidget* control : hovered) {
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QApplication::sendEvent(control, &enter);
    }
    // Seven controls are hovered but six names are expected: ActionButtonAdvancedAnalysis asks for
    // nothing.
    EXPECT_EQ(helpAsked,
              QStringList({"23:ColorSpace", "23:ChooseProfiles", "23:Rectangle1", "23:ActionButtonCalibrateAnother",
                           "23:ActionButtonPrint", "23:ActionButtonViewInfo"}));
    const QString pages = qEnvironmentVariable("ZENTYR_BIN_DIR") + "/Support/Help Files/ENU/";
    EXPECT_TRUE(QFile::exists(pages + "INF_ProfileOverview.htm"));
    // mid(3) drops the "23:" page prefix, so "23:ColorSpace" is looked up as ColorSpace.htm.
    // Renaming a control therefore means renaming its help page too.
    for (const QString& name : helpAsked)
        EXPECT_TRUE(QFile::exists(pages + "Interactive/INF_ProfileOverview/" + name.mid(3) + ".htm"))
            << name.toStdString();
}

TEST_F(ProfileOverview, EntryByLanguageModeAndDisplays)
{
    struct Case {
        const char* name;
        const char* language;
        int mode;
        int displays;
        int calibrateWidth, infoWidth;
        bool calibrateShown, comparisonShown;
    };
    // Two rules are separated here. Another calibration is offered with two displays in modes 1
    // and 2; the comparison controls need mode 2, whatever the display count. So two displays in
    // mode 1 show the first without the second.
    const Case cases[] = {
        {"ENU changes no width", "ENU", 2, 2, 191, 122, true, true},
        {"FRA widens all three", "FRA", 2, 2, 260, 191, true, true},
        {"lower-case codes count", "deu", 2, 2, 260, 191, true, true},
        {"JPN only calibrate another", "JPN", 2, 2, 260, 122, true, true},
        {"an unlisted code only the other two", "KOR", 2, 2, 191, 191, true, true},
        {"one display, mode 2", "ENU", 2, 1, 191, 122, false, true},
        {"one display, mode 1", "ENU", 1, 1, 191, 122, false, false},
        {"one display, mode 0", "ENU", 0, 1, 191, 122, false, false},
        {"two displays, mode 1", "ENU", 1, 2, 191, 122, true, false},
        {"two displays, mode 0", "ENU", 0, 2, 191, 122, false, false},
    };
    // Language, display count and mode are set before reach(), which builds a new window for each
    // row. That matters because controls hidden by one entry are not all shown again by the next.
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        app.language = row.language;
        app.displays = row.displays;
        CAL_ProfileOverview& p = reach(row.mode);
        // The three widths follow two separate language lists: JPN widens this button from 191 to
        // 260 and leaves the others at 122, while KOR does the reverse and widens the others to
        // 191.
        EXPECT_EQ(p.ActionButtonCalibrateAnother()->width(), row.calibrateWidth);
        EXPECT_EQ(p.ActionButtonPrint()->width(), row.infoWidth);
        EXPECT_EQ(p.ActionButtonViewInfo()->width(), row.infoWidth);
        EXPECT_EQ(p.ActionButtonAdvancedAnalysis()->width(), 191);
        EXPECT_EQ(visibleFlag(p.ActionButtonCalibrateAnother()), row.calibrateShown);
        EXPECT_FALSE(visibleFlag(p.ActionButtonAdvancedAnalysis()));
        for (QWidget* control : std::initializer_list<QWidget*>{p.SecondDisplayProfilesCombo(), p.ProfileCheckBox2(),
                                                                p.ActionButtonPrint(), p.ActionButtonViewInfo()})
            EXPECT_EQ(visibleFlag(control), row.comparisonShown) << control->objectName().toStdString();
        EXPECT_TRUE(visibleFlag(p.ProfileCheckBox1()));
        EXPECT_EQ(p.CompareYourDisplay()->text(),
                  row.comparisonShown ? "Compare your display to other displays or standards"
                                      : "View your current display's gamut");
        EXPECT_EQ(nextCaption(), "Quit");
    }
}

TEST_F(ProfileOverview, AModeSwitchAfterAnEntryKeepsTheHiddenButtonsHiddenButShowsBoxTwo)
{
    // Mode 1 hides the second menu, box 2, Print and View Info, and sets the shorter caption.
    CAL_ProfileOverview& p = reach(1);
    // The mode changes under the same window, so page 23 is entered a second time with the state
    // of its first entry.
    app.flavor = 2;
    window->BackButton()->click();
    enterAgain();
    // An entry in mode 2 does not undo the hiding of an earlier one. Box 2 alone is made visible
    // again, and the caption also stays as the first entry left it.
    EXPECT_FALSE(visibleFlag(p.SecondDisplayProfilesCombo()));
    EXPECT_FALSE(visibleFlag(p.ActionButtonPrint()));
    EXPECT_FALSE(visibleFlag(p.ActionButtonViewInfo()));
    EXPECT_TRUE(visibleFlag(p.ProfileCheckBox2()));
    EXPECT_EQ(p.CompareYourDisplay()->text(), "View your current display's gamut");
}

TEST_F(ProfileOverview, NextReadsQuitWhileShownAndEndsTheProgram)
{
    reach();
    EXPECT_EQ(nextCaption(), "Quit");
    // The caption belongs to the window and not to the page, so it has to be put back on every way
    // out: Back, a jump and the quit are tried in turn.
    window->BackButton()->click();
    EXPECT_EQ(shown(), kBefore);
    EXPECT_EQ(nextCaption(), "Next") << "after Back";

    enterAgain();
    EXPECT_EQ(nextCaption(), "Quit");
    page().WP_Go(47);
    EXPECT_EQ(shown(), 47);
    EXPECT_EQ(nextCaption(), "Next") << "after a jump";

    wizardPage(47).WP_Go(23);
    EXPECT_EQ(nextCaption(), "Quit");
    // The count is checked before the click, so a quit caused by the earlier moves cannot pass for
    // this one.
    EXPECT_EQ(app.quits, 0);
    window->NextButton()->click();
    EXPECT_EQ(app.quits, 1) << "no page after 23: DoQuit";
    EXPECT_EQ(nextCaption(), "Next");
}

TEST_F(ProfileOverview, EntryReadsTheSelectedProfileAndKeepsTheBoxesAndTheSpace)
{
    install("Other.icc", kWideDisplay);
    install("Studio.icc", kSrgbDisplay);
    overview.currentName = "Studio";
    CAL_ProfileOverview& p = reach();
    EXPECT_EQ(p.CurrentDisplayProfilesCombo()->popupMode(), QToolButton::InstantPopup) << "a click opens the menu";
    EXPECT_EQ(p.CurrentDisplayProfilesCombo()->text(), "Studio");
    // Rows count from 0 in the order of the path list: Other is row 0 and Studio row 1. A value of
    // -1 means that no row is selected.
    EXPECT_EQ(p.CurrentDisplayProfilesCombo()->MenuValue(), 1);
    EXPECT_EQ(p.SecondDisplayProfilesCombo()->MenuValue(), -1);
    EXPECT_EQ(p.SecondDisplayProfilesCombo()->text(), "") << "no selected row: the caption stays";
    EXPECT_TRUE(p.set1Read());
    // The fixture stores a chromaticity as (x, y, 1 - x - y), so X equals the x of sRGB's red,
    // 0.64. The white's Y of 1 is the fixture's default.
    EXPECT_DOUBLE_EQ(p.mRedPoint.X, 0.64);
    EXPECT_DOUBLE_EQ(p.mWhitePoint.Y, 1.0);
    EXPECT_FALSE(p.set2Read());
    EXPECT_EQ(p.m1stDisplayProfile, QStringList({folder + "/Other.icc", folder + "/Studio.icc"}));
    // Both menus list the same files; the profile chosen in the first is not left out of the
    // second.
    EXPECT_EQ(p.m2ndDisplayProfile, p.m1stDisplayProfile);

    // Box 2 on through the second menu, NTSC chosen: both kept to the next entry. The refilled
    // second menu selects no row, so set 2 keeps what it held and is drawn again.
    p.SecondDisplayProfilesCombo()->chooseRow(0);
    p.GamutRadio(1)->setChecked(true);
    window->BackButton()->click();
    enterAgain();
    EXPECT_TRUE(p.ProfileCheckBox2()->isChecked());
    EXPECT_TRUE(p.GamutRadio(1)->isChecked());
    // The selected row and the caption part company here: refilling resets the row to -1 while the
    // text still names the profile whose primaries are held. Code that needs to know what is drawn
    // cannot go by the row.
    EXPECT_EQ(p.SecondDisplayProfilesCombo()->MenuValue(), -1);
    EXPECT_EQ(p.SecondDisplayProfilesCombo()->text(), "Other");
    EXPECT_DOUBLE_EQ(p.mRedPoint2.X, 0.708);
    EXPECT_TRUE(visibleFlag(p.PercentAdobeRGBText2()));
    EXPECT_EQ(p.PercentAdobeRGBText2()->text(),
              QString("%1% of NTSC")
                  .arg(colour::PercentOfColorspace_xy(colour::kNTSC, kWideDisplay.red, kWideDisplay.green,
                                                      kWideDisplay.blue)));
}

TEST_F(ProfileOverview, SpaceLabelsSelectTheirMemberAndOnlyAChangeRedraws)
{
    install("Studio.icc", kSrgbDisplay);
    overview.currentName = "Studio";
    CAL_ProfileOverview& p = reach();
    Redraws redraws(p);
    // The label switches on its radio button; that one is on already, so no change is signalled
    // and nothing is drawn.
    press(p.sRGBLabel());
    EXPECT_FALSE(redraws.happened()) << "the selected space's label changes nothing";
    EXPECT_TRUE(p.GamutRadio(0)->isChecked());
    press(p.AdobeRGBLabel());
    EXPECT_TRUE(p.GamutRadio(2)->isChecked());
    EXPECT_TRUE(redraws.happened());
    EXPECT_EQ(p.PercentAdobeRGBText1()->text(),
              QString("%1% of AdobeRGB")
                  .arg(colour::PercentOfColorspace_xy(colour::kAdobeRGB, kSrgbDisplay.red, kSrgbDisplay.green,
                                                      kSrgbDisplay.blue)));
}

TEST_F(ProfileOverview, MenusAndBoxes)
{
    install("A.icc", kSmallDisplay);
    install("B.icc", kWideDisplay);
    // The name matches neither file, so no row is selected and no primaries are read. Box 1 is
    // ticked all the same, which shows that a tick alone does not bring up the label.
    overview.currentName = "nothing installed";
    CAL_ProfileOverview& p = reach();
    EXPECT_EQ(p.CurrentDisplayProfilesCombo()->MenuValue(), -1);
    EXPECT_FALSE(p.set1Read());
    EXPECT_FALSE(visibleFlag(p.PercentAdobeRGBText1())) << "a set never read shows nothing";

    // The box is cleared before the counter is made, so that this drawing is not taken for the one
    // the menu causes.
    p.ProfileCheckBox1()->setChecked(false);
    Redraws redraws(p);
    // Choosing a row does four things: it sets the caption, reads the primaries, ticks the box and
    // redraws.
    p.CurrentDisplayProfilesCombo()->chooseRow(0);
    EXPECT_EQ(p.CurrentDisplayProfilesCombo()->text(), "A");
    EXPECT_TRUE(p.ProfileCheckBox1()->isChecked());
    EXPECT_TRUE(redraws.happened());
    EXPECT_TRUE(triangleDrawn(kSmallDisplay, 0xFF0000));
    EXPECT_TRUE(visibleFlag(p.PercentAdobeRGBText1()));

    // Blanking the field shows whether the file is read again, since an unchanged value would look
    // the same either way.
    p.mRedPoint = {};
    p.CurrentDisplayProfilesCombo()->chooseRow(0);
    EXPECT_DOUBLE_EQ(p.mRedPoint.X, 0.55) << "the same row reads again";
    // The box was ticked already and could not signal a change, so this drawing comes from the
    // menu's own handling.
    EXPECT_TRUE(redraws.happened());

    p.ProfileCheckBox1()->setChecked(false);
    EXPECT_TRUE(redraws.happened()) << "a visible box redraws";
    EXPECT_FALSE(triangleDrawn(kSmallDisplay, 0xFF0000));
    EXPECT_FALSE(visibleFlag(p.PercentAdobeRGBText1()));

    // The box still toggles while hidden, but its handler draws nothing. The tick is therefore on
    // again with the old picture in place until the next drawing.
    p.ProfileCheckBox1()->hide();
    p.ProfileCheckBox1()->setChecked(true);
    EXPECT_FALSE(redraws.happened()) << "a hidden box's change draws nothing";
    p.ProfileCheckBox1()->show();

    // The second menu: ticks box 2 and draws in blue; "No Other Profile" draws none.
    p.SecondDisplayProfilesCombo()->chooseRow(1);
    EXPECT_EQ(p.SecondDisplayProfilesCombo()->text(), "B");
    EXPECT_TRUE(p.ProfileCheckBox2()->isChecked());
    EXPECT_TRUE(triangleDrawn(kWideDisplay, 0x0000FF));
    EXPECT_EQ(p.PercentAdobeRGBText2()->text(), "100% of sRGB");
    // Box 2 stays ticked and its primaries stay read; the caption alone keeps the second triangle
    // out. Changing or translating this text would change what is drawn.
    p.SecondDisplayProfilesCombo()->setText("No Other Profile");
    p.FillGamut();
    EXPECT_FALSE(triangleDrawn(kWideDisplay, 0x0000FF));
    EXPECT_FALSE(visibleFlag(p.PercentAdobeRGBText2()));
    EXPECT_EQ(p.PercentAdobeRGBText2()->text(), "100% of sRGB") << "its text is kept";
}

TEST_F(ProfileOverview, ProfilesWhosePrimariesCannotBeReadDrawNothing)
{
    install("Good.icc", kWideDisplay);
    // The two files fail in different ways: this one is cut off and is not valid XML, the next is
    // well formed but has no W. Both still get a row in the menus.
    install("Broken.icc", qv02Text("<Uncorrected><R>0.6;0.3;0.1</R><G>"));
    install("NoWhite.icc",
            qv02Text("<Uncorrected><R>0.6;0.3;0.1</R><G>0.3;0.6;0.1</G><B>0.15;0.06;0.79</B>"
                     "</Uncorrected>"));
    overview.currentName = "Broken";
    CAL_ProfileOverview& p = reach();
    EXPECT_FALSE(p.set1Read());
    EXPECT_FALSE(visibleFlag(p.PercentAdobeRGBText1()));
    EXPECT_FALSE(anyPixel(0xFF0000)) << "malformed XML at entry: the reference triangle only";
    EXPECT_TRUE(anyPixel(0x05FF00));

    // The rows are found by name, so the test does not depend on the order of the files.
    const QStringList rows = {p.CurrentDisplayProfilesCombo()->List(0), p.CurrentDisplayProfilesCombo()->List(1),
                              p.CurrentDisplayProfilesCombo()->List(2)};
    p.CurrentDisplayProfilesCombo()->chooseRow(int(rows.indexOf("Good")));
    EXPECT_TRUE(triangleDrawn(kWideDisplay, 0xFF0000));
    EXPECT_TRUE(visibleFlag(p.PercentAdobeRGBText1()));
    // A failed read leaves its outputs as they were, so the good profile's primaries could still
    // be in the fields. set1Read must fall back to false, or they would be drawn under the name
    // NoWhite.
    p.CurrentDisplayProfilesCombo()->chooseRow(int(rows.indexOf("NoWhite")));
    EXPECT_FALSE(p.set1Read());
    EXPECT_FALSE(anyPixel(0xFF0000)) << "not drawn with the good profile's primaries";
    EXPECT_FALSE(visibleFlag(p.PercentAdobeRGBText1()));
}

TEST_F(ProfileOverview, NoTaggedProfileLeavesMenusEmptyAndCaptionsAsTheyWere)
{
    // A profile without the QV02 tag is not listed at all, unlike one whose tag is there but
    // unreadable.
    install("Plain.icc");
    CAL_ProfileOverview& p = reach();
    // A text is set by hand and the page entered again, to show that an entry which finds no
    // profile leaves the caption alone.
    p.CurrentDisplayProfilesCombo()->setText("Earlier");
    window->BackButton()->click();
    enterAgain();
    EXPECT_EQ(p.CurrentDisplayProfilesCombo()->RowCount(), 0);
    EXPECT_EQ(p.SecondDisplayProfilesCombo()->RowCount(), 0);
    EXPECT_TRUE(p.m1stDisplayProfile.isEmpty());
    EXPECT_EQ(p.CurrentDisplayProfilesCombo()->text(), "Earlier");
    // Without any profile the chart is still drawn, with the reference triangle by itself.
    EXPECT_FALSE(anyPixel(0xFF0000));
    EXPECT_TRUE(anyPixel(0x05FF00));
}

TEST_F(ProfileOverview, CalibrateAnotherLeavesNothingToReturnTo)
{
    // The display count is read at entry and the button is hidden with a single display, so it is
    // set before reach().
    app.displays = 2;
    CAL_ProfileOverview& p = reach();
    ASSERT_TRUE(visibleFlag(p.ActionButtonCalibrateAnother()));
    p.ActionButtonCalibrateAnother()->click();
    EXPECT_EQ(shown(), 47);
    EXPECT_EQ(nextCaption(), "Next");
    // The count so far is kept and compared as a difference, so beeps from earlier steps do not
    // matter.
    const int beeps = app.beeps;
    window->BackButton()->click();
    // The jump to 47 drops the way back, so Back beeps once and stays where it is.
    EXPECT_EQ(shown(), 47) << "Back finds nothing to return to";
    EXPECT_EQ(app.beeps, beeps + 1);
}

TEST_F(ProfileOverview, PrintAnalysisAndOneInformationWindow)
{
    CAL_ProfileOverview& p = reach();
    p.ActionButtonPrint()->click();
    // The double notes the current page number at the moment of the call, so leaving page 23
    // before printing would show here.
    EXPECT_EQ(overview.printedOn, QList<int>({23})) << "printed with this page current";
    // What the print takes of the current page: the chart as drawn.
    const auto* printable = dynamic_cast<const app::GamutChartPage*>(sheet().CurrentPage());
    // The print reaches the chart through this interface on the current page, so the page class
    // must go on implementing it.
    ASSERT_NE(printable, nullptr);
    // Images in different formats compare unequal even when their pixels agree, and the trip
    // through a pixmap may change the format, so both are converted first.
    EXPECT_EQ(printable->FilledGamut().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
              chart().convertToFormat(QImage::Format_ARGB32_Premultiplied));
    // The button is not shown in any of the entries checked above, so its action is called
    // directly.
    p.ActionButtonAdvancedAnalysis_Action();
    EXPECT_EQ(overview.analyses, 1);

    p.ActionButtonViewInfo()->click();
    // A QPointer turns null when its widget is deleted, so it can be tested safely whatever
    // becomes of the window.
    QPointer<QWidget> first = app.g.gInfo;
    ASSERT_TRUE(first);
    // The window is moved away from its place, so that the position checks below show whether the
    // second click placed it again.
    first->move(0, 0);
    p.ActionButtonViewInfo()->click();
    EXPECT_EQ(informationWindows, 1);
    EXPECT_EQ(app.g.gInfo, first);
    EXPECT_TRUE(first->isVisible());
    // Mode 6 on the current (left) display: its upper left, at least 45 points in.
    EXPECT_TRUE(zentyr::test::kLeftRect.contains(first->geometry())) << "placed again on the second click";
    EXPECT_GE(first->x(), 45);
    EXPECT_GE(first->y(), 45);
    first->close();
    // The window deletes itself on closing through a deferred delete. No event loop runs here to
    // carry that out, so it is delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The shared pointer must be empty by now, since the next click uses it to choose between
    // reusing a window and making one.
    EXPECT_FALSE(app.g.gInfo);
    p.ActionButtonViewInfo()->click();
    EXPECT_EQ(informationWindows, 2) << "a new one after the first was closed";
}

}  // namespace
}  // namespace zentyr::pages::test
