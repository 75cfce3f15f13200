/*
 * Builds the page from two compile-time tables, one of controls and one of event bindings, and
 * turns the user's ticks into shared wizard state. OnSetActive refills the rows from the sheet's
 * displays, then runs the two Update methods, which the control handlers also call.
 * UpdateMonitorsSelection writes WizardState::matchMonitor and decides whether Next can be
 * pressed; OnKillActive stores the final choice. While Event_Open and OnSetActive set controls,
 * ignoreUpdates silences the handlers, which is why OnSetActive calls the Update methods itself.
 */
#include "zentyrcal/pages/TGT_Unisync.h"

#include "zentyrcal/wizard/WizardApp.h"
#include "zentyrcal/wizard/WizardSheet.h"
#include "zentyrcal/wizard/WizardState.h"
#include "zentyrcal/pages/UnisyncParts.h"
#include "zentyrcal/pages/WizardPageKit.h"

#include "common/store/prefs/XmlPreferences.h"
#include "common/texts/DallowStrings2.h"
#include "common/texts/DialogStrings.h"
#include "common/ui/LabelExpansion.h"
#include "common/ui/OKCancelDialog.h"
#include "common/ui/builder/KindRegistry.h"
#include "common/ui/builder/TableCheck.h"
#include "common/ui/builder/WindowBuilder.h"

#include <cmath>

namespace zentyr::pages {
namespace {

using namespace ui::builder;

constexpr uint32_t kEdge = 0x4D4D4D;  // red, green and blue 77
constexpr Look kText16{"UnisyncText", {"System", 16}, rgb(kCustomTextColor), {}};
constexpr Look kField{"UnisyncField", {"System", 14}, rgb(0x000000), rgb(0xFFFFFF)};

// Each name's text flips the box of its own row, a press beside the text does nothing.
template <int Index>
constexpr Property kLinkedToBox[] = {{"LinkCtl", "Selected"}, {"LinkCtlIndex", Index}, {"MouseDownOnTextOnly", true}};
constexpr Property kPlainSelection[] = {{"mUseSpecialHighlightColor", false}};

// The index is a template argument because kLinkedToBox needs it at compile time to give each row
// its own property array. The literal text is a placeholder that OnSetActive clears.
template <int Index>
constexpr ControlSpec name(int left, int top, int width, int tab)
{
    return control("Name", TGT_Unisync_Name::kKind, {left, top, width, 24})
        .member(Index)
        .in("RectangleMessages")
        .withLook(kText16)
        .withText(literal("Apple Cinema 20"))
        .wrapped()
        .seeThrough()
        .tab(tab)
        .with(kLinkedToBox<Index>);
}
// Rows are 25 apart, and each box stands 4 above its name: index 3 gives 304 + 25 * 3 = 379, while
// name<3> has its top at 383. A change of the step here has to be made in the name rows of
// kControls too.
constexpr ControlSpec box(int index, int tab)
{
    return control("Selected", TGT_Unisync_Selected::kKind, {196, 304 + 25 * index, 18, 25})
        .member(index)
        .in("RectangleMessages")
        .tab(tab);
}
constexpr ControlSpec text16(const char* control_, const char* container, Place place, const char* textKey, int tab)
{
    return control(control_, kind::Label, place)
        .in(container)
        .withLook(kText16)
        .withText(key(textKey))
        .seeThrough()
        .tab(tab);
}

// Places count from the page's corner even for nested controls: RectangleMessages starts at 279
// and its first box at 304. Array members may stand in any order, since .member carries their
// index.
constexpr ControlSpec kControls[] = {
    control("ScreenTitle", kind::Label, {174, 81, 796, 28})
        .withLook(kScreenTitleLook)
        .withText(key("Vosk3_10_Strings.IDS_STAT_MD"))
        .seeThrough()
        .tab(0),
    control("StaticText2", kind::Label, {182, 135, 810, 38})
        .withLook(kText16)
        .withText(key("Vosk3_10_WizardStrings.IDS_TGT_Unisync_1"))
        .wrapped()
        .seeThrough()
        .tab(1),
    control("Rect", kind::Rectangle, {172, 169, 800, 450}).filled(kPanelFill).edged(1, 0x000000, 0x000000).tab(2),
    control("RectangleMessages", "HelpRectangle", {172, 279, 726, 190})
        .in("Rect")
        .filled(kPanelFill)
        .edged(0, 0x000000, kEdge)
        .tab(1),
    name<1>(226, 333, 650, 7),
    name<2>(226, 358, 650, 8),
    name<3>(225, 383, 651, 9),
    name<4>(226, 408, 650, 10),
    box(1, 1),
    name<0>(226, 308, 650, 6),
    box(2, 2),
    box(3, 3),
    box(4, 4),
    box(5, 5),
    box(0, 0),
    name<5>(226, 433, 650, 11),
    text16("Title1", "RectangleMessages", {196, 279, 680, 24}, "Vosk3_10_WizardStrings.IDS_TGT_MatchSelect", 12),
    control("RectangleLowestBrightness", "HelpRectangle", {236, 471, 723, 50})
        .in("Rect")
        .filled(kPanelFill)
        .edged(0, kEdge, kEdge)
        .tab(8),
    control("m_LuminanceTargetValue", "CopyPasteTextField", {820, 485, 86, 22})
        .in("RectangleLowestBrightness")
        .withLook(kField)
        .aligned(Align::Right)
        .with(kPlainSelection)
        .tab(0),
    control("QuestionHelpLink", kind::Canvas, {916, 484, 24, 24})
        .in("RectangleLowestBrightness")
        .showing("QuestionButton24")
        .seeThrough()
        .noFocus()
        .tab(1),
    text16("StaticText1", "RectangleLowestBrightness", {257, 483, 546, 25},
           "DallowStrings2.IDS_TGT_Unisync_LowestBrightness", 2)
        .wrapped()
        .aligned(Align::Right),
    control("MatchType", TGT_Unisync_MatchType::kKind, {196, 194, 17, 20}).member(0).in("Rect").ticked().tab(9),
    text16("Title11", "Rect", {226, 190, 650, 24}, "DallowStrings2.IDS_TGT_Unisync_JustThisComputer", 10),
    control("MatchType", TGT_Unisync_MatchType::kKind, {196, 220, 17, 20}).member(1).in("Rect").tab(11),
    text16("Title111", "Rect", {226, 218, 650, 24}, "DallowStrings2.IDS_TGT_Unisync_ThisComputerAndOthers", 12),
    line("Line1", {174, 264, 969, 264}, 2, 0x000000).in("Rect").tab(6),
    // Below the page's lower edge: never seen at the page's size.
    control("StudioIcon", kind::Canvas, {691, 705, 195, 121})
        .showing("Backdrop_WorkflowStudio")
        .seeThrough()
        .noFocus()
        .tab(2),
};

constexpr Binding<TGT_Unisync> kBindings[] = {
    on("Selected", Event::Action, &TGT_Unisync::Selected_Action),
    on("QuestionHelpLink", Event::MouseUp, &TGT_Unisync::QuestionHelpLink_MouseUp),
    on("QuestionHelpLink", Event::MouseExit, &TGT_Unisync::QuestionHelpLink_MouseExit),
    on("QuestionHelpLink", Event::MouseEnter, &TGT_Unisync::QuestionHelpLink_MouseEnter),
    on("QuestionHelpLink", Event::MouseDown, &TGT_Unisync::QuestionHelpLink_MouseDown),
    on("MatchType", Event::Action, &TGT_Unisync::MatchType_Action),
    on("Title11", Event::MouseDown, &TGT_Unisync::Title11_MouseDown),
    on("Title111", Event::MouseDown, &TGT_Unisync::Title111_MouseDown),
    on(kWindow, Event::Open, &TGT_Unisync::Event_Open),
    on(kWindow, Event::Paint, &TGT_Unisync::Event_Paint),
};

const DeclareWindow kDeclared{declare("TGT_Unisync", nullptr, {kControls}, kBindings)};

template <typename Control>
KindRegistry::Factory plainKind()
{
    return [](QWidget* parent, const ControlSpec&, const BuildContext&) -> QObject* { return new Control(parent); };
}

}  // namespace

TGT_Unisync::TGT_Unisync(const BuildContext& context, ui::DialogService& dialogs, QWidget* parent)
    : WizardPage(parent), m_dialogs(dialogs)
{
    applyPageFrame(*this);
    // Has to come before the next line: the brightness field does not exist until the table has
    // been built.
    buildPage(*this, m_controls, context, {kControls}, kBindings);
    unisync::maskBrightnessField(*m_LuminanceTargetValue());
}

// kControls names these three kinds, so they have to be registered before the first page is
// constructed.
void TGT_Unisync::registerKinds(KindRegistry& kinds)
{
    kinds.add(TGT_Unisync_Name::kKind, plainKind<TGT_Unisync_Name>());
    kinds.add(TGT_Unisync_Selected::kKind, plainKind<TGT_Unisync_Selected>());
    kinds.add(TGT_Unisync_MatchType::kKind, plainKind<TGT_Unisync_MatchType>());
}

bool TGT_Unisync::IsEventImplemented(QStringView event)
{
    return eventImplemented({"OnButtonClick", "Open", "Paint"}, event);
}

// Ticks every row, including those OnSetActive will hide. OnSetActive resets the radio buttons but
// not the ticks, so a row the user has cleared stays cleared on a later visit unless Open runs
// again.
void TGT_Unisync::Event_Open()
{
    ignoreUpdates = true;
    MatchType(kJustThisComputer)->setChecked(true);
    for (int i = 0; i < unisync::kRows; ++i)
        Selected(i)->setChecked(true);
    ignoreUpdates = false;
}

void TGT_Unisync::OnSetActive()
{
    app::WizardState& shared = state();
    shared.proofImage = kProofImageFirst;
    shared.setTrack(app::kTrackMatching);

    ignoreUpdates = true;
    MatchType(kJustThisComputer)->setChecked(true);
    // Empties all six rows first, so a display that has gone since the last visit leaves no name
    // and no box behind. With two displays, rows 0 and 1 are filled below and rows 2 to 5 stay
    // empty and hidden.
    for (int i = 0; i < unisync::kRows; ++i) {
        Name(i)->setText(QString());
        Selected(i)->hide();
    }
    ignoreUpdates = false;

    // Positions past the six rows get none: they are never matched.
    const std::vector<plugins::GammaObject> displays = unisync::displays(sheet());
    for (size_t j = 0; j < displays.size() && j < size_t(unisync::kRows); ++j) {
        const int row = static_cast<int>(j);
        Name(row)->setText(unisync::userName(sheet()->app().displayRecords(), displays[j]));
        Selected(row)->show();
    }

    UpdateMatchType();
    // Must follow the show calls above, because hidden boxes count as not chosen.
    UpdateMonitorsSelection();
}

// Clears the value whichever button is chosen. Someone who types 120 and then returns to this
// computer alone leaves an empty field, which OnKillActive reads as 0, the value for no other
// computers.
void TGT_Unisync::UpdateMatchType()
{
    m_LuminanceTargetValue()->setText(QString());
    RectangleLowestBrightness()->setVisible(!MatchType(kJustThisComputer)->isChecked());
}

// Goes over all rows, so it does not need to know which box changed. With two displays and only
// box 1 ticked, matchMonitor becomes false, true and four times false, and Next is enabled;
// clearing box 1 disables it.
void TGT_Unisync::UpdateMonitorsSelection()
{
    bool anyChosen = false;
    auto& matched = state().matchMonitor;
    for (int i = 0; i < unisync::kRows; ++i) {
        // A hidden box keeps its tick, so the tick alone would count rows that have no display.
        const bool chosen = Selected(i)->isChecked() && visibleFlag(Selected(i));
        matched[size_t(i)] = chosen;
        anyChosen = anyChosen || chosen;
    }
    unisync::setNextEnabled(this, anyChosen);
}

bool TGT_Unisync::OnKillActive()
{
    app::WizardApp& wizard = sheet()->app();
    const ui::DisplayId display = wizard.currentDisplayId();

    app::WizardState& shared = state();
    // Truncated toward zero; a text that is no number reads 0, so no other computers.
    shared.otherLuminance = static_cast<int>(std::trunc(unisync::leadingNumber(m_LuminanceTargetValue()->text())));
    // Goes by the tick alone, so a hidden row still ticked since Event_Open is stored as true. A
    // reader of matchMonitor needs the number of displays too, which matchedPositions is given
    // below.
    for (int i = 0; i < unisync::kRows; ++i)
        shared.matchMonitor[size_t(i)] = Selected(i)->isChecked();

    if (wizard.library().host) {
        const std::vector<bool> matched =
            unisync::matchedPositions(shared, static_cast<int>(unisync::displays(sheet()).size()));
        // A display object the library cannot reach stays as it is; the track measures what it can.
        (void)wizard.resetCorrectedBrightness(matched);
    }

    if (store::XmlPreferences* prefs = wizard.preferences()) {
        ui::ConfirmRequest announcement;
        announcement.message = texts::DallowStrings2::IDS_TGT_Unisync_MeasureLuminance();
        announcement.showCancel = false;
        announcement.cancelCaption = texts::DialogStrings::IDS_Cancel();
        announcement.okCaption = texts::DialogStrings::IDS_OK();
        announcement.useDontShowAgain = true;
        announcement.dontShowAgainText = m_dialogs.caption(ui::captions::kDontShowAgain);
        // Names the stored "don't show again" choice in the preferences; a different key would
        // bring the message back for users who have turned it off.
        announcement.suppressionKey = QStringLiteral("dontShowAgain_UnisyncMeasureLuminance");
        announcement.defaultButton = 1;
        announcement.display = display;
        announcement.placement = 1;
        ui::OKCancelDialog::DoTimer(m_dialogs, *prefs, announcement, this);
    }
    return true;
}

// Only Back matters here. UpdateMonitorsSelection may have disabled Next for want of a tick, so it
// is enabled again for the page the user returns to.
void TGT_Unisync::OnButtonClick(bool&, int type)
{
    if (type != app::kButtonBack)
        return;
    state().setTrack(app::kTrackNormal);
    unisync::setNextEnabled(this, true);
}

void TGT_Unisync::Event_Paint(int, QPainter&)
{
    // The expansion runs at the first paint only; without the flag each repaint would run it
    // again.
    if (fExpandedText2)
        return;
    ui::ExpandStaticText(StaticText2(), false);
    fExpandedText2 = true;
}

// The index is ignored, because UpdateMonitorsSelection goes over all rows anyway.
void TGT_Unisync::Selected_Action(int)
{
    if (!ignoreUpdates)
        UpdateMonitorsSelection();
}

void TGT_Unisync::MatchType_Action(int)
{
    if (!ignoreUpdates)
        UpdateMatchType();
}

// Lets a press on the caption choose its radio button. Qt clears the other button itself, as radio
// buttons of one parent are auto-exclusive. The row names use their LinkCtl properties instead of
// such a handler.
bool TGT_Unisync::Title11_MouseDown(int, int, int)
{
    MatchType(kJustThisComputer)->setChecked(true);
    return false;
}

bool TGT_Unisync::Title111_MouseDown(int, int, int)
{
    MatchType(kWithOtherComputers)->setChecked(true);
    return false;
}

}  // namespace zentyr::pages
