#include "zentyrcal/tools/CurvesNew.h"

#include "common/ui/builder/TableCheck.h"
#include "common/ui/builder/WindowBuilder.h"

namespace zentyr::tools {
namespace {

using namespace ui::builder;

constexpr WindowSpec kWindowSpec =
    window(420, 150).framed(Frame::MovableModal).titled(key("Vosk3_10_Strings.IDS_Advanced")).backIn(0x2F2F2F);

constexpr Look kText{"CurvesNewText", {"System", 13}, rgb(0xBCBCBC), {}};

constexpr ControlSpec kControls[] = {
    control("StaticText1", kind::Label, {20, 20, 380, 60})
        .withLook(kText)
        .withText(key("Vosk3_10_WizardStrings.IDS_TGT_Curve"))
        .wrapped()
        .seeThrough(),
    control("CancelButton", kind::PushButton, {212, 110, 88, 22}).withText(key("DialogStrings.IDS_Cancel")),
    control("OKButton", kind::PushButton, {312, 110, 88, 22}).withText(key("DialogStrings.IDS_OK")),
};

constexpr Binding<CurvesNew> kBindings[] = {
    on("OKButton", Event::Action, &CurvesNew::OKButton_Action),
    on("CancelButton", Event::Action, &CurvesNew::CancelButton_Action),
};

const DeclareWindow kDeclared{declare("CurvesNew", &kWindowSpec, {kControls}, kBindings)};

}  // namespace

CurvesNew::CurvesNew(const BuildContext& context, CurvesNewServices services, QWidget* parent)
    : QDialog(parent), m_services(std::move(services))
{
    m_controls = build(*this, context, kWindowSpec, {kControls}, kBindings);
    if (!m_services.gamma)
        return;
    plugins::IGammaTarget& gamma = m_services.gamma();
    for (int channel = 0; channel < 3; ++channel) {
        m_savedCurves[size_t(channel)].assign(kCurvePoints, 0.0);
        m_hadCurve[size_t(channel)] = gamma.GetTargetCurve(channel, m_savedCurves[size_t(channel)]);
    }
    m_savedName = gamma.GetTargetPath();  // the whole name-and-path field
}

void CurvesNew::ShowModal() { exec(); }

void CurvesNew::OKButton_Action()
{
    QString name, path;
    if (m_services.saveCurve)
        m_services.saveCurve(name, path);
    accept();
}

void CurvesNew::CancelButton_Action()
{
    if (m_services.gamma) {
        plugins::IGammaTarget& gamma = m_services.gamma();
        for (int channel = 0; channel < 3; ++channel)
            if (m_hadCurve[size_t(channel)])
                gamma.SetTargetCurve(channel, m_savedCurves[size_t(channel)]);
        gamma.SetTargetName(m_savedName);
    }
    reject();
}

void CurvesNew::done(int result)
{
    QDialog::done(result);
    if (m_services.refreshWindows)
        m_services.refreshWindows();
}

}  // namespace zentyr::tools
