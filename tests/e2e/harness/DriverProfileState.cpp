// What the program holds of the display's profile, for the report: the current profile as the
// colour manager has it, the program's own tests of that profile, and what the display object
// holds (target, kind, uncorrected readings), after a save and on a second start.
#include "tests/e2e/harness/Driver.h"
#include "tests/e2e/harness/SimulatedRig.h"

#include "platform/colordevice/ColorDevice.h"
#include "zentyrcal/app/AppEnvironment.h"
#include "zentyrcal/app/AppServices.h"
#include "zentyrcal/app/Globals.h"

namespace zentyr::e2e {
namespace {

QString xyzText(const colour::XYZColor& c)
{
    // Finer than the profile's fixed point (1/65536), so that a comparison sees its every step.
    return QStringLiteral("%1 %2 %3").arg(c.X, 0, 'f', 6).arg(c.Y, 0, 'f', 6).arg(c.Z, 0, 'f', 6);
}

}  // namespace

void Driver::noteProfileState()
{
    app::App& app = m_services->app();
    QMap<QString, QString>& facts = m_report.facts;
    if (colordevice::ColorDevice* colours = app.environment().colorDevice) {
        if (auto id = primaryDisplay()) {
            auto current = colours->profilePath(id.value());
            facts.insert(QStringLiteral("currentProfile"),
                         current ? current.value() : QString::fromStdString(current.error().message));
        }
    }
    facts.insert(QStringLiteral("proofable"), app.IsZentyrProofableProfile() ? "true" : "false");
    facts.insert(QStringLiteral("tuneable"), app.IsZentyrTuneableProfile() ? "true" : "false");
    const plugins::GammaObject gamma = m_services->globals().gammaObject();
    facts.insert(QStringLiteral("targetKelvin"), QString::number(gamma.GetTargetKelvin()));
    facts.insert(QStringLiteral("targetGamma"), QString::number(gamma.GetTargetGamma()));
    facts.insert(QStringLiteral("targetLuminance"), QString::number(gamma.GetTargetWhiteLuminance()));
    facts.insert(QStringLiteral("grayBalanced"), QString::number(gamma.mGrayBalanced()));
    facts.insert(QStringLiteral("uncorrectedWhite"), xyzText(gamma.GetUncorrectedWhite()));
    facts.insert(QStringLiteral("uncorrectedRed"), xyzText(gamma.GetUncorrectedRed()));
    facts.insert(QStringLiteral("uncorrectedGreen"), xyzText(gamma.GetUncorrectedGreen()));
    facts.insert(QStringLiteral("uncorrectedBlue"), xyzText(gamma.GetUncorrectedBlue()));
    for (auto it = facts.cbegin(); it != facts.cend(); ++it)
        m_log.line(QStringLiteral("  %1: %2").arg(it.key(), it.value()));
}

}  // namespace zentyr::e2e
