/*
 * Turns a display's stored calibration date and profile name into two lines of text for the user.
 * Each line starts as a resolved string resource whose "#1" marker is replaced by the value.
 */
#include "zentyrcal/pages/CalibrationStatusText.h"

#include "common/store/records/CMSSupport.h"
#include "common/store/records/DisplayInfo.h"
#include "common/ui/builder/ControlRecords.h"

#include <QDateTime>
#include <QLocale>

namespace zentyr::pages {

using ui::builder::key;

QString shortCalibrationDate(const QString& stored)
{
    const QDateTime when = QDateTime::fromString(stored.trimmed(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // The time of day must parse for the text to count as valid, but only the date is shown.
    return when.isValid() ? QLocale::system().toString(when.date(), QLocale::ShortFormat) : QString();
}

QString lastCalibrationLine(const ui::builder::BuildContext& context, const store::DisplayInfo* records,
                            const store::RecordGamma& display)
{
    // A null record set, a missing value and an unreadable text all end as an empty string here,
    // so the one test below covers all three.
    QString date = records
        ? shortCalibrationDate(records->GetValue(display, QStringLiteral("LastCalibrated"), QString()))
        : QString();
    if (date.isEmpty())
        date = context.resolve(key("Vosk3_10_Strings.IDS_NotApplicable"));
    // This replaces every "#1" in the line, whereas profileNameLine replaces the first only.
    return context.resolve(key("Vosk3_10_WizardStrings.IDS_TGT_RecalibrationSettings7"))
        .replace(QStringLiteral("#1"), date);
}

QString profileNameLine(const ui::builder::BuildContext& context, const QString& name, QString extension)
{
    // Both "icc" and ".icc" end as ".icc", so callers may pass either form.
    if (!extension.startsWith(QLatin1Char('.')))
        extension.prepend(QLatin1Char('.'));
    QString line = context.resolve(key("Vosk3_10_WizardStrings.IDS_TGT_RecalibrationSettings8"));
    const qsizetype at = line.indexOf(QStringLiteral("#1"), 0, Qt::CaseInsensitive);
    if (at >= 0)
        line.replace(at, 2, name + extension);
    return line;
}

QString profileNameLine(const ui::builder::BuildContext& context, const store::RecordGamma& display)
{
    QString name, extension;
    store::CMSSupport::GetProfileName(display, name, extension);
    return profileNameLine(context, name, extension);
}

}  // namespace zentyr::pages
