/*
 * Builds a confirmation page from one constant table: a check mark, a title and three wrapped
 * labels. The constructor hands that table to the builder, and each activation then replaces one
 * label's text with a message made from the profile path. The path comes from a callback, so the
 * page keeps no copy of it that could go stale.
 */
#include "zentyrcal/pages/CAL_ProfileCreated.h"

#include "common/texts/DialogStrings.h"
#include "common/ui/NetbookControls.h"
#include "common/ui/builder/TableCheck.h"
#include "common/ui/builder/WindowBuilder.h"
#include "zentyrcal/pages/ProfileNameText.h"
#include "zentyrcal/pages/WizardPageKit.h"

#include <QAbstractButton>

namespace zentyr::pages {
namespace {

using namespace ui::builder;

constexpr Look kMessage{"ProfileCreatedText", {"System", 14}, rgb(kCustomTextColor), {}};
constexpr Look kHeadline{"ProfileCreatedHeadline", {"System", 16}, rgb(kCustomTextColor), {}};

constexpr ControlSpec label(const char* name, Place place, const Look& look, const char* textKey)
{
    return control(name, kind::Label, place)
        .withLook(look)
        .withText(key(textKey))
        .aligned(Align::Left)
        .wrapped()
        .seeThrough();
}

// The text given here for m_Instructions1 lasts only until OnSetActive puts the message with the
// path in its place.
constexpr ControlSpec kControls[] = {
    control("CheckMarkCanvas", kind::Canvas, {190, 163, 96, 94}).showing("Checkmark").seeThrough().noFocus(),
    label("m_Instructions1", {312, 222, 650, 214}, kMessage, "Vosk3_10_Strings.IDS_Profile_Created_In_Use"),
    control("ScreenTitle", kind::Label, {174, 81, 400, 28})
        .withLook(kScreenTitleLook)
        .withText(key("Vosk3_10_Strings.IDS_Process_Complete"))
        .aligned(Align::Left)
        .seeThrough(),
    label("BeforeYouBegin", {182, 135, 693, 24}, kHeadline, "Vosk3_10_Strings.IDS_Profiles_Created_Saved"),
    label("m_Instructions2", {312, 186, 639, 24}, kHeadline, "Vosk3_10_Strings.IDS_Congratulations"),
};

constexpr Binding<CAL_ProfileCreated> kBindings[] = {
    on(kWindow, Event::Open, &CAL_ProfileCreated::Event_Open),
};

const DeclareWindow kDeclared{declare("CAL_ProfileCreated", nullptr, {kControls}, kBindings)};

}  // namespace

CAL_ProfileCreated::CAL_ProfileCreated(const BuildContext& context, std::function<QString()> profilePath,
                                       QWidget* parent)
    : WizardPage(parent), m_profilePath(std::move(profilePath))
{
    applyPageFrame(*this);
    buildPage(*this, m_controls, context, {kControls}, kBindings);
}

bool CAL_ProfileCreated::IsEventImplemented(QStringView event)
{
    return eventImplemented({"OnButtonClick", "Open"}, event);
}

QString CAL_ProfileCreated::kPathDelimiter() { return localisedPathDelimiter("CAL_ProfileCreated.kPathDelimiter"); }

void CAL_ProfileCreated::OnSetActive()
{
    // An empty callback gives an empty path, because calling an empty std::function would throw.
    // The path is asked for on each activation, so a page shown twice names the profile in use
    // each time.
    const QString path = m_profilePath ? m_profilePath() : QString();
    m_Instructions1()->setText(profileCreatedText(path, kPathDelimiter()));
}

void CAL_ProfileCreated::OnButtonClick(bool& cancel, int type)
{
    // The caption is set before the base class handles the click. Without a button bar only the
    // base handling runs.
    if (type == app::kButtonBack)
        if (ui::WizardButtons* buttons = mainButtons())
            buttons->NextButton()->setText(texts::DialogStrings::IDS_Next());
    WizardPage::OnButtonClick(cancel, type);
}

}  // namespace zentyr::pages
