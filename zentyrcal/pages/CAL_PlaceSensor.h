#pragma once
// Wizard page 1, the last before the measurement: where the sensor goes on the display being
// calibrated, drawn attention to by a few seconds of blinking outline, the prompts the coming
// run needs, and on Next (or a Go-menu jump) the runs of the current track with the record
// stamps, the one-click save and the brightness-target check.
#include "zentyrcal/wizard/WizardPage.h"
#include "zentyrcal/wizard/PlaceSensorWorld.h"
#include "zentyrcal/pages/WizardPageKit.h"

#include "common/colour/Types.h"
#include "common/ui/DialogService.h"
#include "common/ui/HelpOnHover.h"
#include "common/ui/builder/BuildContext.h"
#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/ControlTable.h"

#include <QLabel>
#include <QPixmap>

#include <cstddef>
#include <cstdint>

namespace zentyr::store {
class DisplayInfo;
}

namespace zentyr::pages {

// Lutorix.GetUncorrectedRampBlu: without a buffer only the count (negative: no ramp) and the
// time stamp; with one of count x 24 bytes also the readings, X, Y, Z as doubles each.
class BlueRampSource {
public:
    virtual ~BlueRampSource() = default;
    virtual void GetUncorrectedRampBlu(int32_t& count, int32_t& timeStamp, std::byte* buffer) const = 0;
};

class CAL_PlaceSensor : public app::WizardPage {
    Q_OBJECT
public:
    static constexpr int kNumber = 1;
    static constexpr const char* kReadingsFile = "UncorrectedData.csv";

    CAL_PlaceSensor(const ui::builder::BuildContext& context, ui::DialogService& dialogs, PlaceSensorWorld& world,
                    QWidget* parent = nullptr);
    ~CAL_PlaceSensor() override;

    static bool IsEventImplemented(QStringView event);

    void OnSetActive() override;
    bool OnKillActive() override;
    void OnButtonClick(bool& cancel, int type) override;

    // Accessors, in the order of the table (the canvases are HelpCanvas controls).
    ZENTYR_CONTROL(QLabel, ScreenTitle)
    ZENTYR_CONTROL(ui::builder::Canvas, PlaceZentyrCanvas)
    ZENTYR_CONTROL(QLabel, Message)
    ZENTYR_CONTROL(QLabel, BeforeYouBegin)
    ZENTYR_CONTROL(QLabel, m_DisplayTech)
    ZENTYR_CONTROL(ui::builder::Canvas, PlaceProjectorCanvas)
    ZENTYR_CONTROL(QLabel, Message1)
    const ui::builder::ControlTable& controls() const { return m_controls; }

    void Event_Open();
    // Blinking on the world's clock: one step each period until the duration has passed.
    void StartBlinking(int durationMs, int periodMs);
    void StopBlinking();
    void PerformAction();
    void OnTimer();
    bool blinking() const { return m_timer != 0; }

    // The uncorrected readings file (no step calls it): one line per call in the data folder.
    void LogReading(const BlueRampSource& gamma);
    static QString XYZ2Str(const colour::XYZColor& reading);
    QString readingsFilePath() const;

    int mBlinkCount = 0;
    int64_t mCalStat = 0;
    int32_t mFinishBlinking = 0;
    int mLastState = 0;
    QPixmap mPlaceSensor;
    QPixmap mPlaceSensorArrows;
    int mPlaceZentyrCanvasLeft = 0;
    int mPlaceZentyrCanvasTop = 0;

private:
    QPixmap picture(const char* name) const;
    int32_t tickCount() const;
    void redrawCorner() const;
    void schedulePrompt(const QString& message, const char* preferenceKey, display::DisplayId display);
    // The page's boxes: OK alone and the default, centred on the display; a key offers the
    // "Don't show again" box stored under it.
    ui::ConfirmRequest okBox(const QString& message, const QString& preferenceKey, display::DisplayId display) const;

    // The exit's parts (CAL_PlaceSensorExit.cpp).
    void runNormalRoute(plugins::IGamma& gamma, const QDateTime& start);
    // The current display object after a run: the calibration and measurement windows replace
    // it with one of their own kind, and what follows works on the one they measured.
    plugins::IGamma& displayAfterRun(plugins::IGamma& before);
    bool fullCalibrationDue(plugins::IGamma& gamma, const QDateTime& start);
    void saveOneClickProfile(plugins::IGamma& gamma, const QDateTime& start);
    void checkBrightnessTarget(plugins::IGamma& gamma);
    // The run's display records (WizardApp's); without them the nil-object error.
    store::DisplayInfo& records();
    void writeRecord(plugins::IGamma& gamma);
    void pressBackAfterFailedRun();

    ui::builder::BuildContext m_context;
    ui::DialogService& m_dialogs;
    PlaceSensorWorld& m_world;
    ui::builder::ControlTable m_controls;
    uint64_t m_timer = 0;  // mTimer: the clock's timer id, 0 for none
};

}  // namespace zentyr::pages
