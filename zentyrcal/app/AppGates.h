#pragma once
// The user interface level and what it opens, the fixed colours of the dark window style, the
// switch of the current display's correction and the switch between the assistant and the
// expert console. The level is the preference "programMode", read at every question.
#include "common/ui/CustomColors.h"
#include "zentyrcal/app/AppEnvironment.h"
#include "zentyrcal/app/AppState.h"

#include <QColor>

namespace zentyr::app {

class AppGates {
public:
    AppGates(const AppEnvironment& environment, AppState& state) : m_env(environment), m_state(state) {}

    // Levels: 0 Kestel, 1 Brann, 2 Vantri; any other value is none of them.
    bool IsRunningAsKestel() const { return level() == 0; }
    bool IsRunningAsBrann() const { return level() == 1; }
    bool IsRunningAsVantri() const { return level() == 2; }
    static bool IsRunningAsZentyr() { return false; }
    static bool IsRunningAsZentyrBrann() { return false; }
    static bool IsRunningAsZarkel() { return false; }

    bool IsOneClickCalibrationAllowed() const { return levelOneOrAbove(); }
    bool IsProfileManagementAllowed() const { return levelOneOrAbove(); }
    bool IsRoomLightSwitchingAllowed() const { return levelOneOrAbove(); }
    bool IsSoftProofAllowed() const { return IsRunningAsVantri(); }
    bool IsTopLevelFeatures() const { return IsRunningAsVantri(); }
    static bool UseCustomCursors() { return false; }

    static QColor GetCustomBackColor() { return ui::CustomColors::GetCustomBackColor(); }
    static QColor GetCustomLinkColor() { return ui::CustomColors::GetCustomLinkColor(); }
    static QColor GetCustomTextColor() { return ui::CustomColors::GetCustomTextColor(); }
    static QColor GetCustomLighterRectColor() { return ui::CustomColors::GetCustomLighterRectColor(); }
    static QColor GetCustomLighterUIBackColor() { return ui::CustomColors::GetCustomLighterUIBackColor(); }
    static QColor GetCustomRectColor() { return ui::CustomColors::GetCustomRectColor(); }

    // ToolsCorrectionEnable without a current display object.
    static constexpr int64_t kNoDisplayObject = -1;

    // Loads the correction (or an identity LUT) and returns the library's code. Only a load
    // that succeeded changes isCalibrationOn, the check marks and the display object's flag.
    int64_t ToolsCorrectionEnable(bool enable);
    // "Calibration Assistant" or "Expert Console" in the interface language, in any case.
    void SwitchToMode(const QString& mode);

private:
    int level() const;
    bool levelOneOrAbove() const;
    void markCorrection(bool on);
    void switchToConsole();

    const AppEnvironment& m_env;
    AppState& m_state;
};

}  // namespace zentyr::app
