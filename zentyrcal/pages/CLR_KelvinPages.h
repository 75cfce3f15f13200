#pragma once
// Wizard pages 5 and 6: how to set the display's own colour-temperature control (a set of
// presets, or a continuous slider) to the target white before the measurement. Twins from one
// table; they read the current display's target white and change nothing.
#include "zentyrcal/wizard/WizardPage.h"
#include "zentyrcal/pages/WizardPageKit.h"

#include "common/colour/Types.h"
#include "common/ui/builder/BuildContext.h"
#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/ControlTable.h"

#include <QLabel>

#include <cstdint>

namespace zentyr::pages {

// The temperature the pages name for a target white code: 6500 for "not adjusted" (-1), the
// code itself in kelvin, else the correlated temperature of the target white (code 0 or a D
// illuminant).
int64_t kelvinToShow(int32_t code, const colour::XYZColor& targetWhite);
// The instruction with the first "#1" (any case) replaced by the temperature ("#0").
QString kelvinInstruction(QString text, int64_t kelvin);

// What tells the twins apart.
struct KelvinPageKind {
    int number;
    const char* className;
    const char* titleKey;
    const char* instructionKey;
    const char* panel;          // the help rectangle, also its help topic
    const char* pictureCanvas;  // the picture's canvas
};

class CLR_KelvinPage : public app::WizardPage {
    Q_OBJECT
public:
    static bool IsEventImplemented(QStringView event);

    // Fills the instruction for the current display's target; the focus stays where it is.
    void OnSetActive() override;
    void OnButtonClick(bool&, int) override {}

    ZENTYR_CONTROL(QLabel, ScreenTitle)
    ZENTYR_CONTROL(QLabel, m_Instructions)
    ZENTYR_CONTROL(QLabel, StaticText2)
    QWidget* panel() const { return m_controls.widget(QString::fromLatin1(m_kind.panel)); }
    QWidget* picture() const { return m_controls.widget(QString::fromLatin1(m_kind.pictureCanvas)); }
    const ui::builder::ControlTable& controls() const { return m_controls; }

    void Event_Open() {}

protected:
    CLR_KelvinPage(const KelvinPageKind& kind, const ui::builder::BuildContext& context, QWidget* parent);

private:
    const KelvinPageKind& m_kind;
    const ui::builder::BuildContext m_context;
    ui::builder::ControlTable m_controls;
};

class CLR_KelvinPreset : public CLR_KelvinPage {
    Q_OBJECT
public:
    static constexpr int kNumber = 5;
    explicit CLR_KelvinPreset(const ui::builder::BuildContext& context, QWidget* parent = nullptr);
};

class CLR_KelvinSlider : public CLR_KelvinPage {
    Q_OBJECT
public:
    static constexpr int kNumber = 6;
    explicit CLR_KelvinSlider(const ui::builder::BuildContext& context, QWidget* parent = nullptr);
};

}  // namespace zentyr::pages
