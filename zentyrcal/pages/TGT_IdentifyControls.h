#pragma once
// Wizard page 15: which hardware controls the current display offers. Five rows (contrast,
// brightness, colour-temperature presets and slider, RGB sliders), each a rectangle holding a
// box, a picture and a text linked to the box; the contrast and slider rows never show, the
// RGB row only with the preference "showRGBSliders" and a display that is no projector.
// Entering ticks the boxes from the display object's flags; leaving, also on Back, writes
// them back as 1 or 0 and writes the record, and an LCD or laptop with RGB sliders ticked is
// warned first.
#include "zentyrcal/wizard/WizardPage.h"

#include "common/ui/StaticTextEX.h"
#include "common/ui/builder/BuildContext.h"
#include "common/ui/builder/Canvas.h"
#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/ControlTable.h"

#include <QCheckBox>
#include <QLabel>

namespace zentyr::ui {
class DialogService;
}

namespace zentyr::pages {

class TGT_IdentifyControls : public app::WizardPage {
    Q_OBJECT
public:
    static constexpr int kNumber = 15;
    static constexpr int kRows = 5;
    // The rows by index.
    enum Row { kContrast = 0, kBrightness = 1, kKelvinPresets = 2, kKelvinSlider = 3, kRGBSliders = 4 };

    TGT_IdentifyControls(const ui::builder::BuildContext& context, ui::DialogService* dialogs,
                         QWidget* parent = nullptr);

    void OnSetActive() override;
    bool OnKillActive() override;
    void OnButtonClick(bool& cancel, int type) override;

    // Accessors; the arrays take row indexes 0 to 4.
    // The row rectangles are help rectangles; Qt knows them by their base.
    ui::builder::RectangleShape* m_controlTypeRect(int index) const;
    QCheckBox* m_ControlType(int index) const;
    ZENTYR_CONTROL(ui::builder::Canvas, ContrastIcon)
    ZENTYR_CONTROL(ui::StaticTextEX, TextContrast)
    ZENTYR_CONTROL(ui::builder::Canvas, BrightnessIcon)
    ZENTYR_CONTROL(ui::StaticTextEX, TextBrightness)
    ZENTYR_CONTROL(ui::builder::Canvas, KelvinPresetsIcon)
    ZENTYR_CONTROL(ui::StaticTextEX, TextPresets)
    ZENTYR_CONTROL(ui::builder::Canvas, KelvinSliderIcon)
    ZENTYR_CONTROL(ui::StaticTextEX, TextSlider)
    ZENTYR_CONTROL(ui::builder::Canvas, RGBSlidersIcon)
    ZENTYR_CONTROL(ui::StaticTextEX, TextSliders)
    ZENTYR_CONTROL(QLabel, ScreenTitle)
    ZENTYR_CONTROL(QLabel, ScreenSubTitle)
    ZENTYR_CONTROL(ui::builder::Canvas, ControlsIcon)
    ZENTYR_CONTROL(ui::builder::LineShape, Line1)
    const ui::builder::ControlTable& controls() const { return m_controls; }

    // Handlers.
    bool m_controlTypeRect_MouseDown(int index, int x, int y);
    void m_ControlType_Action(int index);
    void Event_Open();
    // Row index's fill: #5B5B5B with its box ticked, else #4D4D4D.
    void ToggleRect(int index);

private:
    ui::StaticTextEX* text(QStringView name) const { return controlLookup(m_controls).get<ui::StaticTextEX>(name); }
    ui::builder::ControlTable m_controls;
    ui::builder::BuildContext m_context;
    ui::DialogService* m_dialogs;
};

}  // namespace zentyr::pages
