#include "zentyrcal/pages/SettingsPageRules.h"

#include "zentyrcal/pages/SettingsPageSteps.h"

#include "common/store/prefs/XmlPreferences.h"
#include "common/ui/OKCancelDialog.h"

namespace zentyr::pages {

QString recommendedMark(const PageText& text)
{
    return QStringLiteral(" - ") + text("Vosk3_10_Strings.IDS_TEXT_Recommended");
}

bool isRecommendedRow(const QString& row, const QString& mark, int64_t type, const std::array<QString, 4>& byType)
{
    if (type < 0 || type > 3)
        return false;
    QString plain = row;
    if (const qsizetype at = plain.indexOf(mark, 0, Qt::CaseInsensitive); at >= 0)
        plain.remove(at, mark.size());
    return plain.compare(byType[size_t(type)], Qt::CaseInsensitive) == 0;
}

bool isRoomLightRecommended(const QString& row, int64_t type, const PageText& text)
{
    const QString on = text("Vosk3_10_Strings.IDS_On"), off = text("Vosk3_10_Strings.IDS_Off");
    return isRecommendedRow(row, recommendedMark(text), type, {on, on, off, off});
}

bool confirmBetterGrayBalance(ui::DialogService* dialogs, store::XmlPreferences* preferences, const PageText& text,
                              uint32_t display)
{
    if (!dialogs || !preferences || preferences->GetValueBoolean(QString::fromLatin1(kGrayBalanceKey)))
        return true;
    const ui::ConfirmRequest question =
        centredQuestion(text("Vosk3_10_WizardStrings.IDS_TGT_AdvancedCalibrationSettings_1"), true,
                        text("DialogStrings.IDS_Cancel"), text("DialogStrings.IDS_OK"),
                        QString::fromLatin1(kGrayBalanceKey), display);
    return ui::OKCancelDialog::DoModal(*dialogs, *preferences, question) == ui::ConfirmAnswer::kOk;
}

}  // namespace zentyr::pages
