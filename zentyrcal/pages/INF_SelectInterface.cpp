/*
 * Shows three workflow options, each a rectangle with a radio button, and turns the checked one
 * into two flags in the shared wizard state when Next is pressed. Presses on a rectangle and on
 * its button take the same path through options().select, so the two cannot drift apart by the way
 * they were chosen. The index identifies an option and is not its place on the screen: from top to
 * bottom the order is 0, 2, 1.
 */
#include "zentyrcal/pages/INF_SelectInterface.h"

#include "zentyrcal/wizard/WizardApp.h"
#include "zentyrcal/wizard/WizardSheet.h"
#include "zentyrcal/wizard/WizardState.h"

#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/TableCheck.h"
#include "common/ui/builder/WindowBuilder.h"

namespace zentyr::pages {
namespace {

using namespace ui::builder;

constexpr Look kOptionTitle{"OptionTitle", {"System", 16}, rgb(kCustomTextColor), {}};
constexpr Look kOptionDescription{"OptionDescription", {"System", 14}, rgb(kDescriptionColor), {}};
constexpr Look kInstruction{"Instruction", {"System", 16}, rgb(0xFFFFFF), {}};

// The three radio buttons lie in different rectangles; the page keeps them exclusive, and Qt's
// auto-exclusivity would refuse to clear the checked one.
constexpr Property kOwnExclusivity[] = {{"autoExclusive", false}};

// The rectangles are 150 high and abut at 320 and 470. The middle one has border width 0 and is
// bounded by the edges of its neighbours, so moving an option to another place means revisiting
// its border too.
constexpr ControlSpec option(int index, int top, int borderWidth, int tab)
{
    return control("m_WorkflowRect", "HelpRectangle", {172, top, 800, 150})
        .member(index)
        .filled(kUnselectedFill)
        .edged(borderWidth, kBorder, kBorder)
        .tab(tab);
}
// The tab position follows the screen and not the index: member 2 lies in the middle and has tab
// 1, member 1 lies at the bottom and has tab 2.
constexpr ControlSpec radio(int index, int top, int tab)
{
    return control("m_WhatNext", kind::RadioButton, {193, top, 17, 16})
        .member(index)
        .in("m_WorkflowRect", index)
        .with(kOwnExclusivity)
        .tab(tab);
}
constexpr ControlSpec icon(const char* name, int top, int width, const char* picture, int index)
{
    return control(name, kind::Canvas, {231, top, width, 121})
        .in("m_WorkflowRect", index)
        .showing(picture)
        .seeThrough()
        .noFocus()
        .tab(0);
}
// The index names the rectangle that holds the label, while place stays in page coordinates.
constexpr ControlSpec text(const char* name, Place place, const Look& look, const char* textKey, int index, int tab)
{
    return control(name, kind::Label, place)
        .in("m_WorkflowRect", index)
        .withLook(look)
        .withText(key(textKey))
        .wrapped()
        .seeThrough()
        .tab(tab);
}

// Button 0 is ticked here, which has to agree with the rectangle that Event_Open selects.
constexpr ControlSpec kControls[] = {
    screenTitle(key("Vosk3_10_Strings.IDS_SelectInterface_1")),
    option(0, 170, 1, 1),
    text("AssistantDescription", {498, 224, 456, 75}, kOptionDescription, "Vosk3_10_Strings.IDS_SelectInterface_4", 0,
         3),
    icon("AssistantIcon", 184, 213, "Backdrop_WorkflowWizard", 0),
    text("AssistantTitle", {498, 200, 440, 24}, kOptionTitle, "Vosk3_10_Strings.IDS_SelectInterface_3", 0, 1),
    radio(0, 238, 0).ticked(),
    control("StaticText7", kind::Label, {182, 135, 790, 24})
        .withLook(kInstruction)
        .withText(key("Vosk3_10_Strings.IDS_TEXT_SelectInterface"))
        .wrapped()
        .seeThrough()
        .tab(1),
    option(2, 320, 0, 3),
    text("AssistantDescription1", {498, 375, 456, 75}, kOptionDescription, "Vosk3_10_Strings.IDS_SelectInterface_8", 2,
         3),
    icon("StudioIcon", 333, 195, "Backdrop_WorkflowStudio", 2),
    text("AssistantTitle1", {498, 351, 440, 24}, kOptionTitle, "Vosk3_10_Strings.IDS_SelectInterface_7", 2, 1),
    radio(2, 387, 1),
    option(1, 470, 1, 4),
    icon("ExpertIcon", 483, 182, "Backdrop_WorkflowExpert", 1),
    text("ExpertTitle", {498, 499, 440, 24}, kOptionTitle, "Vosk3_10_Strings.IDS_SelectInterface_5", 1, 1),
    text("ExpertDescription", {498, 523, 456, 75}, kOptionDescription, "Vosk3_10_Strings.IDS_SelectInterface_6", 1, 2),
    radio(1, 536, 2),
};

// Both names are control arrays, so one binding serves three members and the handler receives the
// member index first.
constexpr Binding<INF_SelectInterface> kBindings[] = {
    on("m_WorkflowRect", Event::MouseDown, &INF_SelectInterface::m_WorkflowRect_MouseDown),
    on("m_WhatNext", Event::Action, &INF_SelectInterface::m_WhatNext_Action),
    on(kWindow, Event::Open, &INF_SelectInterface::Event_Open),
};

const DeclareWindow kDeclared{declare("INF_SelectInterface", nullptr, {kControls}, kBindings)};

}  // namespace

INF_SelectInterface::INF_SelectInterface(const BuildContext& context, QWidget* parent) : WizardPage(parent)
{
    applyPageFrame(*this);
    buildPage(*this, m_controls, context, {kControls}, kBindings);
}

bool INF_SelectInterface::IsEventImplemented(QStringView event)
{
    return eventImplemented({"Open", "OnButtonClick"}, event);
}

ZENTYR_CONTROL_ARRAY_OF(INF_SelectInterface, RectangleShape, m_WorkflowRect)

OptionRows INF_SelectInterface::options() const
{
    // A new object is made for each call and its lookups capture this, so it is meant to be used
    // at once and not kept beyond the page. The 3 must match the number of options in kControls.
    return OptionRows(
        3, [this](int i) { return m_WorkflowRect(i); }, [this](int i) { return m_WhatNext(i); });
}

// Entering the page puts the track back to normal, whatever was set before.
void INF_SelectInterface::OnSetActive() { state().setTrack(app::kTrackNormal); }

void INF_SelectInterface::OnButtonClick(bool& cancel, int type)
{
    // Other buttons leave the shared state as it was.
    if (type != app::kButtonNext)
        return;
    auto& shared = state();
    // A button that cannot be found counts as not checked.
    auto set = [](const QRadioButton* radio) { return radio && radio->isChecked(); };
    // Each branch writes both flags so that nothing remains from an earlier choice. Index 0 gives
    // true and false, index 1 gives false for both, and index 2 gives false and true; the expert
    // console is thus recognised by neither flag being set.
    if (set(m_WhatNext(0))) {
        shared.workflowWizard = true;
        shared.workflowStudio = false;
    } else if (set(m_WhatNext(1))) {
        shared.workflowWizard = false;
        shared.workflowStudio = false;
    } else if (set(m_WhatNext(2))) {
        shared.workflowWizard = false;
        shared.workflowStudio = true;
    } else {
        // Can be reached because Qt's auto-exclusivity is off and so does not guarantee a checked
        // button. The shared state is left alone and the page stays.
        if (sheet())
            sheet()->app().DoBeep();
        cancel = true;
    }
}

bool INF_SelectInterface::m_WorkflowRect_MouseDown(int index, int, int)
{
    options().select(index);
    return false;
}

void INF_SelectInterface::m_WhatNext_Action(int index) { options().select(index); }

// The table has already ticked button 0; this brings the rectangle into line with it.
void INF_SelectInterface::Event_Open() { SelectRect(0); }

}  // namespace zentyr::pages
