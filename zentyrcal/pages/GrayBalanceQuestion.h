#pragma once
// The question the settings pages ask on Next when better (iterative) gray balance is chosen,
// remembered under "dontShowAgain_IterativeGray".
#include "common/ui/DialogService.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace zentyr::pages {

inline const QString kIterativeGrayKey = QStringLiteral("dontShowAgain_IterativeGray");

// text: the page's catalogue lookup; display: where the question stands (0 the main display).
inline ui::ConfirmRequest betterGrayBalanceQuestion(const std::function<QString(const char*)>& text, uint32_t display)
{
    ui::ConfirmRequest question;
    question.message = text("Vosk3_10_WizardStrings.IDS_TGT_AdvancedCalibrationSettings_1");
    question.showCancel = true;
    question.cancelCaption = text("DialogStrings.IDS_Cancel");
    question.okCaption = text("DialogStrings.IDS_OK");
    question.useDontShowAgain = true;
    question.suppressionKey = kIterativeGrayKey;
    question.defaultButton = 1;
    question.display = display;
    question.placement = 1;
    return question;
}

}  // namespace zentyr::pages
