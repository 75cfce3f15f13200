#pragma once
// Wizard page 34: the user lays the colorimeter on the desk and Next takes one reading of the
// room light. The reading is stored in the current display object, sorted into one of five
// levels and published with the level's recommended white point and white luminance in the
// wizard's shared state (gAmbientIndex, gAmbientText, the two recommendations), which the
// analysis page, the expert console and the display-matching settings read. Other pages
// measure through the newest page, the state's gSelf.
#include "zentyrcal/wizard/WizardPage.h"
#include "zentyrcal/wizard/RoomLightWorld.h"
#include "zentyrcal/pages/WizardPageKit.h"

#include "common/ui/builder/BuildContext.h"
#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/ControlTable.h"

#include <QLabel>

#include <array>
#include <cstdint>

namespace zentyr::pages {

class TGT_AmbientMeasurement : public app::WizardPage {
    Q_OBJECT
public:
    static constexpr int kNumber = 34;
    // Perform: a reading was taken and published, or none was.
    static constexpr int64_t kMeasured = 1, kNotMeasured = 2;

    // world must outlive the page.
    TGT_AmbientMeasurement(const ui::builder::BuildContext& context, RoomLightWorld& world, QWidget* parent = nullptr);

    // TGT_AmbientMeasurement.gSelf: the newest page; nullptr before one is made or once it is gone.
    TGT_AmbientMeasurement* gSelf() const;

    // Takes one reading and publishes its level: kMeasured or kNotMeasured. A failed attempt
    // changes neither the shared values nor the display object.
    int64_t Perform();
    // Left by a shortcuts-popup workflow at once; otherwise only after a reading, else a beep.
    bool OnKillActive() override;
    // The level's name; "Str5555" outside 0-4.
    QString GetStr5555(int64_t level) const;

    // The level thresholds in lux: the CRT's and every other display type's (the same values).
    std::array<int64_t, 5> mLevelCRT{};
    std::array<int64_t, 5> mLevelLCD{};

    ZENTYR_CONTROL(QLabel, ScreenTitle)
    ZENTYR_CONTROL(QLabel, m_Instructions)
    ZENTYR_CONTROL(QWidget, Rectangle1)
    ZENTYR_CONTROL(QWidget, Canvas3)
    ZENTYR_CONTROL(QWidget, Line1)
    ZENTYR_CONTROL(QWidget, Rectangle2)
    ZENTYR_CONTROL(QWidget, Canvas1)
    ZENTYR_CONTROL(QLabel, StaticText2)
    ZENTYR_CONTROL(QLabel, StaticText3)
    const ui::builder::ControlTable& controls() const { return m_controls; }

    void ScreenTitle_Open();
    void Event_Open();

private:
    ui::builder::BuildContext m_context;
    RoomLightWorld& m_world;
    ui::builder::ControlTable m_controls;
};

}  // namespace zentyr::pages
