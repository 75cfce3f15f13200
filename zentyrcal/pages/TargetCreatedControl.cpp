/*
 * Fills a pane with the message that a target has been saved. The instructions are set once in the
 * constructor, while the path line is written anew at each OnSetActive, from the function
 * m_otherTarget through targetSavedText.
 */
#include "zentyrcal/pages/TargetCreatedControl.h"

#include "common/texts/Vosk3_10_WizardStrings.h"
#include "common/ui/builder/TableCheck.h"
#include "zentyrcal/pages/CreatedPaneParts.h"

namespace zentyr::pages {
namespace {

using namespace ui::builder;

constexpr ControlSpec kControls[] = {
    control("m_Instructions1", kind::Label, {20, 114, 762, 74})
        .withLook(kCreatedMessageLook)
        .withText(key("Vosk3_10_WizardStrings.IDS_CAL_SaveTarget_2"))
        .wrapped()
        .seeThrough(),
    congratulationsRow(),
    checkMarkRow(),
    control("m_Path", kind::Label, {132, 53, 650, 58}).withLook(kCreatedMessageLook).wrapped().seeThrough(),
};

constexpr Binding<TargetCreatedControl> kBindings[] = {
    on(kWindow, Event::Open, &TargetCreatedControl::Event_Open),
};

const DeclareWindow kDeclared{declare("TargetCreatedControl", nullptr, {kControls}, kBindings)};

}  // namespace

// Only the first #1 is replaced, so one inside the path is left as it is. A message without the
// marker is returned unchanged, without the path.
QString targetSavedText(const QString& path)
{
    QString message = texts::Vosk3_10_WizardStrings::IDS_CAL_SaveTarget_3();
    if (const qsizetype at = message.indexOf(QLatin1String("#1")); at >= 0)
        message.replace(at, 2, path);
    return message;
}

TargetCreatedControl::TargetCreatedControl(const BuildContext& context, QWidget* parent) : Pane(parent)
{
    resize(kWidth, kHeight);
    setAttribute(Qt::WA_TranslucentBackground);
    buildPane(*this, context, {kControls}, kBindings);
    // The catalogue ends the instructions' lines with carriage returns, which a label does not break at.
    QString instructions = m_Instructions1()->text();
    m_Instructions1()->setText(instructions.replace(QLatin1Char('\r'), QLatin1Char('\n')));
}

void TargetCreatedControl::OnSetActive()
{
    // m_otherTarget may be unset; the message then appears with an empty path.
    m_Path()->setText(targetSavedText(m_otherTarget ? m_otherTarget() : QString()));
}

}  // namespace zentyr::pages
