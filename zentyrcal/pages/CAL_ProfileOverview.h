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
#include "zentyrcal/app/AppPrinting.h"
#include "zentyrcal/app/WizardPage.h"
#include "zentyrcal/pages/DisplayProfilePopup.h"
#include "zentyrcal/pages/ProfileOverviewWorld.h"

#include "common/colour/Types.h"
#include "common/ui/builder/BevelButton.h"
#include "common/ui/builder/BuildContext.h"
#include "common/ui/builder/Canvas.h"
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
    ui::builder::RectangleShape* ColorSpace() const { return rectangle(u"ColorSpace"); }
    QRadioButton* GamutRadio(int index) const { return m_controls.get<QRadioButton>(u"GamutRadio", index); }
    QLabel* sRGBLabel() const { return label(u"sRGBLabel"); }
    QLabel* NTSCLabel() const { return label(u"NTSCLabel"); }
    QLabel* AdobeRGBLabel() const { return label(u"AdobeRGBLabel"); }
    QLabel* DCIP3Label() const { return label(u"DCIP3Label"); }
    QLabel* Rec2020Label() const { return label(u"Rec2020Label"); }
    QLabel* ACESAP1Label() const { return label(u"ACESAP1Label"); }
    QLabel* CompareToTitle() const { return label(u"CompareToTitle"); }
    QLabel* ACESAP0Label() const { return label(u"ACESAP0Label"); }
    QLabel* DavinciLabel() const { return label(u"DavinciLabel"); }
    ui::builder::RectangleShape* ChooseProfiles() const { return rectangle(u"ChooseProfiles"); }
    QCheckBox* ProfileCheckBox2() const { return m_controls.get<QCheckBox>(u"ProfileCheckBox2"); }
    QCheckBox* ProfileCheckBox1() const { return m_controls.get<QCheckBox>(u"ProfileCheckBox1"); }
    QLabel* ChooseProfileTitle() const { return label(u"ChooseProfileTitle"); }
    ui::builder::BevelButton* CurrentDisplayProfilesCombo() const { return bevel(u"CurrentDisplayProfilesCombo"); }
    ui::builder::BevelButton* SecondDisplayProfilesCombo() const { return bevel(u"SecondDisplayProfilesCombo"); }
    QLabel* ScreenTitle() const { return label(u"ScreenTitle"); }
    QLabel* CompareYourDisplay() const { return label(u"CompareYourDisplay"); }
    QPushButton* ActionButtonCalibrateAnother() const { return helpButton(u"ActionButtonCalibrateAnother"); }
    QPushButton* ActionButtonAdvancedAnalysis() const
    {
        return m_controls.get<QPushButton>(u"ActionButtonAdvancedAnalysis");
    }
    QPushButton* ActionButtonPrint() const { return helpButton(u"ActionButtonPrint"); }
    ui::builder::RectangleShape* Rectangle1() const { return rectangle(u"Rectangle1"); }
    ui::builder::Canvas* GamutIcon() const { return m_controls.get<ui::builder::Canvas>(u"GamutIcon"); }
    QLabel* PercentAdobeRGBText1() const { return label(u"PercentAdobeRGBText1"); }
    QLabel* PercentAdobeRGBText2() const { return label(u"PercentAdobeRGBText2"); }
    QPushButton* ActionButtonViewInfo() const { return helpButton(u"ActionButtonViewInfo"); }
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
    QLabel* label(QStringView name) const { return m_controls.get<QLabel>(name); }
    ui::builder::BevelButton* bevel(QStringView name) const { return m_controls.get<ui::builder::BevelButton>(name); }
    QPushButton* helpButton(QStringView name) const { return m_controls.get<QPushButton>(name); }
    ui::builder::RectangleShape* rectangle(QStringView name) const
    {
        return m_controls.get<ui::builder::RectangleShape>(name);
    }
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
