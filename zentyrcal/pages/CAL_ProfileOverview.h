#pragma once
// Wizard page 23, the last page of a calibration: the gamut of the display's new profile on a
// CIE 1931 xy chart against one reference space (sRGB, NTSC, AdobeRGB or P3), optionally with
// a second installed profile, each with its coverage of the reference space, and the follow-up
// actions (calibrate another display, print, the display's information). While it is shown
// Next reads "Quit"; the page order gives no page after it, so Next ends the program.
//
// The comparison sets hold the primaries read from a profile's QV02 tag. A set counts as read
// only after a read that answered 0: an unread set (never read, or its last read failed) draws
// no triangle, no markers and no coverage sentence, so no profile is shown with another's
// primaries.
#include "zentyrcal/wizard/GamutChartPage.h"
#include "zentyrcal/wizard/WizardPage.h"
#include "zentyrcal/pages/DisplayProfilePopup.h"
#include "zentyrcal/wizard/ProfileOverviewWorld.h"

#include "common/colour/Types.h"
#include "common/ui/builder/BevelButton.h"
#include "common/ui/builder/BuildContext.h"
#include "common/ui/builder/Canvas.h"
#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/ControlTable.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>

#include <cstdint>

class QPainter;

namespace zentyr::pages {

class CAL_ProfileOverview : public app::WizardPage, public app::GamutChartPage {
    Q_OBJECT
public:
    static constexpr int kNumber = 23;
    // Reference spaces the page offers: GamutRadio members 0 to 3.
    static constexpr int kOfferedSpaces = 4;

    struct xyColor {
        double x = 0;
        double y = 0;
    };

    CAL_ProfileOverview(const ui::builder::BuildContext& context, ProfileOverviewWorld& world,
                        QWidget* parent = nullptr);

    static bool IsEventImplemented(QStringView event);

    void OnSetActive() override;
    bool OnKillActive() override;
    void OnButtonClick(bool& cancel, int type) override;

    // The rendered chart, m_scaleFactor pixels per point of GamutIcon; null until drawn.
    QPixmap FilledGamut() const override { return QPixmap::fromImage(m_filledGamut); }
    const QImage& filledGamutImage() const { return m_filledGamut; }
    int m_scaleFactor = 1;
    bool mInitializing = true;
    bool fExpansionDone = false;

    QStringList m1stDisplayProfile, m2ndDisplayProfile;
    colour::XYZColor mRedPoint, mGreenPoint, mBluePoint, mWhitePoint;
    colour::XYZColor mRedPoint2, mGreenPoint2, mBluePoint2, mWhitePoint2;

    // Accessors, in the order of the page's tables (the three panels are HelpRectangles, the
    // calibrate-another, print and view-info buttons HelpPushButtons).
    ZENTYR_CONTROL(ui::builder::RectangleShape, ColorSpace)
    ZENTYR_CONTROL_ARRAY(QRadioButton, GamutRadio)
    ZENTYR_CONTROL(QLabel, sRGBLabel)
    ZENTYR_CONTROL(QLabel, NTSCLabel)
    ZENTYR_CONTROL(QLabel, AdobeRGBLabel)
    ZENTYR_CONTROL(QLabel, DCIP3Label)
    ZENTYR_CONTROL(QLabel, Rec2020Label)
    ZENTYR_CONTROL(QLabel, ACESAP1Label)
    ZENTYR_CONTROL(QLabel, CompareToTitle)
    ZENTYR_CONTROL(QLabel, ACESAP0Label)
    ZENTYR_CONTROL(QLabel, DavinciLabel)
    ZENTYR_CONTROL(ui::builder::RectangleShape, ChooseProfiles)
    ZENTYR_CONTROL(QCheckBox, ProfileCheckBox2)
    ZENTYR_CONTROL(QCheckBox, ProfileCheckBox1)
    ZENTYR_CONTROL(QLabel, ChooseProfileTitle)
    ZENTYR_CONTROL(ui::builder::BevelButton, CurrentDisplayProfilesCombo)
    ZENTYR_CONTROL(ui::builder::BevelButton, SecondDisplayProfilesCombo)
    ZENTYR_CONTROL(QLabel, ScreenTitle)
    ZENTYR_CONTROL(QLabel, CompareYourDisplay)
    ZENTYR_CONTROL(QPushButton, ActionButtonCalibrateAnother)
    ZENTYR_CONTROL(QPushButton, ActionButtonAdvancedAnalysis)
    ZENTYR_CONTROL(QPushButton, ActionButtonPrint)
    ZENTYR_CONTROL(ui::builder::RectangleShape, Rectangle1)
    ZENTYR_CONTROL(ui::builder::Canvas, GamutIcon)
    ZENTYR_CONTROL(QLabel, PercentAdobeRGBText1)
    ZENTYR_CONTROL(QLabel, PercentAdobeRGBText2)
    ZENTYR_CONTROL(QPushButton, ActionButtonViewInfo)
    const ui::builder::ControlTable& controls() const { return m_controls; }
    // The space label of a GamutRadio member.
    QLabel* spaceLabel(int index) const;

    // Handlers.
    void GamutRadio_Action(int index);
    bool spaceLabel_MouseDown(int index);
    bool sRGBLabel_MouseDown(int, int, int) { return spaceLabel_MouseDown(0); }
    bool NTSCLabel_MouseDown(int, int, int) { return spaceLabel_MouseDown(1); }
    bool AdobeRGBLabel_MouseDown(int, int, int) { return spaceLabel_MouseDown(2); }
    bool DCIP3Label_MouseDown(int, int, int) { return spaceLabel_MouseDown(3); }
    bool Rec2020Label_MouseDown(int, int, int) { return spaceLabel_MouseDown(4); }
    bool ACESAP1Label_MouseDown(int, int, int) { return spaceLabel_MouseDown(5); }
    bool ACESAP0Label_MouseDown(int, int, int) { return spaceLabel_MouseDown(6); }
    bool DavinciLabel_MouseDown(int, int, int) { return spaceLabel_MouseDown(7); }
    void ProfileCheckBox2_Action();
    void ProfileCheckBox1_Action();
    void CurrentDisplayProfilesCombo_Action();
    void SecondDisplayProfilesCombo_Action();
    void ActionButtonCalibrateAnother_Action();
    void ActionButtonAdvancedAnalysis_Action();
    void ActionButtonPrint_Action();
    void GamutIcon_Paint(int, QPainter& g);
    void ActionButtonViewInfo_Action();
    void Event_Open();
    void Event_Paint(int, QPainter& g);

    // The chart (ProfileOverviewChart.cpp).
    void FillGamut();
    // QV02_Read of the file into the four colours, its code unchanged.
    static int64_t GetRGBW(const QString& profile, colour::XYZColor& red, colour::XYZColor& green,
                           colour::XYZColor& blue, colour::XYZColor& white);
    // Chart coordinates at scale 1 (X right, Y down, Z 0): x 0-0.8 onto 39-366, y 0-0.9 onto
    // 383-16; no rounding, no clamping.
    static colour::XYZColor ScaleXY(xyColor point);
    static xyColor XYZToxy(colour::XYZColor colour);

    // Whether a comparison set's last read succeeded.
    bool set1Read() const { return m_set1Read; }
    bool set2Read() const { return m_set2Read; }

private:
    QLabel* label(QStringView name) const { return controlLookup(m_controls).get<QLabel>(name); }
    void setNextCaption(const QString& caption) const;
    DisplayProfileSource profileSource() const;
    // One comparison set: read from the file of the menu row; read only when the read answered 0.
    bool readSet(const QStringList& files, int row, bool second);
    void chooseProfile(ui::builder::BevelButton& button, const QStringList& files, QCheckBox& box, bool second);
    // Step 8 of the chart's drawing: the second display is shown.
    bool secondShown() const;
    int selectedSpace() const;

    ui::builder::ControlTable m_controls;
    ProfileOverviewWorld& m_world;
    QImage m_filledGamut;
    bool m_set1Read = false, m_set2Read = false;
};

}  // namespace zentyr::pages
