#include "zentyrcal/pages/ProfileCreatedControl.h"

#include "common/ui/builder/TableCheck.h"
#include "zentyrcal/pages/ProfileNameText.h"
#include "zentyrcal/pages/WizardPageKit.h"

namespace zentyr::pages {
namespace {

using namespace ui::builder;

constexpr Look kHeading{"CongratulationsHeading", {"System", 16}, rgb(0xFFFFFF), {}};
constexpr Look kMessage{"ProfileCreatedMessage", {"System", 14}, rgb(0xFFFFFF), {}};

constexpr ControlSpec kControls[] = {
    control("m_Instructions2", kind::Label, {132, 14, 650, 36})
        .withLook(kHeading)
        .withText(key("Vosk3_10_Strings.IDS_Congratulations"))
        .wrapped()
        .seeThrough(),
    control("CheckMarkCanvas", kind::Canvas, {20, 2, 96, 94}).showing("Checkmark").seeThrough().noFocus(),
    control("m_Path", kind::Label, {132, 53, 650, 77}).withLook(kMessage).wrapped().seeThrough(),
};

constexpr Binding<ProfileCreatedControl> kBindings[] = {
    on(kWindow, Event::Open, &ProfileCreatedControl::Event_Open),
};

const DeclareWindow kDeclared{declare("ProfileCreatedControl", nullptr, {kControls}, kBindings)};

}  // namespace

ProfileCreatedControl::ProfileCreatedControl(const BuildContext& context, QWidget* parent) : Pane(parent)
{
    resize(kWidth, kHeight);
    setAttribute(Qt::WA_TranslucentBackground);
    buildPane(*this, context, {kControls}, kBindings);
}

QString ProfileCreatedControl::kPathDelimiter()
{
    return localisedPathDelimiter("ProfileCreatedControl.kPathDelimiter");
}

void ProfileCreatedControl::OnSetActive()
{
    const QString path = m_profilePath ? m_profilePath() : QString();
    m_Path()->setText(profileCreatedText(path, kPathDelimiter()));
}

}  // namespace zentyr::pages
