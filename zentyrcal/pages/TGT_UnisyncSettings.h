#pragma once
// Wizard page 41 of the display-matching track: the matched displays with their measured
// maxima (and the other computers' value), the common white luminance proposed from the lowest
// maximum and the room-light recommendation, the common gamma and white point in the shared
// target popups. Leaving forward copies the current display's target, with the common
// luminance held to at most the lowest maximum, into every matched display.
#include "zentyrcal/app/WizardPage.h"
#include "zentyrcal/pages/CalibrationSettingsParts.h"
#include "zentyrcal/pages/TargetPopupsPanel.h"

#include "common/plugins/GammaTarget.h"
#include "common/ui/builder/BuildContext.h"
#include "common/ui/builder/Canvas.h"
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
    QLabel* ScreenTitle() const { return label(u"ScreenTitle"); }
    QLabel* StaticText2() const { return label(u"StaticText2"); }
    QWidget* Rect() const { return widget(u"Rect"); }
    QLabel* Title1() const { return label(u"Title1"); }
    QWidget* Rectangle1() const { return widget(u"Rectangle1"); }
    QLabel* Name(int index) const { return m_controls.get<QLabel>(u"Name", index); }
    QLabel* Brightness(int index) const { return m_controls.get<QLabel>(u"Brightness", index); }
    QWidget* Rectangle2() const { return widget(u"Rectangle2"); }
    QLineEdit* m_LuminanceTargetValue() const { return m_controls.get<QLineEdit>(u"m_LuminanceTargetValue"); }
    QLabel* StaticText1() const { return label(u"StaticText1"); }
    QLabel* StaticText3() const { return label(u"StaticText3"); }
    QWidget* RectangleGamma() const { return widget(u"RectangleGamma"); }
    QLabel* StaticTextGamma() const { return label(u"StaticTextGamma"); }
    QComboBox* m_ListGamma() const { return m_controls.get<QComboBox>(u"m_ListGamma"); }
    QWidget* RectangleWhitePoint() const { return widget(u"RectangleWhitePoint"); }
    QLabel* StaticTextWhitePoint() const { return label(u"StaticTextWhitePoint"); }
    QComboBox* m_ListWhitePoint() const { return m_controls.get<QComboBox>(u"m_ListWhitePoint"); }
    ui::builder::Canvas* StudioIcon() const { return m_controls.get<ui::builder::Canvas>(u"StudioIcon"); }
    QWidget* Line1() const { return widget(u"Line1"); }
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
    QLabel* label(QStringView name) const { return m_controls.get<QLabel>(name); }
    QWidget* widget(QStringView name) const { return m_controls.get<QWidget>(name); }
    bool shownInPanel() const;
    // Row i, placed under the rows above it, with its name and luminance.
    void fillRow(int row, const QString& name, double luminance);

    ui::builder::ControlTable m_controls;
    TargetPopupsPanel m_targets;
};

}  // namespace zentyr::pages
