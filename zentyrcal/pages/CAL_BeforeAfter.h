#pragma once
// Wizard page 0, the before/after page: a picture through the display's profile in the
// calibrated view (the display's correction loaded) or the uncalibrated one, and on its
// second tab four sliders that tune the correction by eye (ZentyrTune). The same class is the
// pane of the tuning window on each further display. Its tables are made in two steps
// (CAL_BeforeAfterLayout.cpp); the starting tab is one value for the page and every pane.
#include "zentyrcal/pages/WizardProofer.h"

#include "common/store/records/RecordGamma.h"
#include "common/ui/BetterLookingButton.h"
#include "common/ui/VektToolButton.h"
#include "common/ui/builder/BuildContext.h"
#include "common/ui/builder/Canvas.h"
#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/ControlTable.h"
#include "zentyrcal/pagekit/TuneValuesTag.h"
#include "zentyrcal/pages/ProofCanvas.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace zentyr::ui {
class DialogService;
}

namespace zentyr::pages {

class BeforeAfterTuner;
class ProofDialog;
class BeforeAfterWorld;

// The page's properties as a new instance holds them before its constructor runs.
struct BeforeAfterProperties {
    int64_t fLastProofTuneButton = 0;
    int64_t fProofTuneButton = 0;
    bool fUpdateMsgText = false;
    Adjustments mAdjustment{};
    Adjustments mAdjustmentSave{};
    bool mAfterCalibration = false;
    store::RecordGamma* mGamma = nullptr;  // the display tracker keeps the object
    bool mIgnoreSliderChange = false;
    SliderPositions mSliderValue{};
    SliderPositions mSliderValueOriginal{};
    std::shared_ptr<BeforeAfterTuner> mTuner;
    std::vector<ProofDialog*> ZentyrTuneWindow;  // closed (and so deleted) on leaving
};

class CAL_BeforeAfter : public proof::WizardProofer, public BeforeAfterProperties {
    Q_OBJECT
public:
    static constexpr int kNumber = 0;
    static constexpr int kSliders = 4;

    CAL_BeforeAfter(const ui::builder::BuildContext& context, ui::DialogService& dialogs, BeforeAfterWorld& world,
                    QWidget* parent = nullptr);
    ~CAL_BeforeAfter() override;

    // The tab the page and every pane open on (0 viewer, 1 tuning), kept by the wizard.
    int64_t mInitialTab() const;
    void setInitialTab(int64_t tab);
    // Utils.IsUnisync: the wizard runs the display-matching track.
    bool onMatchingTrack() const;

    // Accessors, in creation order.
    ZENTYR_CONTROL(QLabel, BeforeYouBegin)
    ZENTYR_CONTROL(QLabel, ZentyrProofTitle)
    ZENTYR_CONTROL(proof::ProofCanvas, BeforeAfterCanvas)
    ZENTYR_CONTROL(QStackedWidget, m_TabPanel)
    // The help rectangles; Qt knows them by their base.
    ZENTYR_CONTROL(ui::builder::RectangleShape, BrightnessSlider)
    ZENTYR_CONTROL(ui::builder::RectangleShape, GammaSlider)
    ZENTYR_CONTROL(ui::builder::RectangleShape, WhitePointSliders)
    ZENTYR_CONTROL(QPushButton, ActionButtonSwitch)
    ZENTYR_CONTROL(QLabel, Message11)
    ZENTYR_CONTROL(QLabel, Message1)
    ZENTYR_CONTROL(QGroupBox, GroupBox1)
    ZENTYR_CONTROL_ARRAY(ui::BSSliderControl, m_Slider)
    ZENTYR_CONTROL(QLabel, StaticText10)
    ZENTYR_CONTROL(QLabel, StaticText11)
    ZENTYR_CONTROL(QLabel, StaticText2)
    ZENTYR_CONTROL(QLabel, StaticText12)
    ZENTYR_CONTROL(QLabel, StaticText3)
    ZENTYR_CONTROL(QPushButton, m_ZentyrTuneSwitch)
    ZENTYR_CONTROL(QPushButton, m_ZentyrTuneReset)
    ZENTYR_CONTROL(QPushButton, m_ZentyrTuneSave)
    ZENTYR_CONTROL(QGroupBox, GroupBox2)
    ZENTYR_CONTROL(QLabel, StaticText9)
    ZENTYR_CONTROL(QLabel, StaticText8)
    ZENTYR_CONTROL(QGroupBox, GroupBox3)
    ZENTYR_CONTROL(QLabel, StaticText4)
    ZENTYR_CONTROL(QLabel, StaticText5)
    ZENTYR_CONTROL(QLabel, StaticText6)
    ZENTYR_CONTROL(QLabel, StaticText7)
    ZENTYR_CONTROL(QComboBox, ProofModePopup)
    ZENTYR_CONTROL(QLabel, ProofModeLabel)
    ZENTYR_CONTROL(proof::ShiftKeyTimer, ShiftTimer)
    ZENTYR_CONTROL(QPushButton, FullScreenButton)
    ZENTYR_CONTROL(ui::builder::LineShape, LineT)
    ZENTYR_CONTROL(ui::builder::LineShape, LineB)
    ZENTYR_CONTROL(ui::builder::LineShape, LineL)
    ZENTYR_CONTROL(ui::builder::LineShape, LineR)
    ZENTYR_CONTROL(QPushButton, OpenCustomButton)
    ZENTYR_CONTROL(QToolButton, ZentyrProofButton)
    ZENTYR_CONTROL(QToolButton, ZentyrTuneButton)
    ZENTYR_CONTROL(ui::VektToolButton, MagnifierButton)
    ZENTYR_CONTROL(ui::VektToolButton, HandButton)
    ZENTYR_CONTROL(QToolButton, FullScreenB)
    const ui::builder::ControlTable& controls() const { return m_controls; }

    // Handlers of the first step.
    void ActionButtonSwitch_Action();
    void m_Slider_ValueChanged(int index);
    void m_ZentyrTuneSwitch_Action();
    void m_ZentyrTuneReset_Action();
    void m_ZentyrTuneSave_Action();
    // Handlers of the second step.
    void ProofModePopup_Change();
    void FullScreenButton_Action();
    void OpenCustomButton_Action();
    void ZentyrProofButton_Action();
    void ZentyrTuneButton_Action();
    void MagnifierButton_Action();
    void HandButton_Action();
    void FullScreenB_Action();
    // The message labels take no pointer: their handlers do nothing.
    void Message1_MouseEnter() {}
    void Message1_MouseExit() {}
    bool Message1_MouseDown(int, int, int) { return false; }
    void Message11_MouseEnter() {}
    void Message11_MouseExit() {}
    bool Message11_MouseDown(int, int, int) { return false; }

    // The menu items of the wizard, by name, to the page base's handlers.
    bool AddMenuHandlers(const QString& item) { return handleMenuItem(item); }
    static const std::array<const char*, 10> kMenuItems;

    void SetTitles();
    void SetMessageText(const QString& message, const QString& hint);
    void EnableDisableControls(bool enable);

    // Tuning (CAL_BeforeAfterTuning.cpp).
    void BrightSlider(QSlider* slider);
    void GammaSlider(QSlider* slider);
    void xySlider(QSlider* first, QSlider* second);
    void SlidersReset(bool apply);
    void SlidersSave();
    void SlidersRestore();
    void SlidersSaveOriginal();
    void OnSwitchButton();
    void OnResetButton();
    void OnSaveButton();

    // Views, tabs, keys and painting (CAL_BeforeAfterViews.cpp).
    virtual void DoUpdateProofTuneButtons(int64_t tab, bool press);
    void OnChangeTab();
    void DoSwitchButton() override { OnSwitchButton(); }
    // Right and left arrow (characters 29 and 28) nudge the slider under the pointer; never handled.
    bool Event_KeyDown(const QString& key);
    void Event_Paint();
    // The pointer in global coordinates (the system's unless a test sets its own).
    std::function<QPoint()> pointerPosition;

    // Entry, leaving and the wizard's buttons (CAL_BeforeAfterEntry.cpp).
    virtual void Init(store::RecordGamma* gamma);
    void OnSetActive() override;
    bool OnKillActive() override;
    virtual void CheckForUnsavedChanges();
    /// The viewing is over: the display shows its profile's calibration again, and where the
    /// desktop's colour daemon keeps its ramp, the daemon's ramp (with its night light).
    void EndViewing();
    void OnButtonClick(bool& cancel, int type) override;
    BeforeAfterWorld& world() const { return m_world; }

    bool showsCalibratedView() const override { return mAfterCalibration; }
    bool isBeforeAfterPage() const override { return true; }
    void userImageDropped() override;

protected:
    proof::ShiftKeyTimer* viewerShiftTimer() const override { return ShiftTimer(); }
    std::array<ui::builder::LineShape*, 4> viewerFrameLines() const override
    {
        return {LineT(), LineB(), LineL(), LineR()};
    }
    const store::RecordGamma* viewerGamma() const override { return mGamma; }
    QRect viewerDisplayBounds() const override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Leaving the page's view, also for another image of the matching track.
    void LeaveView();
    ui::builder::LineShape* line(QStringView name) const
    {
        return controlLookup(m_controls).get<ui::builder::LineShape>(name);
    }
    void Constructor();
    void CreateControls();
    void message(const QString& text);
    // A profile write of the tuning (its status that of a profile element API), a failure told
    // in one box: the program's text, the file and the system's cause, the status as its signed
    // value. Returns that value, 0 for success.
    int32_t writeTellingFailure(const std::function<int64_t()>& write);
    void arrangeMainWindowButtons();
    // The slider values as they stand.
    SliderPositions sliderPositions() const;

    ui::builder::ControlTable m_controls;
    ui::builder::BuildContext m_context;
    ui::DialogService& m_dialogs;
    BeforeAfterWorld& m_world;
};

}  // namespace zentyr::pages
