#pragma once
// The three target popups of a settings page (gamma, white point, luminance) over the popups'
// operations: what the calibration and recalibration settings pages do with them alike. Every
// operation does nothing without the operations.
#include "zentyrcal/pages/CalibrationSettingsParts.h"

#include <QComboBox>
#include <QString>

#include <functional>

namespace zentyr::pages {

class TargetPopupsPanel {
public:
    using Hit = void (TargetPopupOperations::*)(QComboBox&, const QString&);
    using Reset = void (TargetPopupOperations::*)(QComboBox&);

    // `shown`: whether the page is the one its page panel shows, which activation asks.
    TargetPopupsPanel(TargetPopupOperations* operations, std::function<QComboBox*()> gamma,
                      std::function<QComboBox*()> whitePoint, std::function<QComboBox*()> luminance,
                      std::function<bool()> shown);

    TargetPopupOperations* operations() const { return m_operations; }

    // The rows of the white-point and luminance popups, and of the gamma popup when asked.
    void setUp(bool gammaToo);
    // Each popup on the current display's target.
    void selectTargets();
    // On activation, while the page is shown: one popup, or all three, on the current target.
    void activateGamma();
    void activateWhitePoint();
    void activateLuminance();
    void activate();

    // A white-point or luminance row chosen: false when the popup is hidden or has no usable
    // row (the first row when none is selected, the row above a separator).
    static bool chosen(QComboBox& popup);
    // A gamma row chosen: false when hidden, none selected, the custom curve's or none usable.
    static bool gammaChosen(QComboBox& popup, const std::function<bool(const QString&)>& isCustomCurve);
    // The chosen row applied to the current display's target.
    void hit(QComboBox& popup, Hit hit);
    void hitGamma(QComboBox& popup);
    // The popup back on the current target.
    void reset(QComboBox& popup, Reset reset);

private:
    TargetPopupOperations* m_operations;
    std::function<QComboBox*()> m_gamma, m_whitePoint, m_luminance;
    std::function<bool()> m_shown;
};

}  // namespace zentyr::pages
