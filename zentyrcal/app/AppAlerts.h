#pragma once
// The application's own alerts and one-line prompt (through the dialog service), with the last
// answer kept in fUserCancel and fDSA; the beep, placing a window on the main screen, coming
// to the front, switching off the don't-show-again prompts and deleting a folder whole.
#include "platform/display/DisplayServices.h"
#include "zentyrcal/app/AppEnvironment.h"
#include "zentyrcal/app/AppState.h"

#include <QStringList>

#include <optional>

class QWidget;

namespace zentyr::app {

// The prompts DisableDontShowAgain switches off, in its order.
inline const QStringList kDontShowAgainKeys = {
    QStringLiteral("dontShowAgain_IterativeGray"),           QStringLiteral("dontShowAgain_CoreSampleTechCheck"),
    QStringLiteral("dontShowAgain_WaitToAdjustBrightness"),  QStringLiteral("dontShowAgain_FirstTimeVideo"),
    QStringLiteral("dontShowAgain_RLS_CalibrationSettings"), QStringLiteral("dontShowAgain_Silent_RLS_CalloutSeen"),
    QStringLiteral("dontShowAgain_UnisyncZentyrTune"),
};

class AppAlerts {
public:
    AppAlerts(const AppEnvironment& environment, AppState& state) : m_env(environment), m_state(state) {}

    // True when Cancel closed it. keepPlacement false centres it on the current display.
    bool DoAlert(const QString& message, bool withDontShowAgain, bool showCancel, bool keepPlacement);
    // gammaDisplay: the display object's display (GetMonitorHandle); used only with the box.
    bool DoScreenCenteredAlert(const QString& message, display::DisplayId gammaDisplay, bool withDontShowAgain,
                               bool showCancel, bool keepPlacement);
    // True when cancelled; reply in: the field's text, out: the text entered (empty after Cancel).
    bool DoTextPrompt(const QString& title, const QString& prompt, const QString& mask, QString& reply);
    void DoBeep();
    void DoCenterOnMainScreen(QWidget* window, bool halfway);
    void DoActivate();
    void DisableDontShowAgain();
    // 0 when all of it went, else the first failure's code; links are removed, never followed.
    int64_t DeleteEntireFolder(const base::Folder& folder, bool continueOnError);
    static void DoShowProjectorCalibrationInstructions() {}

    static constexpr int kPromptMaxLength = 64;

private:
    bool alert(const QString& message, std::optional<display::DisplayId> boxDisplay, bool withDontShowAgain,
               bool showCancel, bool keepPlacement);
    int64_t remove(const QString& path) const;

    const AppEnvironment& m_env;
    AppState& m_state;
};

}  // namespace zentyr::app
