#pragma once
// The target popups a settings page holds (gamma, white point, luminance, target file) over the
// popups' operations: their set-up, the current target selected, a chosen row's checks and its
// application, the popup put back. Each page names the popups it has; an operation on a popup
// the page does not have, or without the operations, does nothing.
#include "zentyrcal/pages/CalibrationSettingsParts.h"

#include "common/ui/builder/ControlTable.h"

#include <QComboBox>
#include <QString>

#include <functional>

namespace zentyr::pages {

class TargetPopupsPanel {
public:
    enum Popup { kGamma, kWhitePoint, kLuminance, kTarget };
    using Lookup = std::function<QComboBox*()>;
    // The page's popups by kind; none: the page has no such popup.
    struct Popups {
        Lookup gamma{}, whitePoint{}, luminance{}, target{};
    };
    // The gamma, white-point and luminance popups by the names the settings pages give them
    // ("m_ListGamma", "m_ListWhitePoint", "m_ListLuminance") in the page's controls; a name the
    // page does not have finds nothing.
    static Popups named(const ui::builder::ControlTable& controls);

    // `shown`: whether the page is the one its page panel shows, which activation asks; none:
    // never.
    TargetPopupsPanel(TargetPopupOperations* operations, Popups popups, std::function<bool()> shown = {});

    TargetPopupOperations* operations() const { return m_operations; }
    QComboBox* popup(Popup which) const;
    bool shown() const { return m_shown && m_shown(); }

    // One popup's rows; one popup on the current display's target; both, one after the other.
    void setUp(Popup which);
    void select(Popup which);
    void build(Popup which);
    // The rows of the white-point and luminance popups, and of the gamma popup when asked.
    void setUp(bool gammaToo);
    // The gamma, white-point and luminance popups on the current display's target.
    void selectTargets();
    // On activation, while the page is shown: one popup, or those three, on the current target.
    void activate(Popup which);
    void activate();

    // A white-point or luminance row chosen: false when the popup is hidden or has no usable
    // row (the first row when none is selected, the row above a separator).
    static bool chosen(QComboBox& popup);
    // A gamma row chosen: false when hidden, none selected, the custom curve's or none usable.
    static bool gammaChosen(QComboBox& popup, const std::function<bool(const QString&)>& isCustomCurve);
    // The chosen row of `popup` applied to the current display's target.
    void hit(Popup which, QComboBox& popup);
    // The chosen row applied when `allowed` says so, else `popup` back on the current target;
    // whether it was allowed.
    bool apply(Popup which, QComboBox& popup, const std::function<bool()>& allowed);

private:
    void operate(QComboBox& popup, void (TargetPopupOperations::*operation)(QComboBox&));

    TargetPopupOperations* m_operations;
    Popups m_popups;
    std::function<bool()> m_shown;
};

}  // namespace zentyr::pages
