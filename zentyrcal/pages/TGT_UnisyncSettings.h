#pragma once
// Wizard page 41 of the display-matching track: the matched displays with their measured
// maxima (and the other computers' value), the common white luminance proposed from the lowest
// maximum and the room-light recommendation, the common gamma and white point in the shared
// target popups. Leaving forward copies the current display's target, with the common
// luminance held to at most the lowest maximum, into every matched display.
#include "zentyrcal/wizard/WizardPage.h"
#include "zentyrcal/pages/CalibrationSettingsParts.h"
#include "zentyrcal/pages/TargetPopupsPanel.h"

#include "common/plugins/GammaTarget.h"
#include "common/ui/builder/BuildContext.h"
#include "common/ui/builder/Canvas.h"
#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/ControlTable.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace zentyr::ui::builder {
class KindRegistry;
}

namespace zentyr::pages {

// The element classes of the two row arrays.
class TGT_UnisyncSettings_Name : public QLabel {
    Q_OBJECT
public:
    static constexpr const char* kKind = "TGT_UnisyncSettings.Name";
    using QLabel::QLabel;
};
class TGT_UnisyncSettings_Brightness : public QLabel {
    Q_OBJECT
public:
    static constexpr const char* kKind = "TGT_UnisyncSettings.Brightness";
    using QLabel::QLabel;
};

class TGT_UnisyncSettings : public app::WizardPage {
    Q_OBJECT
public:
    static constexpr int kNumber = 41;
    static constexpr double kNoMaximum = 9999;

    // popups: the shared target popups' operations; none leaves both popups empty.
    TGT_UnisyncSettings(const ui::builder::BuildContext& context, TargetPopupOperations* popups,
                        QWidget* parent = nullptr);

    static void registerKinds(ui::builder::KindRegistry& kinds);
    static bool IsEventImplemented(QStringView event);

    void OnSetActive() override;
    bool OnKillActive() override;

    // The common target of source into every matched display.
    void SetAllDisplaysToTheseTargetValues(plugins::GammaTargetObject& source);

    // Accessors; the arrays take rows 0 to 5.
    ZENTYR_CONTROL(QLabel, ScreenTitle)
    ZENTYR_CONTROL(QLabel, StaticText2)
    ZENTYR_CONTROL(QWidget, Rect)
    ZENTYR_CONTROL(QLabel, Title1)
    ZENTYR_CONTROL(QWidget, Rectangle1)
    ZENTYR_CONTROL_ARRAY(QLabel, Name)
    ZENTYR_CONTROL_ARRAY(QLabel, Brightness)
    ZENTYR_CONTROL(QWidget, Rectangle2)
    ZENTYR_CONTROL(QLineEdit, m_LuminanceTargetValue)
    ZENTYR_CONTROL(QLabel, StaticText1)
    ZENTYR_CONTROL(QLabel, StaticText3)
    ZENTYR_CONTROL(QWidget, RectangleGamma)
    ZENTYR_CONTROL(QLabel, StaticTextGamma)
    ZENTYR_CONTROL(QComboBox, m_ListGamma)
    ZENTYR_CONTROL(QWidget, RectangleWhitePoint)
    ZENTYR_CONTROL(QLabel, StaticTextWhitePoint)
    ZENTYR_CONTROL(QComboBox, m_ListWhitePoint)
    ZENTYR_CONTROL(ui::builder::Canvas, StudioIcon)
    ZENTYR_CONTROL(QWidget, Line1)
    const ui::builder::ControlTable& controls() const { return m_controls; }

    // Handlers.
    void Event_Open();
    void Event_Activate();
    void ActivateGamma();
    void ActivateWhitePoint();
    void m_ListGamma_Change();
    void m_ListWhitePoint_Change();

    double mLowestMax = 0;
    bool m_popupsSet = false;
    bool m_supressHit = false;

protected:
    void changeEvent(QEvent* event) override;

private:
    bool shownInPanel() const;
    // Row i, placed under the rows above it, with its name and luminance.
    void fillRow(int row, const QString& name, double luminance);

    ui::builder::ControlTable m_controls;
    TargetPopupsPanel m_targets;
};

}  // namespace zentyr::pages
