#include "zentyrcal/app/AppCoordination.h"

#include "common/base/NumberFormat.h"
#include "common/base/RegularFile.h"
#include "common/store/prefs/Kwx_Prefs.h"
#include "common/store/prefs/PreferencesUtils.h"
#include "platform/process/NamedMutex.h"
#include "platform/process/ProgramMutexes.h"
#include "zentyrcal/app/AppGamma.h"
#include "zentyrcal/app/AppGates.h"
#include "zentyrcal/app/Globals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace zentyr::app {
using process::heldElsewhere;

bool AppCoordination::ProfileManagementIsOpen() { return heldElsewhere(kProfileManagementMutex); }

bool AppCoordination::UtilityRunning() { return process::UtilityRunning(); }

bool AppCoordination::IsOneClickCalibration() const
{
    return m_gates.IsOneClickCalibrationAllowed() && !m_state.fOneClickCalibrationDisplayName.isEmpty();
}

void AppCoordination::ReadOneClickCalibrationFile()
{
    m_state.fOneClickCalibrationFile.reset();
    m_state.fOneClickCalibrationDisplayName.clear();
    if (!m_gates.IsOneClickCalibrationAllowed())
        return;  // the request stays for a start that may take it
    // The folder names are fixed, never translated.
    const base::Result<QString> folder = store::PreferencesUtils::GetFolderItemForPreferencesFolder(
        QString::fromLatin1(store::kCompanyFolder), QString::fromLatin1(store::kTrayFolder));
    if (!folder.ok())
        return;
    const QString path = QDir(folder.value()).filePath(QString::fromLatin1(kOneClickFileName));
    m_state.fOneClickCalibrationFile = path;
    if (!QFileInfo(path).exists())
        return;
    // Only a regular file of a few lines is read: a pipe under that name would hang start-up.
    const base::Result<QByteArray> read = base::readRegularFile(path, kMaxOneClickFileBytes);
    if (!read.ok())
        return;
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    const QStringList lines = QString::fromUtf8(read.value()).split(lineEnd);
    // Line 1, the utility's "1", is not used.
    m_state.fOneClickCalibrationDisplayName = lines.value(1);
    m_state.fOneClickCalibrationPromptForName = lines.value(2).compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
    QFile::remove(path);
}

void AppCoordination::DoUpdateUtilityInfoFile()
{
    const AppGamma* gamma = m_env.gamma;
    const double level = gamma && gamma->exists() && gamma->mAmbientLight() == 1 ? gamma->ambientLightY() : 0.0;
    if (!m_env.globals.gKwx_Prefs)
        return;
    // Read again, changed in this one key and replaced whole, under the store's lock.
    m_env.globals.gKwx_Prefs->SetValue(QStringLiteral("AmbientLevel"),
                                       QString::fromStdString(base::formatNumber(level, "-###.00")), true);
}

}  // namespace zentyr::app
