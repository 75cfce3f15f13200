/*
 * Translates between popup rows and mode values for two settings, and decides which row carries
 * the recommended mark. The fill functions append the mark as text and the row tests strip it
 * again, so both must take it from recommendedMark in the same language. The order in which rows
 * are added has to match the row and mode arithmetic.
 */
#include "zentyrcal/pages/SettingsPageRules.h"

#include "zentyrcal/pages/SettingsPageSteps.h"

#include "common/store/prefs/XmlPreferences.h"
#include "common/ui/OKCancelDialog.h"

#include <QComboBox>

namespace zentyr::pages {

QString recommendedMark(const PageText& text)
{
    return QStringLiteral(" - ") + text("Vosk3_10_Strings.IDS_TEXT_Recommended");
}

// Rows match with or without the mark: if the mark is " - X", the room-light row "On - X" is cut
// to "On", which matches for type 0.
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

bool isGrayBalanceRecommended(const QString& row, int64_t type, const PageText& text)
{
    const QString faster = text("Vosk3_10_StringsCHANGED.IDS_Faster"), off = text("Vosk3_10_Strings.IDS_Off");
    return isRecommendedRow(row, recommendedMark(text), type, {faster, off, off, faster});
}

int64_t roomLightModeOfRow(int row, bool switching)
{
    // With switching, rows 0, 1, 2 are modes 2, 1, 0; without it the automatic row is gone and
    // rows 0, 1 are modes 1, 0.
    if (switching)
        return row == 0 ? 2 : row == 1 ? 1 : 0;
    return row == 0 ? 1 : 0;
}

int roomLightRowOfMode(int64_t mode, bool switching)
{
    if (switching)
        return mode == 2 ? 0 : mode == 1 ? 1 : 2;
    // Mode 2 has no row of its own without switching and falls to row 1, off.
    return mode == 1 ? 0 : 1;
}

namespace {

void addRows(QComboBox& popup, std::initializer_list<const char*> keys, const RowRecommended& recommended,
             const PageText& text)
{
    const QString mark = recommendedMark(text);
    for (const char* key : keys) {
        const QString plain = text(key);
        popup.addItem(recommended(plain) ? plain + mark : plain);
    }
}

}  // namespace

void fillRoomLightRows(QComboBox& popup, bool switching, int64_t mode, const RowRecommended& recommended,
                       const PageText& text)
{
    popup.clear();
    if (switching)
        popup.addItem(text("Vosk3_10_Strings.IDS_RoomLightSwitching_Automatic"));
    addRows(popup, {"Vosk3_10_Strings.IDS_On", "Vosk3_10_Strings.IDS_Off"}, recommended, text);
    // Set last, because a QComboBox selects a row by itself when its empty list is filled.
    popup.setCurrentIndex(roomLightRowOfMode(mode, switching));
}

void fillGrayBalanceRows(QComboBox& popup, int64_t balance, const RowRecommended& recommended, const PageText& text)
{
    popup.hide();
    popup.clear();
    addRows(popup, {"Vosk3_10_StringsCHANGED.IDS_Better", "Vosk3_10_StringsCHANGED.IDS_Faster", "Vosk3_10_Strings.IDS_Off"},
            recommended, text);
    // Rows run opposite to the value: 2 is row 0 (better) and 0 is row 2 (off); a value outside
    // 0-2 leaves no row selected.
    popup.setCurrentIndex(balance >= 0 && balance <= 2 ? int(2 - balance) : -1);
    popup.show();
}

bool confirmBetterGrayBalance(ui::DialogService* dialogs, store::XmlPreferences* preferences, const PageText& text,
                              uint32_t display)
{
    // Counts as agreed without asking when there is no dialog service, no preferences, or the
    // preference under kGrayBalanceKey is set.
    if (!dialogs || !preferences || preferences->GetValueBoolean(QString::fromLatin1(kGrayBalanceKey)))
        return true;
    const ui::ConfirmRequest question =
        centredQuestion(text("Vosk3_10_WizardStrings.IDS_TGT_AdvancedCalibrationSettings_1"), true,
                        text("DialogStrings.IDS_Cancel"), text("DialogStrings.IDS_OK"),
                        QString::fromLatin1(kGrayBalanceKey), display);
    return ui::OKCancelDialog::DoModal(*dialogs, *preferences, question) == ui::ConfirmAnswer::kOk;
}

}  // namespace zentyr::pages
