/*
 * Builds a see-through pane of fixed size with a heading, a check mark and a message label. The
 * message is not kept up to date by itself: the host supplies the path callback, and each
 * OnSetActive asks it again and rewrites the label.
 */
#include "zentyrcal/pages/ProfileCreatedControl.h"

#include "common/ui/builder/TableCheck.h"
#include "zentyrcal/pages/CreatedPaneParts.h"
#include "zentyrcal/pages/ProfileNameText.h"

namespace zentyr::pages {
namespace {

using namespace ui::builder;

constexpr ControlSpec kControls[] = {
    congratulationsRow(),
    checkMarkRow(),
    control("m_Path", kind::Label, {132, 53, 650, 77}).withLook(kCreatedMessageLook).wrapped().seeThrough(),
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
    // Without a callback the path is empty, and the message is then built with an empty file name
    // and folder.
    const QString path = m_profilePath ? m_profilePath() : QString();
    m_Path()->setText(profileCreatedText(path, kPathDelimiter()));
}

}  // namespace zentyr::pages
