#pragma once
// The report window: one page of formatted text per report section under a row of section
// tabs, the reference switches, a zoom panel per page, Print and Close, and the hidden
// combined document ft that is printed and exported. Built from its tables (the frame and
// 66 controls); the report readers reach it through ReportPages, the section charts through
// the accessors, ft, the rating store and the switches.
#include "common/colour/Types.h"
#include "common/ui/builder/BuildContext.h"
#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/ControlTable.h"
#include "common/ui/builder/KindRegistry.h"
#include "zentyrcalqorvel/report/controls/VuzedodeAquaTabPanelDeux.h"
#include "zentyrcalqorvel/report/controls/ZoomPanel.h"
#include "zentyrcalqorvel/report/reading/ReportPages.h"
#include "zentyrcalqorvel/report/reading/ReportReader.h"
#include "zentyrcalqorvel/report/reading/ReportSections.h"
#include "zentyrcalqorvel/report/text/ReportText.h"

#include <QCheckBox>
#include <QDate>
#include <QDomDocument>
#include <QEventLoop>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QPainter;

namespace zentyr::net {
class ShareInfo;
}
namespace zentyr::ui {
class DialogService;
struct PrintParms;
}  // namespace zentyr::ui

namespace zentyr::qorvel {

class Globals;
class SectionsForward;

// What the window reaches outside itself.
struct ReportWindowWiring {
    Globals* globals = nullptr;                 // Displayname, gbFirstPage, gNewPrefs ("shareInformation"), gGamma
    ui::DialogService* dialogs = nullptr;       // save, print, page set-up, messages
    ui::PrintParms* printSetup = nullptr;       // the page set-up kept for the run (App)
    net::ShareInfo* reports = nullptr;          // the usage report upload; none: nothing sent
    std::function<uint32_t()> analysedDisplay;  // gGamma's display; none: globals'
    std::function<void(QWidget* window, uint32_t display, int mode)> placeOnDisplay;
    std::function<bool()> quitting;      // App.fQuitting
    std::function<void()> startingPage;  // wndMain.DoStartingPage
    std::function<QDate()> today;        // the local date; none: the system's
    QString preferencesFolder;           // the application's folder of "Orvanta"; none: the name rules'
};

// The named handlers of one section page, each forwarding to the shared page handler.
#define ZENTYR_REPORT_PAGE_HANDLERS(Text, Zoom, Section)                                                               \
    QScrollBar* Text##_GetVerticalScrollbar() { return pageVerticalScrollbar(Section); }                               \
    QScrollBar* Text##_GetHorizontalScrollbar() { return pageHorizontalScrollbar(Section); }                           \
    void Text##_MouseMove(int, int) { pageMouseMove(Section); }                                                        \
    void Text##_SingleClick(int, int) { pageSingleClick(Section); }                                                    \
    void Zoom##_ValueChanged(int64_t mode) { pageZoomChanged(Section, mode); }

// One reference switch: the box's change refills its page, its caption's press toggles it.
#define ZENTYR_REPORT_SWITCH_HANDLERS(Box, Caption)                                                                    \
    void Box##_Action() { switchChanged(Box()); }                                                                      \
    bool Caption##_MouseDown(int, int x, int y)                                                                        \
    {                                                                                                                  \
        (void)x;                                                                                                       \
        (void)y;                                                                                                       \
        return captionPressed(Box());                                                                                  \
    }

class wndReport : public QWidget, public ReportPages {
    Q_OBJECT
public:
    static constexpr int kOpenedWidth = 999;
    static constexpr int kFiguresToZoomGap = 12;  // as the window is laid out at its full width
    static constexpr double kZoomStep = 0.25;

    wndReport(const ui::builder::BuildContext& context, ReportWindowWiring wiring, QWidget* parent = nullptr);
    ~wndReport() override;

    // The section charts the readers hand their values to; none: nothing is drawn.
    void setSections(ReportSections* sections);
    ReportReader& reader() { return *m_reader; }
    QDomDocument& mReportXML() { return m_reader->mReportXML; }
    base::Status FillAll(const ReportFlags& flags) { return m_reader->FillAll(flags); }
    bool LoadFromXML(const QString& path, const std::function<void()>& beforeRefusal = {})
    {
        return m_reader->LoadFromXML(path, beforeRefusal);
    }

    // Properties read and written by the section charts.
    QImage FilledGamut;
    colour::XYZColor gammutblack{}, gammutblue{}, gammutgreen{}, gammutred{}, gammutwhite{};
    std::array<double, 8> mMonitorRating{};
    bool openprev = false;
    int64_t savelumcount = 0;
    int64_t savelumcount2 = 0;
    std::vector<std::vector<colour::XYZColor>> savelums{{colour::XYZColor{}}};
    std::vector<double> savetgamma;

    // The text page of a section (0 gamut ... 6 rating); GammutText for any other number.
    report::ReportText* sectionPage(int64_t section) const;

    ZENTYR_CONTROL(report::VuzedodeAquaTabPanelDeux, tabs)
    ZENTYR_CONTROL(QLabel, lblShowDisplayName)
    ZENTYR_CONTROL(QLabel, lblDisplayName)
    ZENTYR_CONTROL(report::ReportText, ft)
    ZENTYR_CONTROL(QPushButton, Save)
    ZENTYR_CONTROL(QStackedWidget, PagePanel1)
    ZENTYR_CONTROL(QLabel, NTSCText)
    ZENTYR_CONTROL(QCheckBox, NTSCchkbx)
    ZENTYR_CONTROL(QLabel, sRGBText)
    ZENTYR_CONTROL(QCheckBox, sRGBchkbx)
    ZENTYR_CONTROL(QLabel, AdobeRGBText)
    ZENTYR_CONTROL(QCheckBox, AdobeRGBchkbx)
    ZENTYR_CONTROL(QLabel, StaticText1)
    ZENTYR_CONTROL(report::ReportText, UniformityText)
    ZENTYR_CONTROL(report::FTScrollbar, FTScrollbar5)
    ZENTYR_CONTROL(report::FTScrollbar, FTScrollbar6)
    ZENTYR_CONTROL(QLabel, gamma22text)
    ZENTYR_CONTROL(QCheckBox, gamma22chkbx)
    ZENTYR_CONTROL(QLabel, gamma18text)
    ZENTYR_CONTROL(QCheckBox, gamma18chkbx)
    ZENTYR_CONTROL(QLabel, StaticText2)
    ZENTYR_CONTROL(report::ReportText, ContrastText)
    ZENTYR_CONTROL(report::FTScrollbar, FTScrollbar7)
    ZENTYR_CONTROL(report::FTScrollbar, FTScrollbar8)
    ZENTYR_CONTROL(report::ReportText, OSDText)
    ZENTYR_CONTROL(report::FTScrollbar, FTScrollbar9)
    ZENTYR_CONTROL(report::FTScrollbar, FTScrollbar10)
    ZENTYR_CONTROL(report::ReportText, GammutText)
    ZENTYR_CONTROL(report::FTScrollbar, FTScrollbar3)
    ZENTYR_CONTROL(report::FTScrollbar, FTScrollbar4)
    ZENTYR_CONTROL(report::ReportText, ToneText)
    ZENTYR_CONTROL(report::FTScrollbar, FTScrollbar1)
    ZENTYR_CONTROL(report::FTScrollbar, FTScrollbar2)
    ZENTYR_CONTROL(report::ZoomPanel, zpUniformity)
    ZENTYR_CONTROL(report::ZoomPanel, zpTone)
    ZENTYR_CONTROL(report::ZoomPanel, zpContrast)
    ZENTYR_CONTROL(report::ZoomPanel, zpOSD)
    ZENTYR_CONTROL(report::ZoomPanel, zpCalibrationAccuracy)
    ZENTYR_CONTROL(report::ReportText, CalibrationAccuracyText)
    ZENTYR_CONTROL(report::FTScrollbar, FTScrollbar12)
    ZENTYR_CONTROL(report::FTScrollbar, FTScrollbar11)
    ZENTYR_CONTROL(report::ReportText, MonitorRatingText)
    ZENTYR_CONTROL(report::FTScrollbar, FTScrollbar13)
    ZENTYR_CONTROL(report::FTScrollbar, FTScrollbar14)
    ZENTYR_CONTROL(QLabel, PercentAdobeRGBText)
    ZENTYR_CONTROL(QLabel, PercentSRGBText)
    ZENTYR_CONTROL(report::ZoomPanel, zpMonitorRating)
    ZENTYR_CONTROL(report::ZoomPanel, zpGammut)
    ZENTYR_CONTROL(QCheckBox, DCIP3chkbx)
    ZENTYR_CONTROL(QLabel, DCIP3Text)
    ZENTYR_CONTROL(QLabel, PercentDCIP3Text)
    ZENTYR_CONTROL(QLabel, PercentNTSCText)
    ZENTYR_CONTROL(QLabel, Rec2020Text)
    ZENTYR_CONTROL(QCheckBox, Rec2020chkbx)
    ZENTYR_CONTROL(QLabel, ACESAP1Text)
    ZENTYR_CONTROL(QCheckBox, ACESAP1chkbx)
    ZENTYR_CONTROL(QLabel, ACESAP0Text)
    ZENTYR_CONTROL(QCheckBox, ACESAP0chkbx)
    ZENTYR_CONTROL(QLabel, DavinciText)
    ZENTYR_CONTROL(QCheckBox, Davincichkbx)
    ZENTYR_CONTROL(QPushButton, Close)
    ZENTYR_CONTROL(QPushButton, Print)
    ZENTYR_CONTROL(QLabel, PercentRec2020Text)
    ZENTYR_CONTROL(QLabel, PercentACESAP1Text)
    ZENTYR_CONTROL(QLabel, PercentACESAP0Text)
    ZENTYR_CONTROL(QLabel, PercentDavinciText)

    const ui::builder::ControlTable& controls() const { return m_controls; }

    // Window events.
    void Event_Open();
    void Event_Paint(QPainter& g);
    void Event_Resized();
    void Event_Resizing() {}
    void Event_Maximize() {}
    bool Event_KeyDown(const QString& key);
    bool windowKeyDown(int, const QString& key) { return Event_KeyDown(key); }
    void Event_Close();
    // Shown application-modal until closed.
    void ShowModal();

    // The backdrop: the rounded panel behind the pages with the shadow under the tabs.
    QImage Draw_BackDrop() const;
    QImage Draw_Border_Shadow() const;
    bool backgroundOn() const { return m_backgroundOn; }

    // Tabs, decoration, commands.
    void tabs_ValueChanged();
    void followTabRows();
    void PagePanel1_Change();
    void ft_PostPageDraw(QPainter& g, int page, bool printing, double s);
    void Save_Action() { SaveReports(); }
    void Print_Action() { PrintReports(); }
    void Close_Action() { close(); }
    int64_t GetPanelID() const;

    // Saving, exporting, printing, uploading.
    void SaveAndShowReport(const QDomDocument& report, const QString& displayName);
    void SaveReports();
    void PrintReports();

    // The reference switches.
    ZENTYR_REPORT_SWITCH_HANDLERS(sRGBchkbx, sRGBText)
    ZENTYR_REPORT_SWITCH_HANDLERS(AdobeRGBchkbx, AdobeRGBText)
    ZENTYR_REPORT_SWITCH_HANDLERS(DCIP3chkbx, DCIP3Text)
    ZENTYR_REPORT_SWITCH_HANDLERS(NTSCchkbx, NTSCText)
    ZENTYR_REPORT_SWITCH_HANDLERS(Rec2020chkbx, Rec2020Text)
    ZENTYR_REPORT_SWITCH_HANDLERS(ACESAP1chkbx, ACESAP1Text)
    ZENTYR_REPORT_SWITCH_HANDLERS(ACESAP0chkbx, ACESAP0Text)
    ZENTYR_REPORT_SWITCH_HANDLERS(Davincichkbx, DavinciText)
    ZENTYR_REPORT_SWITCH_HANDLERS(gamma22chkbx, gamma22text)
    ZENTYR_REPORT_SWITCH_HANDLERS(gamma18chkbx, gamma18text)

    // The page tools.
    ZENTYR_REPORT_PAGE_HANDLERS(GammutText, zpGammut, 0)
    ZENTYR_REPORT_PAGE_HANDLERS(ToneText, zpTone, 1)
    ZENTYR_REPORT_PAGE_HANDLERS(ContrastText, zpContrast, 2)
    ZENTYR_REPORT_PAGE_HANDLERS(OSDText, zpOSD, 3)
    ZENTYR_REPORT_PAGE_HANDLERS(UniformityText, zpUniformity, 4)
    ZENTYR_REPORT_PAGE_HANDLERS(CalibrationAccuracyText, zpCalibrationAccuracy, 5)
    ZENTYR_REPORT_PAGE_HANDLERS(MonitorRatingText, zpMonitorRating, 6)
    void GammutText_Paint(int, QPainter&) {}

    // ReportPages.
    void emptySection(ReportSection section) override;
    void resetCombined() override;
    void appendParagraph(ReportSection section, double spaceBefore, const QString& text) override;
    void setDisplayNameLabels(const QString& caption, const QString& name) override;
    void selectTab(int64_t tab) override;
    void showWaitPointer() override;
    void showArrowPointer() override;
    void setSavelumcount(int64_t count) override { savelumcount = count; }
    void resetRatings() override { mMonitorRating.fill(-1); }

    // The pointers over a page in the zoom modes (our own magnifiers).
    static QCursor zoomInCursor();
    static QCursor zoomOutCursor();
    // "cie_vect.png" as our writer makes it.
    static QByteArray cieChartPng();
    QString cieChartPath() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void connectPages();
    void writeChartPicture();
    void switchChanged(QCheckBox* box);
    bool captionPressed(QCheckBox* box);
    QScrollBar* pageVerticalScrollbar(int section);
    QScrollBar* pageHorizontalScrollbar(int section);
    void pageMouseMove(int section);
    void pageSingleClick(int section);
    void pageZoomChanged(int section, int64_t mode);
    void recomposeShownSection();
    /// The combined document of every section again, when a switch left it with only its own.
    void wholeCombined();
    void reportFailure(const QString& summary, const QString& file, const QString& reason);
    uint32_t analysedDisplay() const;

    friend struct ReportWindowTables;
    ReportWindowWiring m_wiring;
    ui::builder::KindRegistry m_kinds;
    ui::builder::ControlTable m_controls;
    std::unique_ptr<SectionsForward> m_sections;
    std::unique_ptr<ReportReader> m_reader;
    bool m_backgroundOn = true;
    int m_extraTabRowsHeight = 0;  // what followTabRows added for the rows after the first
    bool m_opened = false;
    bool m_combinedPartial = false;  // a switch refilled only some sections
    QPointer<QEventLoop> m_modal;
};

// The program's one report window, made at its first use (the accessor wndReport); owned by
// the program's shell and passed to whoever shows or fills the report.
class ReportWindowAccess {
public:
    ReportWindowAccess(ui::builder::BuildContext context, std::function<ReportWindowWiring()> wiring)
        : m_context(std::move(context)), m_wiring(std::move(wiring))
    {
    }
    // The window; made, built and opened now when there is none yet.
    wndReport& operator()();
    bool exists() const { return m_window != nullptr; }
    // The charts the window hands its sections to, now and when it is made.
    void setSections(ReportSections* sections);

private:
    ui::builder::BuildContext m_context;
    std::function<ReportWindowWiring()> m_wiring;
    ReportSections* m_sections = nullptr;
    std::unique_ptr<wndReport> m_window;
};

}  // namespace zentyr::qorvel
