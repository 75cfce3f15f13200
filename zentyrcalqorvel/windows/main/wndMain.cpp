/*
 * Runs the main window: it builds the controls from layout tables, moves between pages according
 * to the ticked test boxes and paints the backdrop. Running tests reach it through the RunHost
 * methods, which read and set the page, the gamma text and the OSD rows. Work outside the window
 * goes through callbacks in m_wiring, and those used here are checked before the call, so a window
 * with few of them set still works. Closing it closes the test windows first and then asks the
 * program to quit.
 */
#include "zentyrcalqorvel/windows/main/wndMain.h"

#include "common/ui/ScreenFittedArea.h"
#include "common/ui/StepPictures.h"
#include "common/ui/builder/WindowBuilder.h"
#include "zentyrcalqorvel/app/Globals.h"
#include "zentyrcalqorvel/engine/Measurements.h"
#include "zentyrcalqorvel/report/controls/ReportControlKinds.h"
#include "zentyrcalqorvel/windows/main/wndMainLayout.h"

#include <QCloseEvent>
#include <QEvent>
#include <QLayout>
#include <QPainter>

namespace zentyr::qorvel {

namespace {

// The panel values the page buttons lead to.
constexpr int kUniformityWhitePage = 4;
// Zero-based indexes handed to PagePanel1 by showPage; a page inserted in the tables shifts the
// ones after it, and these with them.
constexpr int kToneResponsePage = 6;
constexpr int kContrastPage = 9;
constexpr int kOsdSettingsPage = 11;
constexpr int kReportPage = 13;

// Written without an alpha byte; QColor ignores alpha when made from a QRgb, so both colours are
// opaque.
constexpr QRgb kLinkColour = 0x6FCDE4;
constexpr QRgb kLinkHoverless = 0xFFFFFF;

// Changes one role in a copy of the label's palette and sets it back, so the other colours stay.
void setTextColour(QLabel& label, QRgb colour)
{
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, QColor(colour));
    label.setPalette(palette);
}

}  // namespace

// Event_Close walks this list from first to last, so the order here is the order of closing.
const QStringList& wndMain::testWindowsInClosingOrder()
{
    static const QStringList names{
        QStringLiteral("wndPlaceSensor"), QStringLiteral("wndCalibrationProgress"),
        QStringLiteral("wndNext"),        QStringLiteral("wndTarget"),
        QStringLiteral("wndPatch"),       QStringLiteral("wndPlaceSensorToMeasureUniformity"),
        QStringLiteral("wndOSDSettings"), QStringLiteral("wndProgress")};
    return names;
}

wndMain::wndMain(const ui::builder::BuildContext& context, MainWindowWiring wiring, QWidget* parent)
    : QMainWindow(parent), m_wiring(std::move(wiring))
{
    setObjectName(QStringLiteral("wndMain"));
    // The table's size is the content's; a menu bar on the window adds its own height, and a
    // bar the platform shows elsewhere none.
    const ui::builder::WindowSpec& spec = MainWindowTables::Layout();
    auto* content = new QWidget;
    content->setFixedSize(spec.size.width, spec.size.height);
    m_content = content;
    ui::ScreenFittedArea::install(*this, *content);
    if (m_wiring.menuBar)
        setMenuBar(m_wiring.menuBar);  // the window owns it from here on
    // Holds the window to its layout's size, so the user cannot resize it and a menu bar adds its
    // height by itself.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // The program's kinds and the step list's.
    if (context.kinds)
        m_kinds = *context.kinds;
    // Must follow the copy above, which replaces the whole table and would drop these kinds.
    report::registerReportControlKinds(m_kinds);
    // A copy, so the caller's context keeps its own kinds. The pointer set next leads to a member,
    // which lives as long as the window.
    ui::builder::BuildContext own = context;
    own.kinds = &m_kinds;
    m_controls = ui::builder::buildIn(*this, *content, own, spec,
                                      {MainWindowTables::_CreateControls0(), MainWindowTables::_CreateControls1(),
                                       MainWindowTables::_CreateControls2(), MainWindowTables::_CreateControls3()},
                                      MainWindowTables::bindings());
    // Needs the finished control table, because the step list is reached through its accessor.
    assignStepPictures(own);
    Event_Open();  // once the table is kept, so the accessors answer
}

wndMain::~wndMain() = default;

void wndMain::assignStepPictures(const ui::builder::BuildContext& context)
{
    // Complete, current, incomplete, each loaded once through the program's pictures.
    const auto picture = [&context](const char* name) {
        // Without a picture source in the context, the shared step pictures are used under the
        // same names.
        return (context.pictures ? context.pictures->picture(QString::fromLatin1(name))
                                 : ui::stepPicture(QString::fromLatin1(name)))
            .toImage();
    };
    report::StautsBarCanvas* steps = StatusBar1();
    steps->setPictureComplete(picture(ui::kCompletedStepPicture));
    steps->setPictureCurrent(picture(ui::kCurrentStepPicture));
    steps->setPictureIncomplete(picture(ui::kPendingStepPicture));
    steps->CondenseText = false;
    steps->setProgressBarState(0);
}

// Makes the window on the first call and returns the same one afterwards; the wiring function runs
// only that once. m_window stays empty until the constructor returns, so nothing called during
// construction may come back through here.
wndMain& MainWindowInstance::operator()()
{
    if (!m_window)
        m_window = std::make_unique<wndMain>(m_context, m_wiring());
    return *m_window;
}

// ---- the test boxes and the help column ----

bool wndMain::toggleBox(QCheckBox* box)
{
    // Shared by the six areas around the test boxes, so a click beside a box works like one on it.
    // setChecked emits toggled but not clicked.
    box->setChecked(!box->isChecked());
    return false;
}

bool wndMain::GamutRect_MouseDown(int, int, int) { return toggleBox(chkGamut()); }
bool wndMain::ToneResponseRect_MouseDown(int, int, int) { return toggleBox(chkToneResponse()); }
bool wndMain::WhiteLumAndContrastRect_MouseDown(int, int, int) { return toggleBox(chkWhiteLuminanceAndContrast()); }
bool wndMain::WhitePointOSDRect_MouseDown(int, int, int) { return toggleBox(chkWhitePointOSDsettings()); }
bool wndMain::CalibrationAccuracyRect_MouseDown(int, int, int) { return toggleBox(chkCalibrationAccuracy()); }
bool wndMain::UniformityRect_MouseDown(int, int, int) { return toggleBox(chkScreenUniformity()); }

void wndMain::HelpButton_Action()
{
    if (m_wiring.displayHelpFile)
        m_wiring.displayHelpFile(QStringLiteral("INF_AdvancedAnalysis.htm"));
}

bool wndMain::txtInteractiveHelp_MouseDown(int, int, int) { return false; }

void wndMain::btn_ClickToLearn_MouseEnter()
{
    if (m_wiring.displayControlHelp)
        m_wiring.displayControlHelp(*this, *btn_ClickToLearn());
    setCursor(Qt::PointingHandCursor);
    setTextColour(*btn_ClickToLearn(), kLinkColour);
}

// Undoes the pointer and the colour set on entering; the help shown by then is not touched.
void wndMain::btn_ClickToLearn_MouseExit()
{
    setCursor(Qt::ArrowCursor);
    setTextColour(*btn_ClickToLearn(), kLinkHoverless);
}

bool wndMain::btn_ClickToLearn_MouseDown(int, int, int)
{
    HelpButton_Action();
    return false;
}

// ---- the page buttons that only move between pages ----

void wndMain::cmdNextGotoMeasureWhite_Action()
{
    // The first ticked box in this order wins: with tone response and contrast both ticked the
    // next page is 6, with contrast alone 9. With none of the three, showOsdOrReportPage decides
    // between 11 and 13.
    if (chkScreenUniformity()->isChecked()) {
        showPage(kUniformityWhitePage);
    } else if (chkToneResponse()->isChecked()) {
        showPage(kToneResponsePage);
    } else if (chkWhiteLuminanceAndContrast()->isChecked()) {
        showPage(kContrastPage);
        // Only this branch also asks for the window to be activated; cmdMeasureBlack_Action opens
        // the same page without it.
        activateWindow();
    } else {
        showOsdOrReportPage();
    }
}

// The same choice without the uniformity box, so this button cannot lead back to page 4.
void wndMain::cmdMeasureBlack_Action()
{
    if (chkToneResponse()->isChecked())
        showPage(kToneResponsePage);
    else if (chkWhiteLuminanceAndContrast()->isChecked())
        showPage(kContrastPage);
    else
        showOsdOrReportPage();
}

void wndMain::showOsdOrReportPage()
{
    showPage(chkWhitePointOSDsettings()->isChecked() ? kOsdSettingsPage : kReportPage);
}

void wndMain::cmdGotoOSDsettings1_Action()
{
    // One reading, kept nowhere: the page's fields are read and written by no code.
    if (m_wiring.globals && m_wiring.globals->gmeasure) {
        colour::XYZColor reading{};
        (void)m_wiring.globals->gmeasure->measure(reading);
    }
}

// ---- RunHost ----

int wndMain::shownPage() const
{
    // Qt widgets may be used only on the GUI thread, so each RunHost method here makes this check,
    // under its own name, before it touches a control.
    requireGuiThread("wndMain.shownPage");
    return PagePanel1()->currentIndex();
}

void wndMain::showPage(int page)
{
    requireGuiThread("wndMain.showPage");
    PagePanel1()->setCurrentIndex(page);
}

void wndMain::showMain()
{
    requireGuiThread("wndMain.showMain");
    show();
}

void wndMain::hideMain()
{
    requireGuiThread("wndMain.hideMain");
    hide();
}

void wndMain::focus(const QString& name)
{
    requireGuiThread("wndMain.focus");
    // A name not in the control table gives null and is passed over, leaving the focus where it
    // was.
    if (QWidget* widget = m_controls.widget(name))
        widget->setFocus();
}

QString wndMain::gammaText() const
{
    requireGuiThread("wndMain.gammaText");
    return txtGamma()->text();
}

void wndMain::setGammaText(const QString& text)
{
    requireGuiThread("wndMain.setGammaText");
    txtGamma()->setText(text);
}

QStringList wndMain::osdSettings() const
{
    requireGuiThread("wndMain.osdSettings");
    QStringList rows;
    const QListWidget* list = lstOSDSettings();
    for (int row = 0; row < list->count(); ++row)
        rows << list->item(row)->text();
    return rows;
}

void wndMain::setOsdSettings(const QStringList& rows)
{
    requireGuiThread("wndMain.setOsdSettings");
    // Cleared first, so the rows replace the old ones instead of adding to them; an empty list
    // leaves the box empty.
    lstOSDSettings()->clear();
    lstOSDSettings()->addItems(rows);
}

// ---- painting and window events ----

QImage wndMain::backdrop()
{
    // Drawn once: the window's grey with the help column set a shade darker behind a rule.
    static const QImage picture = [] {
        QImage image(1280, 677, QImage::Format_RGB32);
        image.fill(QColor(0x2F2F2F));
        QPainter g(&image);
        // The columns meet exactly: the rule takes pixel 980 and the help column 981 to 1279,
        // since 981 + 299 = 1280. A new width must be changed in all of these figures.
        g.fillRect(QRect(981, 0, 299, 677), QColor(0x2A2A2A));
        g.fillRect(QRect(980, 0, 1, 677), QColor(0x3A3A3A));
        return image;
    }();
    return picture;
}

void wndMain::paintEvent(QPaintEvent*)
{
    QPainter g(this);
    // Covers the whole window first, including the parts outside the content that the backdrop
    // does not reach.
    g.fillRect(rect(), QColor(0x2F2F2F));
    // The backdrop is drawn while m_backgroundOn is false; when it is true the plain grey remains.
    // Drawing at the content's position keeps the help column under its controls.
    if (!m_backgroundOn)
        g.drawImage(content()->pos(), backdrop());  // below the menu bar when there is one
}

void wndMain::closeEvent(QCloseEvent* event)
{
    Event_Close();
    event->accept();
}

bool wndMain::event(QEvent* event)
{
    // Qt sends this event when the window changes screens. It still goes on to QMainWindow, which
    // needs it for its own handling.
    if (event->type() == QEvent::ScreenChangeInternal)
        Event_ScaleFactorChanged();
    return QMainWindow::event(event);
}

void wndMain::Event_Close()
{
    // Only what is open is closed; a running test is left to the quit.
    if (m_wiring.closeTestWindow)
        for (const QString& name : testWindowsInClosingOrder())
            m_wiring.closeTestWindow(name);
    // Comes last, so the test windows have been told to close before the quit begins.
    if (m_wiring.doQuit)
        m_wiring.doQuit();
}

bool wndMain::Event_KeyDown(const QString& key) { return Globals::ProcessKeyDown(this, key); }

// Goes straight to the quit; the closing of the test windows belongs to Event_Close alone.
void wndMain::Quit_Action()
{
    if (m_wiring.doQuit)
        m_wiring.doQuit();
}

}  // namespace zentyr::qorvel
