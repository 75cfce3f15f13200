#pragma once
// The information window: for one display, its uncalibrated, target and calibrated white and
// black luminance, white point, primaries, colour error of white and 50 % gray, and gamma
// (InformationValues.h). With several displays a popup at the top picks the display shown,
// without changing the current one; with one, its name stands there. Russian and Japanese
// widen the value columns, Russian also takes a smaller text.
//
// The program keeps one interactive window in Globals.gInfo, which every change of a display's
// target or readings refreshes with SetInfo(). Printing draws a hidden copy of its own, which
// paints itself white with black text while Globals.gPrinting is set.
#include "common/ui/HackWindow.h"
#include "zentyrcal/tools/InformationDisplays.h"

class QLabel;
class QPushButton;

namespace zentyr::ui::builder {
class PopupMenu;
}

namespace zentyr::tools {

class Information : public ui::HackWindow {
    Q_OBJECT
public:
    static constexpr const char* kHelpPage = "HLP_InformationWindow.htm";
    static constexpr int kWidth = 270, kWideWidth = 307;

    explicit Information(InformationServices services, QWidget* parent = nullptr);

    // Refills the value labels for the display; none stands for the tracker's current one,
    // unless the popup shows another display, which then stays.
    void SetInfo(const InformationGammaPtr& display);
    // SetInfo(nil), as the program refreshes the window it holds.
    void SetInfo() { SetInfo(nullptr); }

    // Controls, in the order of the class table.
    QLabel* m_TxtInfoLuminance() const;
    QLabel* StaticText3() const;
    QLabel* StaticText4() const;
    QLabel* StaticText5() const;
    QLabel* StaticText6() const;
    QLabel* StaticText9() const;
    QLabel* StaticText12() const;
    QLabel* StaticText15() const;
    QLabel* m_TxtDisplayName() const;
    QWidget* Line1() const;
    QLabel* StaticText18() const;
    QLabel* StaticText19() const;
    QLabel* m_TxtBlackLevel() const;
    QLabel* m_TxtLuminance() const;
    QWidget* Line2() const;
    QWidget* Line3() const;
    QWidget* Line4() const;
    QLabel* m_TxtWhitePointXCtl() const;
    QWidget* Line5() const;
    QLabel* m_TxtWhitePointYCtl() const;
    QLabel* m_TxtPhosphorsXCtl() const;
    QLabel* m_TxtPhosphorsYCtl() const;
    QLabel* m_TxtColorTempDeltaCtl() const;
    QWidget* Line6() const;
    QLabel* m_TxtGammaCtl() const;
    QLabel* StaticText20() const;
    QLabel* StaticText10() const;
    QPushButton* m_Help1() const;
    ui::builder::PopupMenu* m_selectMonitorControl() const;

    // Handlers.
    void m_Help1_Action();
    void m_selectMonitorControl_Open();
    void m_selectMonitorControl_Change();
    bool Event_KeyDown(int, const QString& key);
    // The language's text size for a label: 12 for Russian, else as built.
    void FitTextIntoArea(QLabel& label);

signals:
    void infoSet();

protected:
    void onOpen() override;                        // Event_Open
    void onPaint(QPainter& g) override;            // Event_Paint
    void closeEvent(QCloseEvent* event) override;  // Event_Close

private:
    QString language() const;  // upper-cased
    void fitGroup(std::initializer_list<QLabel*> labels);

    InformationServices m_services;
    bool m_printLook = false;  // once printed on, the window stays white
};

}  // namespace zentyr::tools
