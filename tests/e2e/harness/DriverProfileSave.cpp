// The profile save as the save pane does it once a calibration has ended: the name from the
// display record, the profile written with the private uncorrected-readings text and made the
// display's profile, then the record's dates of that save.
#include "tests/e2e/harness/Driver.h"

#include "zentyrcal/app/AppServices.h"
#include "zentyrcal/app/Globals.h"
#include "zentyrcal/engine/UncorrectedText.h"

#include <QDateTime>
#include <QStandardPaths>

namespace zentyr::e2e {

void Driver::saveProfile()
{
    // The press time first: every date of one save is the same.
    const QString date = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    app::Globals& globals = m_services->globals();
    store::DisplayInfo* records = globals.displayInfo();
    if (!records) {
        fail(QStringLiteral("no display records to name the profile"));
        return;
    }
    plugins::GammaObject gamma = globals.gammaObject();
    QString name;
    for (const QChar c : records->GetValue(gamma, QStringLiteral("DisplayNameUser"), {}))
        if (c.unicode() < 0x80)
            name += c;
    m_log.line(QStringLiteral("SaveProfileToDisk(\"%1\", QV02, 1, true)").arg(name));
    const int32_t saved = gamma.SaveProfileToDisk(name, engine::qv02Text(gamma), 1, true);
    m_report.results.insert(QStringLiteral("SaveProfileToDisk"), saved);
    if (saved != 0) {
        fail(QStringLiteral("the profile was not saved: %1").arg(saved));
        return;
    }
    records->SetValue(gamma, QStringLiteral("LastCalibrated"), date);
    records->SetValue(gamma, QStringLiteral("LastCheckCAL"), date);
    if (globals.gFullCalibration) {
        records->SetValue(gamma, QStringLiteral("CalibrationMode"), QStringLiteral("FullCAL"));
        records->SetValue(gamma, QStringLiteral("LastFullCAL"), date);
        globals.gFullCalibration = false;
    }
    records->WriteRecord(gamma);
    m_report.profilePath =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/icc/" + name + ".icc";
    m_log.line(QStringLiteral("profile saved: ") + m_report.profilePath);
}

}  // namespace zentyr::e2e
