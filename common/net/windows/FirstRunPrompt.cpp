/*
 * Builds a two-button question window from constexpr tables and turns the pressed button into one
 * stored Boolean. The base constructor makes the controls, onOpen fills in the texts, picture and
 * title, and both button actions end in answer(), which stores and then closes. The subclasses at
 * the end supply the text keys and the preference key. FirstRunQuestion is copied into the window
 * but holds bare char pointers, so its strings must outlive the window, as the literals used here
 * do.
 */
#include "common/net/windows/FirstRunPrompt.h"

#include "common/base/Utils.h"
#include "common/store/prefs/Preferences.h"
#include "common/ui/ZentyrIcon.h"
#include "common/ui/builder/Canvas.h"
#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/DialogKeys.h"
#include "common/ui/builder/TableCheck.h"
#include "common/ui/builder/WindowBuilder.h"

#include <QLabel>
#include <QPushButton>

namespace zentyr::net {
namespace {

using namespace ui::builder;

constexpr Look kGreyText{"FirstRunText", {"System", 0}, rgb(0x9A9A9A), {}};

constexpr WindowSpec kWindowSpec = window(600, 300)
                                       .framed(Frame::MovableModal)
                                       .boxes(false, false, false, false)
                                       .placed(Placement::MainScreenCentre)
                                       .backIn(0x2D2D2D);
// Text, buttons and separator all end at x = 580 (96 + 484, 492 + 88, 20 + 560), leaving a margin
// of 20 in the 600-wide window. Yes stands on the right yet comes first in the tab order.
constexpr ControlSpec kControls[] = {
    control("Canvas1", kind::Canvas, {20, 26, 64, 64}).showing("ZentyrCIcon").seeThrough().noFocus(),
    control("m_Text", kind::Label, {96, 26, 484, 40}).withLook(kGreyText).wrapped().seeThrough().aligned(Align::Left),
    control("PB_OK", kind::PushButton, {492, 80, 88, 22}).withText(key("DialogStrings.IDS_YES")).tab(0),
    control("PB_Cancel2", kind::PushButton, {392, 80, 88, 22}).withText(key("DialogStrings.IDS_NO")).tab(1),
    // A sunken horizontal separator.
    control("Separator1", kind::Rectangle, {20, 183, 560, 5}).filled(0x2F2F2F).edged(1, 0x1A1A1A, 0x5A5A5A).noFocus(),
    control("m_Text1", kind::Label, {20, 200, 560, 80}).withLook(kGreyText).wrapped().seeThrough().aligned(Align::Left),
};
// A binding names its control as kControls does, so a renamed button has to change in both tables
// and in its accessor below.
constexpr Binding<FirstRunPrompt> kBindings[] = {
    on("PB_OK", Event::Action, &FirstRunPrompt::PB_OK_Action),
    on("PB_Cancel2", Event::Action, &FirstRunPrompt::PB_Cancel2_Action),
    on(kWindow, Event::KeyDown, &FirstRunPrompt::Event_KeyDown),
};
const DeclareWindow kDeclared{declare("FirstRunPrompt", &kWindowSpec, {kControls}, kBindings)};

}  // namespace

FirstRunPrompt::FirstRunPrompt(const ui::DialogContext& context, store::Preferences& preferences,
                               FirstRunQuestion question, QWidget* parent)
    : HackWindow(context, parent), m_preferences(preferences), m_question(question)
{
    buildFrom(*this, kWindowSpec, {kControls}, kBindings);
}

ZENTYR_CONTROL_OF(FirstRunPrompt, Canvas, Canvas1)
ZENTYR_CONTROL_OF(FirstRunPrompt, QLabel, m_Text)
ZENTYR_CONTROL_OF(FirstRunPrompt, QPushButton, PB_OK)
ZENTYR_CONTROL_OF(FirstRunPrompt, QPushButton, PB_Cancel2)
ZENTYR_CONTROL_OF(FirstRunPrompt, QWidget, Separator1)
ZENTYR_CONTROL_OF(FirstRunPrompt, QLabel, m_Text1)

void FirstRunPrompt::PB_OK_Action() { answer(true); }
void FirstRunPrompt::PB_Cancel2_Action() { answer(false); }

// Stores before closing, so whatever runs on or after the close already finds the answer. No in
// SoftwareUpdatePrompt, for example, stores false under "SU_Check".
void FirstRunPrompt::answer(bool yes)
{
    m_preferences.SetValue(QString::fromLatin1(m_question.key), yes);  // written at once
    close();
}

bool FirstRunPrompt::Event_KeyDown(int, const QString& key) { return ProcessKeyDown(this, key); }

// The table leaves m_Text and m_Text1 without text because all questions share it; m_question
// selects the wording here.
void FirstRunPrompt::onOpen()
{
    // The question's own texts, as the controls are made; the catalogue's breaks are returns.
    m_Text()->setText(shownLines(m_context.text(m_question.question)));
    m_Text1()->setText(shownLines(m_context.text(m_question.note)));
    // A picture the canvas already has is kept; the drawn icon only fills the gap.
    if (Canvas1()->backdrop().isNull())
        Canvas1()->setBackdrop(ui::drawZentyrCIcon());
    setWindowTitle(base::Utils::GetApplicationName(false) + QLatin1Char(' ') + base::Utils::GetApplicationVersion());
    update();
}

// "SU_Check" is also the key SoftwareUpdateCheckDialog loads and saves, so the spelling has to
// stay the same in both places.
SoftwareUpdatePrompt::SoftwareUpdatePrompt(const ui::DialogContext& context, store::Preferences& preferences,
                                           QWidget* parent)
    : FirstRunPrompt(
          context, preferences,
          {"SoftwareUpdateSTRs.IDS_SoftwareUpdatePrompt1", "SoftwareUpdateSTRs.IDS_SoftwareUpdatePrompt2", "SU_Check"},
          parent)
{
}

ShareInformationPrompt::ShareInformationPrompt(const ui::DialogContext& context, store::Preferences& preferences,
                                               QWidget* parent)
    : FirstRunPrompt(
          context, preferences,
          {"SoftwareUpdateSTRs.IDS_ShareInformation1", "SoftwareUpdateSTRs.IDS_ShareInformation2", "shareInformation"},
          parent)
{
    // The base constructor has already built the label, so it can be resized here. Its height
    // grows from the table's 40 to 60, and the width stays 484.
    m_Text()->resize(m_Text()->width(), 60);
}

}  // namespace zentyr::net
