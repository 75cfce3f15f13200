/*
 * Runs the report window: seven section pages behind a tab strip, plus a combined text, ft(), that
 * has its own drawing hook after each printed page. The constructor builds the controls from
 * layout tables, then wires the pages, then runs Event_Open, and that order matters because the
 * accessors read the finished control table. A section number indexes one static table that leads
 * to the page's text, scroll bars, zoom panel and handlers. The reader's chart calls pass through
 * a forwarder whose target can be set later, and closing hides the window, which also ends the
 * modal loop.
 */
#include "zentyrcalqorvel/report/window/wndReport.h"

#include "common/base/Utils.h"
#include "common/texts/Qorvel_Strings1.h"
#include "common/ui/CustomColors.h"
#include "common/ui/builder/WindowBuilder.h"
#include "zentyrcalqorvel/app/Globals.h"
#include "zentyrcalqorvel/app/QorvelIdentity.h"
#include "zentyrcalqorvel/report/controls/MaskedPicture.h"
#include "zentyrcalqorvel/report/controls/ReportControlKinds.h"
#include "zentyrcalqorvel/report/text/ReportTextKinds.h"
#include "zentyrcalqorvel/report/window/wndReportLayout.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace zentyr::qorvel {

namespace Qorvel_Strings1 = texts::Qorvel_Strings1;
using report::ReportText;

// The readers' charts, or nothing until the charts are given.
class SectionsForward : public ReportSections {
public:
    // Not owned, and null until setSections() is called; every call below is dropped while it is
    // null. The reader keeps working with this one object, so the target can be exchanged without
    // rebuilding the reader.
    ReportSections* target = nullptr;

    void FillGamut(const colour::XYZColor& black, const colour::XYZColor& red, const colour::XYZColor& green,
                   const colour::XYZColor& blue, const colour::XYZColor& white) override
    {
        if (target)
            target->FillGamut(black, red, green, blue, white);
    }
    void FillTone(const std::vector<colour::XYZColor>& readings, const QString& title, double targetGamma) override
    {
        if (target)
            target->FillTone(readings, title, targetGamma);
    }
    void FillContrast(const std::vector<colour::XYZColor>& blacks, const std::vector<colour::XYZColor>& whites) override
    {
        if (target)
            target->FillContrast(blacks, whites);
    }
    void FillOSD(const QStringList& names, const std::vector<colour::XYZColor>& blacks,
                 const std::vector<colour::XYZColor>& whites) override
    {
        if (target)
            target->FillOSD(names, blacks, whites);
    }
    void FillUniformity(const QString& title, const std::vector<colour::XYZColor>& readings, bool color) override
    {
        if (target)
            target->FillUniformity(title, readings, color);
    }
    void FillColorAccuracy(const QStringList& names, const std::vector<colour::LabColor>& reference,
                           const std::vector<colour::LabColor>& measured, const std::vector<double>& deltaE,
                           double minimum, double maximum, double average,
                           const std::vector<int64_t>& displayed) override
    {
        if (target)
            target->FillColorAccuracy(names, reference, measured, deltaE, minimum, maximum, average, displayed);
    }
    void FillMonitorRating() override
    {
        if (target)
            target->FillMonitorRating();
    }
};

namespace {

// The seven pages in section order with their controls and named handlers.
struct PageRow {
    // The first four are control names looked up in the built control table; the rest are the
    // window's members that serve this page.
    const char16_t* text;
    const char16_t* vertical;
    const char16_t* horizontal;
    const char16_t* zoom;
    QScrollBar* (wndReport::*getVertical)();
    QScrollBar* (wndReport::*getHorizontal)();
    void (wndReport::*mouseMove)(int, int);
    void (wndReport::*singleClick)(int, int);
    void (wndReport::*zoomChanged)(int64_t);
};

// The empty u"" in front of each stringized name makes the joined literal char16_t. The pasted
// names mean that renaming a control also requires renaming its _GetVerticalScrollbar, _MouseMove
// and similar members.
#define ZENTYR_PAGE_ROW(Text, Vertical, Horizontal, Zoom)                                                              \
    PageRow                                                                                                            \
    {                                                                                                                  \
        u"" #Text, u"" #Vertical, u"" #Horizontal, u"" #Zoom, &wndReport::Text##_GetVerticalScrollbar,                 \
            &wndReport::Text##_GetHorizontalScrollbar, &wndReport::Text##_MouseMove, &wndReport::Text##_SingleClick,   \
            &wndReport::Zoom##_ValueChanged                                                                            \
    }

// The index is the section number, so the order must match sectionTitles() and the pages of
// PagePanel1. The scroll bar numbers follow no pattern: in some rows the vertical bar has the
// higher number, in others the lower.
const PageRow kPages[] = {
    ZENTYR_PAGE_ROW(GammutText, FTScrollbar3, FTScrollbar4, zpGammut),
    ZENTYR_PAGE_ROW(ToneText, FTScrollbar1, FTScrollbar2, zpTone),
    ZENTYR_PAGE_ROW(ContrastText, FTScrollbar8, FTScrollbar7, zpContrast),
    ZENTYR_PAGE_ROW(OSDText, FTScrollbar10, FTScrollbar9, zpOSD),
    ZENTYR_PAGE_ROW(UniformityText, FTScrollbar6, FTScrollbar5, zpUniformity),
    ZENTYR_PAGE_ROW(CalibrationAccuracyText, FTScrollbar12, FTScrollbar11, zpCalibrationAccuracy),
    ZENTYR_PAGE_ROW(MonitorRatingText, FTScrollbar13, FTScrollbar14, zpMonitorRating),
};
#undef ZENTYR_PAGE_ROW

constexpr int kPageCount = int(std::size(kPages));

// The section titles in tab order.
QStringList sectionTitles()
{
    // Event_Open joins these with commas for the tab strip, and GetPanelID() finds the section by
    // comparing captions, so the titles must stay distinct and free of commas.
    return {Qorvel_Strings1::kGamut(),
            Qorvel_Strings1::kToneResponse(),
            Qorvel_Strings1::kWhiteLuminanceAndContrast(),
            Qorvel_Strings1::kOSDSettings(),
            Qorvel_Strings1::kScreenUniformity(),
            Qorvel_Strings1::kCalibrationAccuracy(),
            Qorvel_Strings1::kMonitorRating()};
}

}  // namespace

// The wiring must bring globals and dialogs, as both are dereferenced here. The program's kinds
// are copied into a member before the report's own are added, so the caller's registry stays
// unchanged and the pointer given to the builder stays valid as long as the window.
wndReport::wndReport(const ui::builder::BuildContext& context, ReportWindowWiring wiring, QWidget* parent)
    : QWidget(parent), m_wiring(std::move(wiring)), m_sections(std::make_unique<SectionsForward>())
{
    setObjectName(QStringLiteral("wndReport"));
    mMonitorRating.fill(-1);
    m_reader = std::make_unique<ReportReader>(*this, *m_sections, *m_wiring.globals, *m_wiring.dialogs);
    // The program's kinds and the report's own.
    if (context.kinds)
        m_kinds = *context.kinds;
    report::registerReportControlKinds(m_kinds);
    report::registerReportTextKinds(m_kinds);
    ui::builder::BuildContext own = context;
    own.kinds = &m_kinds;
    m_controls = ui::builder::build(*this, own, ReportWindowTables::Layout(),
                                    {ReportWindowTables::_CreateControls0(), ReportWindowTables::_CreateControls1(),
                                     ReportWindowTables::_CreateControls2()},
                                    ReportWindowTables::bindings());
    connectPages();
    Event_Open();  // once the table is kept, so the accessors answer
}

// Defaulted here and not in the header because destroying m_sections needs the full
// SectionsForward type, which only this file defines.
wndReport::~wndReport() = default;

void wndReport::setSections(ReportSections* sections) { m_sections->target = sections; }

// The window is made at the first call and kept for later ones, so the wiring is fetched just
// once. Sections given earlier are handed over at that point.
wndReport& ReportWindowAccess::operator()()
{
    if (!m_window) {
        m_window = std::make_unique<wndReport>(m_context, m_wiring());
        m_window->setSections(m_sections);
    }
    return *m_window;
}

// Remembered as well as passed on, so the order of this call and the window's creation does not
// matter.
void ReportWindowAccess::setSections(ReportSections* sections)
{
    m_sections = sections;
    if (m_window)
        m_window->setSections(sections);
}

// A number outside 0 to 6 falls back to page 0, the gamut page, so the table is never indexed out
// of range.
ReportText* wndReport::sectionPage(int64_t section) const
{
    if (section < 0 || section >= kPageCount)
        section = 0;
    return controlLookup(m_controls).get<ReportText>(kPages[section].text);
}

void wndReport::connectPages()
{
    connect(tabs(), &report::VuzedodeAquaTabPanelDeux::ValueChanged, this, &wndReport::tabs_ValueChanged);
    connect(tabs(), &report::VuzedodeAquaTabPanelDeux::ControlTopChanged, this, &wndReport::followTabRows);
    for (const PageRow& row : kPages) {
        ReportText* text = controlLookup(m_controls).get<ReportText>(row.text);
        // The lambdas hold a reference to the row; that is sound because kPages is static and
        // outlives the window. Both hooks must be set before openView(), which asks for the bars
        // once.
        text->GetHorizontalScrollbar = [this, &row] { return (this->*row.getHorizontal)(); };
        text->GetVerticalScrollbar = [this, &row] { return (this->*row.getVertical)(); };
        text->openView();
        connect(text, &ReportText::MouseMove, this, row.mouseMove);
        connect(text, &ReportText::SingleClick, this, row.singleClick);
        connect(controlLookup(m_controls).get<report::ZoomPanel>(row.zoom), &report::ZoomPanel::ValueChanged, this,
                row.zoomChanged);
    }
    ft()->PostPageDraw = [this](QPainter& g, int page, bool printing, double s) {
        ft_PostPageDraw(g, page, printing, s);
    };
}

// The wiring's own function has priority; without it the current display of the globals is used,
// and 0 stands for no display when there are no globals.
uint32_t wndReport::analysedDisplay() const
{
    if (m_wiring.analysedDisplay)
        return m_wiring.analysedDisplay();
    return m_wiring.globals ? m_wiring.globals->currentDisplayId() : 0;
}

void wndReport::Event_Open()
{
    // 1. The window paints its own background.
    if (m_backgroundOn) {
        m_backgroundOn = false;
        setAutoFillBackground(false);
    }
    // 2. The chart picture beside the preferences.
    writeChartPicture();
    // 3. Tabs, 4. title.
    tabs()->setTabNames(sectionTitles().join(QLatin1Char(',')));
    setWindowTitle(GetApplicationName() + QLatin1Char(' ') + base::Utils::GetApplicationVersion());
    // 5. The switches no builder reads stay hidden.
    for (QWidget* hidden :
         std::initializer_list<QWidget*>{Rec2020chkbx(), Rec2020Text(), PercentRec2020Text(), ACESAP0chkbx(),
                                         ACESAP0Text(), ACESAP1chkbx(), ACESAP1Text(), Davincichkbx(), DavinciText(),
                                         PercentACESAP1Text(), PercentACESAP0Text(), PercentDavinciText()})
        hidden->setVisible(false);
    // 6. Width, 7. on the display under analysis. The pages follow the width only at the next
    // layout, so what the window has beside them is taken before.
    const int besidePages = width() - PagePanel1()->width();
    resize(kOpenedWidth, height());
    if (m_wiring.placeOnDisplay)
        m_wiring.placeOnDisplay(this, analysedDisplay(), 1);
    // 8. The gamut chart fills these.
    PercentSRGBText()->setText(QString());
    PercentAdobeRGBText()->setText(QString());
    // 9. The switches spread out.
    const std::pair<QWidget*, int> spread[] = {{NTSCText(), 12},  {NTSCchkbx(), 12},   {DCIP3Text(), 8},
                                               {DCIP3chkbx(), 8}, {AdobeRGBText(), 4}, {AdobeRGBchkbx(), 4}};
    for (const auto& [widget, by] : spread)
        widget->move(widget->x() + by, widget->y());
    // 10. The percentages pulled in behind them (positions in window coordinates).
    const auto left = [this](QWidget* w) { return w->mapTo(this, QPoint()).x(); };
    // The distance that brings the sRGB percentage to 40 pixels behind the NTSC caption. With that
    // caption at 500 and 60 wide and the percentage at 700, it is 700 - 600 = 100. Window
    // coordinates are used so that labels with different parents can be compared.
    const int shift = left(PercentSRGBText()) - (left(NTSCText()) + NTSCText()->width() + 40);
    const std::pair<QLabel*, int> percentages[] = {
        {PercentSRGBText(), 0}, {PercentAdobeRGBText(), 12}, {PercentDCIP3Text(), 24}, {PercentNTSCText(), 36}};
    // All four move by the same shift, and k adds 12 pixels more per label, which widens the gaps
    // between them.
    for (const auto& [label, k] : percentages)
        label->move(label->x() - shift + k, label->y());
    // 11. Narrower, the gamut page's zoom panel, held to the right edge, came over its figures
    // ("75% of AdobeRGB" under it on a 683-px screen): the window keeps them clear, and a
    // screen narrower than that scrolls the window's page instead.
    const int zoomFromRight = PagePanel1()->width() - zpGammut()->x();
    const int figuresEnd = PercentNTSCText()->x() + PercentNTSCText()->width();
    // Figures, gap and zoom panel give the width the page needs; what the window has beside the
    // pages turns that into a window width. The max() below keeps a larger minimum that was
    // already set.
    const int clear = figuresEnd + kFiguresToZoomGap + zoomFromRight + besidePages;
    setMinimumWidth(std::max(minimumWidth(), clear));
    // From here on resizeEvent() passes resizes on to the pages.
    m_opened = true;
}

void wndReport::paintEvent(QPaintEvent*)
{
    QPainter g(this);
    Event_Paint(g);
}

void wndReport::Event_Paint(QPainter& g)
{
    // The whole window every time: the update area is not consulted.
    g.setClipping(false);
    g.fillRect(QRect(0, 0, width(), height()), ui::CustomColors::GetCustomLighterUIBackColor());
    const QImage backdrop = Draw_BackDrop();
    if (!backdrop.isNull())
        g.drawImage(QPoint(10, 0), backdrop);
}

QImage wndReport::Draw_BackDrop() const
{
    // Leaves 10 pixels free on each side, matching the x of 10 in Event_Paint, and 65 in height: a
    // 1000 x 700 window gives 980 x 635. A window too small for that yields a null image, which
    // Event_Paint skips.
    const int w = width() - 20, h = height() - 65;
    if (w <= 0 || h <= 0)
        return {};
    report::MaskedPicture picture(w, h);
    if (m_backgroundOn)
        picture.colour().fill(ui::CustomColors::GetCustomLighterUIBackColor());
    // Half the height of the tab strip, cut to a whole pixel: 41 gives 20, not 20.5. The value
    // grows when followTabRows() makes the strip taller.
    const double t = std::trunc(tabs()->height() / 2.0);
    report::drawShadowedPanel(picture, t, 10, QColor(0x292929), QColor(0x202020));
    return picture.composed();
}

QImage wndReport::Draw_Border_Shadow() const { return report::borderShadow(width() - 20, QColor(0x202020)).composed(); }

void wndReport::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The pages are reached through the control table, which is filled only after the builder
    // returns, so earlier resizes must not get further than this.
    if (m_opened)
        Event_Resized();
}

void wndReport::Event_Resized()
{
    for (ReportText* page : {GammutText(), UniformityText(), ToneText(), ContrastText(), OSDText(),
                             CalibrationAccuracyText(), MonitorRatingText()})
        page->relayout();
}

void wndReport::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMaximized())
        Event_Maximize();
}

bool wndReport::Event_KeyDown(const QString& key) { return Globals::ProcessKeyDown(this, key); }

void wndReport::closeEvent(QCloseEvent* event)
{
    Event_Close();
    event->accept();
}

// With openprev set, the close is used up once: the flag is cleared and the starting page is not
// called, while closeEvent() still accepts the event. Otherwise the window hides itself and opens
// the starting page unless the program is quitting.
void wndReport::Event_Close()
{
    if (openprev) {
        openprev = false;
        return;
    }
    // Runs hideEvent(), which tells a modal loop to quit. ShowModal() returns only after this
    // handler has finished, so the starting page is called before its caller goes on.
    hide();
    const bool quitting = m_wiring.quitting && m_wiring.quitting();
    if (!quitting && m_wiring.startingPage)
        m_wiring.startingPage();
}

void wndReport::ShowModal()
{
    // Qt takes a change of modality only at the next show: a window already shown non-modal
    // (reopening a saved report shows it first) is hidden for it.
    if (isVisible() && !isModal())
        hide();
    setWindowModality(Qt::ApplicationModal);
    show();
    QEventLoop loop;
    m_modal = &loop;
    // If something hid the window while it was being shown, no hideEvent() would follow to end the
    // loop, and exec() would wait without end.
    if (isVisible())
        loop.exec();
    // The loop lives on this stack frame; a later hideEvent() must not find the pointer to it.
    m_modal = nullptr;
    setWindowModality(Qt::NonModal);
}

void wndReport::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (m_modal)
        m_modal->quit();
}

// The section comes from the caption of the chosen tab, not from its position in the strip. An
// unknown caption answers 0, the gamut section.
int64_t wndReport::GetPanelID() const
{
    const report::VuzedodeAquaTabPanelDeux* strip = tabs();
    const QString caption = strip->TabName(strip->TabValue());
    const QStringList titles = sectionTitles();
    const qsizetype at = titles.indexOf(caption);
    return at < 0 ? 0 : int64_t(at);
}

void wndReport::tabs_ValueChanged()
{
    PagePanel1()->setCurrentIndex(int(GetPanelID()));
    sectionPage(GetPanelID())->update(true, true, 0);
}

void wndReport::PagePanel1_Change() { update(); }

// A window narrower than the tabs (a small screen) wraps them into more rows: the strip grows by
// the rows after the first (each overlapping the one above by a pixel) and the pages move down
// as much, so that no tab stands hidden under them.
void wndReport::followTabRows()
{
    const auto& rows = tabs()->rows();
    int extra = 0;
    // Starts at the second row, as the first is part of the strip's normal height. Three rows of
    // 30 pixels give 29 + 29 = 58 extra; if 29 were already applied, delta is 29. Fewer rows make
    // delta negative and the strip shrinks again.
    for (size_t i = 1; i < rows.size(); ++i)
        extra += int(rows[i]->Height()) - 1;
    const int delta = extra - m_extraTabRowsHeight;
    if (delta == 0)
        return;
    // Stored before the resize below, so that a call set off by that resize finds a delta of 0 and
    // stops.
    m_extraTabRowsHeight = extra;
    tabs()->resize(tabs()->width(), tabs()->height() + delta);
    QRect pages = PagePanel1()->geometry();
    // setTop() leaves the bottom edge where it is, so the pages lose in height what the strip
    // gains.
    pages.setTop(pages.top() + delta);
    PagePanel1()->setGeometry(pages);
}

void wndReport::recomposeShownSection() { sectionPage(GetPanelID())->update(true, true, 0); }

// The two gamma switches change the tone page, all others the gamut page. Colour accuracy and
// monitor rating are refilled in both cases, but only the tone or gamut page is composed again
// here.
void wndReport::switchChanged(QCheckBox* box)
{
    const bool gamma = box == gamma18chkbx() || box == gamma22chkbx();
    ReportFlags flags;
    flags.gamut = !gamma;
    flags.tone = gamma;
    flags.colorAccuracy = true;
    flags.monitorRating = true;
    (void)FillAll(flags);  // without a report there is nothing to rebuild
    m_combinedPartial = true;
    (gamma ? ToneText() : GammutText())->update(true, true, 0);
}

bool wndReport::captionPressed(QCheckBox* box)
{
    // The box's own change does the rest.
    box->setChecked(!box->isChecked());
    return false;
}

// Serves as the answer to a page's scroll bar request. Only the gamut page's bar is made visible
// here; the other bars are returned as they stand.
QScrollBar* wndReport::pageVerticalScrollbar(int section)
{
    QScrollBar* bar = controlLookup(m_controls).get<report::FTScrollbar>(kPages[section].vertical);
    if (section == int(ReportSection::Gamut))
        bar->setVisible(true);
    return bar;
}

QScrollBar* wndReport::pageHorizontalScrollbar(int section)
{
    QScrollBar* bar = controlLookup(m_controls).get<report::FTScrollbar>(kPages[section].horizontal);
    if (section == int(ReportSection::Gamut))
        bar->setVisible(true);
    return bar;
}

// Zoom value 1 means zooming in and 2 zooming out; anything else gives the arrow.
// pageSingleClick() reads the same values, so pointer and click agree.
void wndReport::pageMouseMove(int section)
{
    ReportText* page = sectionPage(section);
    switch (controlLookup(m_controls).get<report::ZoomPanel>(kPages[section].zoom)->ZoomValue()) {
    case 1: page->setMouseCursor(zoomInCursor()); break;
    case 2: page->setMouseCursor(zoomOutCursor()); break;
    default: page->setMouseCursor(Qt::ArrowCursor); break;
    }
}

void wndReport::pageSingleClick(int section)
{
    ReportText* page = sectionPage(section);
    switch (controlLookup(m_controls).get<report::ZoomPanel>(kPages[section].zoom)->ZoomValue()) {
    case 1: page->setScale(page->getDisplayScale() + kZoomStep, true); break;
    // Stepping down cannot shrink the page below its normal size, as the display factor stays at
    // 1.0 or above.
    case 2: page->setScale(page->getDisplayScale() - kZoomStep, true); break;
    default: break;
    }
}

void wndReport::pageZoomChanged(int section, int64_t mode)
{
    // Mode 0 puts the page back to normal size at once. Modes 1 and 2 change nothing here; they
    // take effect at the next click on the page.
    if (mode == 0)
        sectionPage(section)->setScale(1.0, true);
}

void wndReport::emptySection(ReportSection section) { sectionPage(int64_t(section))->setText(QString()); }

void wndReport::resetCombined()
{
    ft()->setText(QString());
    ft()->setNormalViewMode();
    // In inches, like the other page margins.
    ft()->getDoc().setTopMargin(0.8);
}

void wndReport::appendParagraph(ReportSection section, double spaceBefore, const QString& text)
{
    // Section pages in the report font at 16 points, one inch in, as the charts' paragraphs.
    ReportText* page = sectionPage(int64_t(section));
    // The paragraph must come first, since a style run is added to the last paragraph. On an
    // emptied page the existing first paragraph is reused, so no blank one is left on top.
    page->addNewParagraph(spaceBefore, 1.0);
    page->addStyleRun(text, DefaultLangFont(), 16);
}

void wndReport::setDisplayNameLabels(const QString& caption, const QString& name)
{
    lblShowDisplayName()->setText(caption);
    lblDisplayName()->setText(name);
}

void wndReport::selectTab(int64_t tab) { tabs()->setTabValue(tab); }

// Override pointers stack in Qt: each call here needs its own showArrowPointer(), and after two
// calls a single one still leaves the wait pointer.
void wndReport::showWaitPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }

void wndReport::showArrowPointer()
{
    // Makes a call without a preceding showWaitPointer() do nothing.
    if (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

}  // namespace zentyr::qorvel
