#pragma once
// Wizard page 29, the end of the calibration check: the gamma, white point and brightness a
// validation run left in the current display object beside the calibration target, a pass or
// fail mark per row against fixed limits, the profile's name and the last calibration date.
// An entry with no failed row renews the record's "LastCalibrated" (the check counts as a
// calibration). Recalibrate leaves the track for the recalibration choice; Next goes on to the
// before/after page; the page order reads mRecalibrate (WizardState::checkCalRecalibrate).
//
// Limits: gamma fails above 0.2 from the target; the white point above ΔE*ab 1.0 of the two
// chromaticities as xyY with Y = y against D50 (so the lightness comes from y alone, not from
// the luminance), untested for a native target white; brightness above 10 % of the target,
// untested in visual luminance mode or without a target luminance (-1, nothing measured).
#include "zentyrcal/wizard/WizardPage.h"

#include "common/colour/Types.h"
#include "common/ui/builder/BuildContext.h"
#include "common/ui/builder/Canvas.h"
#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/ControlTable.h"

#include <QDateTime>
#include <QLabel>
#include <QPushButton>

#include <array>

namespace zentyr::plugins {
class GammaObject;
}

namespace zentyr::pages {

class TGT_CheckCalSummary : public app::WizardPage {
    Q_OBJECT
public:
    static constexpr int kNumber = 29;
    // Each array has five slots: the measured values at 0, the target at 2; 1, 3 and 4 unused.
    static constexpr int kSlots = 5, kMeasured = 0, kTarget = 2;
    // The flag of each row in the control array m_Acceptable.
    enum Row { kGammaRow = 0, kWhitePointRow = 1, kBrightnessRow = 2 };
    static constexpr const char* kPassPicture = "TGT_CheckCal_Pos";
    static constexpr const char* kFailPicture = "TGT_CheckCal_Neg";

    explicit TGT_CheckCalSummary(const ui::builder::BuildContext& context, QWidget* parent = nullptr);

    static bool IsEventImplemented(QStringView event);
    // TGT_CheckCalSummary.mRecalibrate, shared by the whole run.
    bool mRecalibrate() const;
    void setRecalibrate(bool on);

    void OnSetActive() override;
    void OnButtonClick(bool& cancel, int type) override { Event_OnButtonClick(cancel, type); }

    std::array<double, kSlots> mAmbient{}, mBlackLevel{}, mGamma{}, mWhiteLevel{};
    std::array<colour::XYZColor, kSlots> mWhitePoint{};  // normalised: x, y, z

    // Accessors.
    ZENTYR_CONTROL(QLabel, ScreenTitle)
    ZENTYR_CONTROL(QLabel, StaticText11)
    ZENTYR_CONTROL(ui::builder::RectangleShape, Rectangle1)
    ZENTYR_CONTROL(ui::builder::RectangleShape, RectangleWhitepoint)
    ZENTYR_CONTROL(QLabel, LabelWhitepoint)
    ZENTYR_CONTROL(QLabel, m_targWhitepoint)
    ZENTYR_CONTROL(QLabel, m_currWhitepoint)
    ui::builder::Canvas* m_Acceptable(int index) const;
    ZENTYR_CONTROL(ui::builder::RectangleShape, RectangleBrightness)
    ZENTYR_CONTROL(QLabel, LabelBrightness)
    ZENTYR_CONTROL(QLabel, m_currBrightness)
    ZENTYR_CONTROL(QLabel, m_targBrightness)
    ZENTYR_CONTROL(ui::builder::RectangleShape, RectangleGamma)
    ZENTYR_CONTROL(QLabel, LabelGamma)
    ZENTYR_CONTROL(QLabel, m_currGamma)
    ZENTYR_CONTROL(QLabel, m_targGamma)
    ZENTYR_CONTROL(QLabel, StaticText14)
    ZENTYR_CONTROL(QLabel, StaticText13)
    ZENTYR_CONTROL(QLabel, StaticText12)
    ZENTYR_CONTROL(ui::builder::LineShape, Line1)
    ZENTYR_CONTROL(QPushButton, RecalibrateButton)
    ZENTYR_CONTROL(ui::builder::Canvas, LCDIcon)
    ZENTYR_CONTROL(QLabel, ProfileNameLabel)
    ZENTYR_CONTROL(QLabel, LastCalibrationDateLabel)
    const ui::builder::ControlTable& controls() const { return m_controls; }

    // Handlers.
    void RecalibrateButton_Action();
    void Event_OnButtonClick(bool& cancel, int type);
    void Event_Open();

    // The values and the verdict (TGT_CheckCalSummaryValues.cpp).
    void SaveValues(int index);
    void SaveValuesTarget(int index);
    void DisplayValueGamma(int index, QLabel* label) const;
    void DisplayValueBrightness(int index, QLabel* label) const;
    void DisplayValueWhitePoint(int index, QLabel* label) const;
    void DisplayTargetGamma(int index, QLabel* label) const;
    void DisplayTargetBrightness(int index, QLabel* label) const;
    void DisplayTargetWhitepoint(int index, QLabel* label) const;
    bool DisplayFlags();
    void SetFlag(ui::builder::Canvas* flag, bool pass);
    void ClearFlag(ui::builder::Canvas* flag);

private:
    QString text(const char* moduleDotKey) const;
    plugins::GammaObject display() const;
    QString curveName() const;
    int programMode() const;
    void arrangeRows(bool hasBrightness);
    void renewLastCalibrated(const QDateTime& entered);
    void clearSensorAttached();

    ui::builder::BuildContext m_context;
    ui::builder::ControlTable m_controls;
};

}  // namespace zentyr::pages
