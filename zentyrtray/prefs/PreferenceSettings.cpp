/*
 * Holds the tables behind the preferences popups and converts between stored texts and row or
 * radio positions. A control's name finds its PopupSetting, whose value list then serves both
 * directions: stored number to row on opening, row to number on closing.
 */
#include "zentyrtray/prefs/PreferenceSettings.h"

#include "common/store/prefs/StoreText.h"

#include <cstring>

namespace zentyr::tray {
namespace {

// A value's position is its popup row, and each list must ascend because rowForStoredText keeps
// the last match.
constexpr int64_t kDismissSeconds[] = {0, 30, 60, 120, 180, 300, 600, 1200, 1800, 3600, 7200, 14400, 28800};
constexpr int64_t kPeriodMinutes[] = {0, 1, 5, 10, 30, 60};
constexpr int64_t kCheckHours[] = {0, 1, 2, 4, 8, 24, 48, 96, 168, 336, 504, 720, 1440, 4320};
constexpr int64_t kCertifyAgeDays[] = {0, 1, 7, 14, 30, 60, 90, 180, 360};  // a year counts 360 days
constexpr int64_t kRecalDays[] = {0, 1, 2, 7, 14, 30, 60, 90, 120, 180};

// The icon slots run room light, LUT, recalibration, certification, which is not the order of
// TrayTask.
constexpr TaskSteps kRoomLight{TrayTask::RoomLight, 16000, {0, -1, -1, -1}};
constexpr TaskSteps kCertification{TrayTask::Certification, 14000, {-1, -1, -1, 0}};
constexpr TaskSteps kRecalibration{TrayTask::Recalibration, 12000, {-1, -1, 0, -1}};

// Entries without a fourth member keep a null task, so closing the dialog only stores their value.
constexpr PopupSetting kPopups[] = {
    {"mDismissDialogs", "DismissDialogs", kDismissSeconds},
    {"mAmbientPeriod", "MeasureAmbient", kPeriodMinutes, &kRoomLight},
    {"mLUTLoadPeriod", "LoadLookUpTables", kPeriodMinutes},
    {"mCertificationPeriod", "CheckCertification", kCheckHours, &kCertification},
    {"mCertifiedCheckCAL", "CertifyCheckCAL", kCertifyAgeDays},
    {"mCertifiedFullCAL", "CertifyFullCAL", kCertifyAgeDays},
    {"mRecalibrationPeriod", "CheckRecalibration", kCheckHours, &kRecalibration},
    {"mRecalibrationNotification", "RecalDays", kRecalDays},
};

constexpr const char* kStartupTexts[] = {"Never", "Always", "OnlyOnError"};

}  // namespace

std::span<const PopupSetting> popupSettings() { return kPopups; }

// Gives null for a name not in the table; openPopup dereferences the result, so its names must be
// listed here.
const PopupSetting* popupSetting(const char* control)
{
    for (const PopupSetting& setting : kPopups)
        if (std::strcmp(setting.control, control) == 0)
            return &setting;
    return nullptr;
}

int rowForStoredText(const PopupSetting& setting, const QString& stored)
{
    const int64_t wanted = store::leadingInteger(stored);
    int row = 0;
    // In the dismiss list 45 passes 0 and 30 and lands on row 2 (60); 20000 passes 14400 and lands
    // on the last row, 12.
    for (size_t i = 0; i + 1 < setting.values.size(); ++i)
        if (wanted > setting.values[i])
            row = static_cast<int>(i) + 1;
    return row;
}

int64_t valueForRow(const PopupSetting& setting, int row)
{
    if (row < 0 || static_cast<size_t>(row) >= setting.values.size())
        return setting.values.back();
    return setting.values[static_cast<size_t>(row)];
}

int startupMemberFor(const QString& stored)
{
    if (stored == QLatin1StringView(kStartupTexts[0]))
        return 0;
    if (stored == QLatin1StringView(kStartupTexts[1]))
        return 1;
    return 2;
}

QString startupTextFor(int member)
{
    // Mapping other members to 2 also keeps the index inside the three texts.
    return QString::fromLatin1(kStartupTexts[member == 0 || member == 1 ? member : 2]);
}

}  // namespace zentyr::tray
