/*
 * Shows the gamut chart page and decides what the chart is fed with. Activation adapts the buttons
 * to language and application mode, fills the two profile menus, reads the primaries of the
 * selected rows into the comparison sets and ends with one FillGamut. Later changes to a radio
 * button, check box or menu end in FillGamut too, and the paint handler only copies the finished
 * image. The visibility of the check boxes doubles as a switch: while a box is hidden, its handler
 * does not redraw, so hiding, setting and showing must keep their order.
 */
#include "zentyrcal/pages/CAL_ProfileOverview.h"

#include "common/texts/DialogStrings.h"
#include "common/texts/Vosk3_10_Strings.h"
#include "common/ui/LabelExpansion.h"
#include "common/ui/NetbookControls.h"
#include "common/ui/builder/TableCheck.h"
#include "common/ui/builder/WindowBuilder.h"
#include "zentyrcal/tools/ToolWindow.h"
#include "zentyrcal/wizard/WizardApp.h"
#include "zentyrcal/wizard/WizardSheet.h"
#include "zentyrcal/pages/WizardPageKit.h"

#include <QAbstractButton>
#include <QPainter>

namespace zentyr::pages {
namespace {

using namespace ui::builder;

constexpr uint32_t kChooserFill = 0x2F2F2F;
constexpr uint32_t kChartFill = 0x000000;

constexpr Look kPanelTitle{"OverviewPanelTitle", {"System", 14}, rgb(kCustomTextColor), {}};
constexpr Look kSubtitle{"OverviewSubtitle", {"System", 16}, rgb(kCustomTextColor), {}};
constexpr Look kProfileButton{"OverviewProfileButton", {"System", 13}, rgb(0x000000), {}};

// The edge takes the fill colour, so a panel shows no border of its own.
constexpr ControlSpec panel(const char* name, Place place, uint32_t fill, int tabIndex)
{
    return control(name, "HelpRectangle", place).filled(fill).edged(1, fill, fill).tab(tabIndex);
}
// The index names the reference space, not the position in the table: 0 is sRGB, 1 NTSC, 2
// AdobeRGB, 3 P3, 4 Rec2020, 5 ACES AP1, 6 ACES AP0 and 7 Davinci. The table lists the members in
// another order, so match them by index.
constexpr ControlSpec radio(int index, Place place, int tabIndex)
{
    return control("GamutRadio", kind::RadioButton, place).member(index).in("ColorSpace").tab(tabIndex);
}
constexpr ControlSpec spaceLabel(const char* name, Place place, const char* text, uint32_t colour, int tabIndex)
{
    return control(name, kind::Label, place)
        .in("ColorSpace")
        .withFont({"System", 16})
        .textIn(colour)
        .withText(key(text))
        .seeThrough()
        .tab(tabIndex);
}
constexpr ControlSpec profileButton(const char* name, Place place, int tabIndex)
{
    return control(name, kind::BevelButton, place).in("ChooseProfiles").withLook(kProfileButton).tab(tabIndex);
}
constexpr ControlSpec percentText(const char* name, Place place, uint32_t colour, int tabIndex)
{
    return control(name, kind::Label, place)
        .in("Rectangle1")
        .withFont({"System", 16})
        .textIn(colour)
        .withText(literal("NN% of AdobeRGB"))
        .aligned(Align::Centre)
        .seeThrough()
        .tab(tabIndex);
}

// _CreateControls0, then _CreateControls1 from GamutIcon on; places in page coordinates.
constexpr ControlSpec kControls[] = {
    panel("ColorSpace", {638, 305, 326, 186}, kChooserFill, 20),
    radio(3, {653, 422, 20, 20}, 0),
    spaceLabel("sRGBLabel", {677, 338, 119, 20}, "STRs.IDS_sRGB", 0x05FF00, 2),
    spaceLabel("NTSCLabel", {677, 367, 96, 20}, "STRs.IDS_NTSC", 0xFF8040, 3),
    spaceLabel("AdobeRGBLabel", {677, 395, 98, 20}, "STRs.IDS_AdobeRGB", 0xAA55FF, 4),
    spaceLabel("DCIP3Label", {678, 423, 95, 20}, "STRs.IDS_P3", 0x2B94E6, 5),
    radio(0, {653, 338, 20, 20}, 6).ticked(),
    radio(2, {653, 394, 20, 20}, 7),
    radio(1, {653, 366, 20, 20}, 8),
    spaceLabel("Rec2020Label", {678, 451, 95, 20}, "STRs.IDS_Rec2020", 0xFF2F92, 14),
    spaceLabel("ACESAP1Label", {832, 339, 97, 20}, "STRs.IDS_ACES_AP1", 0xDEE000, 15),
    radio(4, {653, 450, 20, 20}, 10),
    control("CompareToTitle", kind::Label, {650, 310, 302, 20})
        .in("ColorSpace")
        .withLook(kPanelTitle)
        .withText(key("Vosk3_10_Strings.IDS_TEXT_CompareTo"))
        .seeThrough()
        .tab(9),
    radio(5, {807, 338, 20, 20}, 16),
    radio(6, {807, 367, 20, 20}, 17),
    spaceLabel("ACESAP0Label", {832, 367, 97, 20}, "STRs.IDS_ACES_AP0", 0xDEE000, 18),
    radio(7, {807, 395, 20, 20}, 19),
    spaceLabel("DavinciLabel", {832, 395, 97, 20}, "STRs.IDS_Davinci", 0xDEE000, 20),
    panel("ChooseProfiles", {638, 182, 326, 110}, kChooserFill, 19),
    control("ProfileCheckBox2", kind::CheckBox, {652, 254, 18, 20}).in("ChooseProfiles").tab(0),
    control("ProfileCheckBox1", kind::CheckBox, {652, 218, 18, 20}).in("ChooseProfiles").ticked().tab(1),
    control("ChooseProfileTitle", kind::Label, {649, 187, 302, 20})
        .in("ChooseProfiles")
        .withLook(kPanelTitle)
        .withText(key("Vosk3_10_Strings.IDS_TEXT_ChooseDisplaysToGraph"))
        .seeThrough()
        .tab(2),
    profileButton("CurrentDisplayProfilesCombo", {680, 216, 262, 24}, 3),
    profileButton("SecondDisplayProfilesCombo", {680, 252, 262, 24}, 5),
    control("ScreenTitle", kind::Label, {175, 81, 800, 28})
        .withLook(kScreenTitleLook)
        .withText(key("Vosk3_10_Strings.IDS_TEXT_ProfileOverview"))
        .seeThrough()
        .tab(0),
    control("CompareYourDisplay", kind::Label, {183, 135, 792, 24})
        .withLook(kSubtitle)
        .withText(key("Vosk3_10_Strings.IDS_TEXT_CompareYourDisplay"))
        .wrapped()
        .seeThrough()
        .tab(1),
    control("ActionButtonCalibrateAnother", "HelpPushButton", {171, 632, 191, 22})
        .withText(key("Vosk3_10_Strings.IDS_CalibrateAnother"))
        .hidden()
        .tab(8),
    control("ActionButtonAdvancedAnalysis", kind::PushButton, {653, 586, 191, 22})
        .withText(key("Vosk3_10_StringsCHANGED.IDS_AdvancedAnalysis"))
        .tab(7),
    control("ActionButtonPrint", "HelpPushButton", {653, 544, 122, 22})
        .withText(key("Vosk3_10_Strings.IDS_Print"))
        .tab(6),
    panel("Rectangle1", {173, 170, 434, 450}, kChartFill, 18),
    control("GamutIcon", kind::Canvas, {186, 210, 404, 400})
        .in("Rectangle1")
        .disabled()
        .anchoredTo(kTop | kRight)
        .noFocus()
        .seeThrough()
        .tab(0),
    percentText("PercentAdobeRGBText1", {186, 179, 200, 20}, 0xFF0000, 1),
    percentText("PercentAdobeRGBText2", {390, 179, 200, 20}, 0x2B94E6, 2),
    control("ActionButtonViewInfo", "HelpPushButton", {653, 507, 122, 22})
        .withText(key("Vosk3_10_Strings.IDS_ViewInfo"))
        .tab(21),
};

using Page = CAL_ProfileOverview;
// One GamutRadio entry serves all members of the array, while each space label has its own handler
// that passes on a fixed index.
constexpr Binding<Page> kBindings[] = {
    on("GamutRadio", Event::Action, &Page::GamutRadio_Action),
    on("sRGBLabel", Event::MouseDown, &Page::sRGBLabel_MouseDown),
    on("NTSCLabel", Event::MouseDown, &Page::NTSCLabel_MouseDown),
    on("AdobeRGBLabel", Event::MouseDown, &Page::AdobeRGBLabel_MouseDown),
    on("DCIP3Label", Event::MouseDown, &Page::DCIP3Label_MouseDown),
    on("Rec2020Label", Event::MouseDown, &Page::Rec2020Label_MouseDown),
    on("ACESAP1Label", Event::MouseDown, &Page::ACESAP1Label_MouseDown),
    on("ACESAP0Label", Event::MouseDown, &Page::ACESAP0Label_MouseDown),
    on("DavinciLabel", Event::MouseDown, &Page::DavinciLabel_MouseDown),
    on("ProfileCheckBox2", Event::Action, &Page::ProfileCheckBox2_Action),
    on("ProfileCheckBox1", Event::Action, &Page::ProfileCheckBox1_Action),
    on("CurrentDisplayProfilesCombo", Event::Action, &Page::CurrentDisplayProfilesCombo_Action),
    on("SecondDisplayProfilesCombo", Event::Action, &Page::SecondDisplayProfilesCombo_Action),
    on("ActionButtonCalibrateAnother", Event::Action, &Page::ActionButtonCalibrateAnother_Action),
    on("ActionButtonAdvancedAnalysis", Event::Action, &Page::ActionButtonAdvancedAnalysis_Action),
    on("ActionButtonPrint", Event::Action, &Page::ActionButtonPrint_Action),
    on("GamutIcon", Event::Paint, &Page::GamutIcon_Paint),
    on("ActionButtonViewInfo", Event::Action, &Page::ActionButtonViewInfo_Action),
    on(kWindow, Event::Open, &Page::Event_Open),
    on(kWindow, Event::Paint, &Page::Event_Paint),
};

const DeclareWindow kDeclared{declare("CAL_ProfileOverview", nullptr, {kControls}, kBindings)};

// Ordered by GamutRadio index, so entry n must be the label beside member n. Swapping two entries
// would make spaceLabel return the wrong label.
constexpr const char16_t* kSpaceLabels[] = {u"sRGBLabel",    u"NTSCLabel",    u"AdobeRGBLabel", u"DCIP3Label",
                                            u"Rec2020Label", u"ACESAP1Label", u"ACESAP0Label",  u"DavinciLabel"};
// Counts all the labels and radio buttons in the table, including the four spaces that Event_Open
// hides.
constexpr int kSpaceCount = 8;
constexpr int kWideButton = 260;

// Which buttons need more room for translated captions: the calibrate-another button, the pair
// Print and View Info, or both groups.
enum class Widening { None, Both, CalibrateOnly, InfoButtonsOnly };

// Case does not matter, so "deu" and "DEU" both give Both. A code not listed here, even an empty
// one, falls through to InfoButtonsOnly, so a new language gets wider Print and View Info buttons
// by default.
Widening wideningOf(const QString& language)
{
    const QString code = language.toUpper();
    if (code == QLatin1String("ENU"))
        return Widening::None;
    for (const char* european : {"RUS", "FRA", "DEU", "ITA", "ESP"})
        if (code == QLatin1String(european))
            return Widening::Both;
    if (code == QLatin1String("JPN"))
        return Widening::CalibrateOnly;
    return Widening::InfoButtonsOnly;
}

// The height and the top left corner stay, so a control grows to the right only.
void setWidth(QWidget* control, int width) { control->resize(width, control->height()); }

}  // namespace

// The world is kept by reference and is used by later handlers, so it must outlive the page.
CAL_ProfileOverview::CAL_ProfileOverview(const BuildContext& context, ProfileOverviewWorld& world, QWidget* parent)
    : WizardPage(parent), m_world(world)
{
    applyPageFrame(*this);
    buildPage(*this, m_controls, context, {kControls}, kBindings);
    // The caption sits 5 points in from the button's left edge.
    for (BevelButton* button : {CurrentDisplayProfilesCombo(), SecondDisplayProfilesCombo()})
        button->setStyleSheet(QStringLiteral("QToolButton { padding-left: 5px; text-align: left; }"));
}

bool CAL_ProfileOverview::IsEventImplemented(QStringView event)
{
    return eventImplemented({"OnButtonClick", "Open", "Paint"}, event);
}

// Answers null for an index outside 0 to 7, so callers have to check the result.
QLabel* CAL_ProfileOverview::spaceLabel(int index) const
{
    return index >= 0 && index < kSpaceCount ? label(QStringView(kSpaceLabels[index])) : nullptr;
}

void CAL_ProfileOverview::setNextCaption(const QString& caption) const
{
    if (ui::WizardButtons* buttons = mainButtons())
        buttons->NextButton()->setText(caption);
}

// Both callbacks capture this, so the source must not be kept longer than the page.
DisplayProfileSource CAL_ProfileOverview::profileSource() const
{
    return {[this] { return m_world.installedProfiles(); }, [this] { return m_world.currentProfileName(); }};
}

void CAL_ProfileOverview::Event_Open()
{
    ProfileCheckBox1()->setChecked(true);
    ProfileCheckBox2()->setChecked(false);
    // Members 4 to 7 are hidden rather than left out of the table, so their accessors and indices
    // stay valid.
    for (int index = 4; index < kSpaceCount; ++index)
        GamutRadio(index)->hide();
    for (QLabel* wide : {Rec2020Label(), ACESAP0Label(), ACESAP1Label(), DavinciLabel()})
        wide->hide();
    // Closes the panel up below the rows still shown. It starts at 305 and now ends at 453, 10
    // points under the P3 label, which ends at 443; the hidden Rec2020 row would have reached 471.
    ColorSpace()->resize(ColorSpace()->width(), 148);
    mInitializing = false;
}

void CAL_ProfileOverview::Event_Paint(int, QPainter&)
{
    if (fExpansionDone)
        return;
    ui::ExpandStaticText(ChooseProfileTitle(), false);
    // Limits the expansion to the first paint; without the flag each repaint would run it on the
    // label again.
    fExpansionDone = true;
}

void CAL_ProfileOverview::OnSetActive()
{
    // May be null when the page has no sheet. The steps below then act as for English and mode 0,
    // so the page still comes up, without the calibrate-another button and the second profile.
    app::WizardApp* application = sheet() ? &sheet()->app() : nullptr;

    // 1. Widths by language.
    const Widening widening = wideningOf(application ? application->languageCode() : QStringLiteral("ENU"));
    // The widths are set to fixed values, not added to, so repeated activations do not make the
    // buttons grow. Here 191 becomes 260.
    if (widening == Widening::Both || widening == Widening::CalibrateOnly)
        setWidth(ActionButtonCalibrateAnother(), kWideButton);
    if (widening == Widening::Both || widening == Widening::InfoButtonsOnly) {
        // Print and View Info go from 122 to the width of the advanced analysis button, 191 in the
        // table.
        setWidth(ActionButtonPrint(), ActionButtonAdvancedAnalysis()->width());
        setWidth(ActionButtonViewInfo(), ActionButtonAdvancedAnalysis()->width());
    }

    // 2. The boxes hidden, their values kept, both off (hidden, so nothing is drawn).
    ProfileCheckBox1()->hide();
    ProfileCheckBox2()->hide();
    // Both states are taken before either box is switched off. Switching off first would lose the
    // user's choice, which step 7 puts back.
    const bool box1 = ProfileCheckBox1()->isChecked(), box2 = ProfileCheckBox2()->isChecked();
    ProfileCheckBox1()->setChecked(false);
    ProfileCheckBox2()->setChecked(false);

    // 3.
    setNextCaption(texts::DialogStrings::IDS_Quit());

    // 4. The menus, once: the second filling that a newer macOS needed has no meaning here.
    const DisplayProfileSource source = profileSource();
    // The list passed with each button is later indexed by that button's MenuValue in readSet, so
    // row n of the menu and entry n of the list must be the same profile.
    Popups::DisplayProfilePopup_Setup(source, *CurrentDisplayProfilesCombo(), true, m1stDisplayProfile);
    Popups::DisplayProfilePopup_Setup(source, *SecondDisplayProfilesCombo(), false, m2ndDisplayProfile);

    // 5. Captions from the selected rows; a button without one stops the step.
    if (const int first = CurrentDisplayProfilesCombo()->MenuValue(); first >= 0) {
        CurrentDisplayProfilesCombo()->setText(CurrentDisplayProfilesCombo()->List(first));
        if (const int second = SecondDisplayProfilesCombo()->MenuValue(); second >= 0)
            SecondDisplayProfilesCombo()->setText(SecondDisplayProfilesCombo()->List(second));
    }

    // 6.
    ActionButtonCalibrateAnother()->setVisible(application && application->displayCount() > 1 &&
                                               application->AppFlavor() != 0);

    // 7.
    ProfileCheckBox1()->setChecked(box1);
    ProfileCheckBox2()->setChecked(box2);
    // The boxes are shown only after their values are back. In the other order a restored tick
    // could start a redraw before steps 9 and 10 have read the sets.
    ProfileCheckBox1()->show();
    ProfileCheckBox2()->show();

    // 8. The mode, read again.
    if (const int now = application ? application->AppFlavor() : 0; now == 0 || now == 1) {
        // Modes 0 and 1 show a single profile. Hiding the second box here also keeps step 10 from
        // reading the second set. Mode 1 with two displays therefore still offers
        // calibrate-another from step 6, but no second profile.
        SecondDisplayProfilesCombo()->hide();
        ProfileCheckBox2()->hide();
        ActionButtonViewInfo()->hide();
        ActionButtonPrint()->hide();
        CompareYourDisplay()->setText(texts::Vosk3_10_Strings::IDS_TEXT_View_Display_Gamut());
    }
    // Hidden in every mode, but the button must stay in the table because step 1 takes its width.
    ActionButtonAdvancedAnalysis()->hide();

    // 9, 10. The comparison sets of the selected rows; without one a set keeps what it held.
    (void)readSet(m1stDisplayProfile, CurrentDisplayProfilesCombo()->MenuValue(), false);
    // Tests the box's visibility and enabled state, not its tick, so the second set is ready
    // before the user ticks it.
    if (visibleFlag(ProfileCheckBox2()) && ProfileCheckBox2()->isEnabled())
        (void)readSet(m2ndDisplayProfile, SecondDisplayProfilesCombo()->MenuValue(), true);

    // 11.
    FillGamut();
}

// Returns whether a read was tried, not whether it worked; success is kept in m_set1Read or
// m_set2Read.
bool CAL_ProfileOverview::readSet(const QStringList& files, int row, bool second)
{
    // Row -1 means that nothing is selected. With three files, rows 0 to 2 pass and row 3 is
    // refused. A refused row leaves the colours and the read flag from the earlier read as they
    // were.
    if (files.isEmpty() || row < 0 || row >= files.size())
        return false;
    // The code decides the read flag: 0 marks the set as read, and any other value marks it
    // unread, even if an earlier read of the same set had worked.
    const int64_t code = second ? GetRGBW(files[row], mRedPoint2, mGreenPoint2, mBluePoint2, mWhitePoint2)
                                : GetRGBW(files[row], mRedPoint, mGreenPoint, mBluePoint, mWhitePoint);
    (second ? m_set2Read : m_set1Read) = code == 0;
    return true;
}

bool CAL_ProfileOverview::OnKillActive()
{
    // The button is shared with the other pages, so "Quit" has to be taken off when this page is
    // left by whatever route.
    setNextCaption(texts::DialogStrings::IDS_Next());
    return true;
}

void CAL_ProfileOverview::OnButtonClick(bool& cancel, int type)
{
    // Other button types leave the caption at "Quit". The reset comes before the base class
    // handles the click.
    if (type == app::kButtonNext || type == app::kButtonBack)
        setNextCaption(texts::DialogStrings::IDS_Next());
    WizardPage::OnButtonClick(cancel, type);
}

void CAL_ProfileOverview::GamutRadio_Action(int) { FillGamut(); }

// A click on a label works like one on its radio button. A member that is already on is left
// alone, so clicking the label of the current space does not redraw the chart.
bool CAL_ProfileOverview::spaceLabel_MouseDown(int index)
{
    // Turning the member on raises its Action, which redraws.
    if (QRadioButton* member = GamutRadio(index); member && !member->isChecked())
        member->setChecked(true);
    return false;
}

void CAL_ProfileOverview::ProfileCheckBox1_Action()
{
    // OnSetActive changes the tick while the box is hidden; without this test each of those
    // changes could draw the chart.
    if (visibleFlag(ProfileCheckBox1()))
        FillGamut();
}

void CAL_ProfileOverview::ProfileCheckBox2_Action()
{
    if (visibleFlag(ProfileCheckBox2()))
        FillGamut();
}

// Shared by both menus. The set is read before the box is ticked, because ticking may itself
// redraw and must find the new primaries. The result of readSet is not needed: after a failed read
// the set is marked unread, and the redraw takes that into account.
void CAL_ProfileOverview::chooseProfile(BevelButton& button, const QStringList& files, QCheckBox& box, bool second)
{
    const int row = button.MenuValue();
    if (row < 0)
        return;  // a click on a menu without profiles chooses nothing
    button.setText(button.List(row));
    (void)readSet(files, row, second);
    box.setChecked(true);
    // Called directly because ticking a box that is already ticked raises nothing. Without it,
    // picking another profile for a shown set would leave the old triangle on the chart.
    FillGamut();
}

void CAL_ProfileOverview::CurrentDisplayProfilesCombo_Action()
{
    chooseProfile(*CurrentDisplayProfilesCombo(), m1stDisplayProfile, *ProfileCheckBox1(), false);
}

void CAL_ProfileOverview::SecondDisplayProfilesCombo_Action()
{
    chooseProfile(*SecondDisplayProfilesCombo(), m2ndDisplayProfile, *ProfileCheckBox2(), true);
}

void CAL_ProfileOverview::ActionButtonCalibrateAnother_Action()
{
    (void)WP_Go(47);
    // Runs after the jump whatever WP_Go answered, since its result is dropped.
    app::WizardSheet::ClearReturn();
}

void CAL_ProfileOverview::ActionButtonAdvancedAnalysis_Action() { m_world.GoDisplayAnalysis(); }

void CAL_ProfileOverview::ActionButtonPrint_Action() { m_world.PrintInformation(); }

void CAL_ProfileOverview::ActionButtonViewInfo_Action()
{
    if (!sheet())
        return;
    app::WizardApp& application = sheet()->app();
    // The display id is looked up at the click, so the window is opened for the display that is
    // current then, not the one current at activation.
    application.toolWindows().show(tools::ToolWindow::Information, application.currentDisplayId());
}

void CAL_ProfileOverview::GamutIcon_Paint(int, QPainter& g)
{
    const QRect canvas = GamutIcon()->rect();
    // The panel colour is painted first, so the canvas looks like an empty part of the panel until
    // FillGamut has produced an image.
    g.fillRect(canvas, Rectangle1()->fill());
    if (m_filledGamut.isNull())
        return;
    // The image holds m_scaleFactor pixels per point and is drawn back at point size: at factor 2,
    // an image 808 by 800 fills 404 by 400. The 1.0 matters, because 1 / 2 in integers would be 0
    // and nothing would show.
    const double scale = 1.0 / m_scaleFactor;
    g.drawImage(QRectF(0, 0, m_filledGamut.width() * scale, m_filledGamut.height() * scale), m_filledGamut);
}

}  // namespace zentyr::pages
