/*
 * Shows how far the measured white and 50 % gray of the current display lie from their targets, as
 * two delta E values in a single window. The install call stores the services, and the instance
 * call then builds the window from the constexpr tables. Building it runs onOpen, which centres
 * the window and fetches the readings once, turns them into chromaticities of equal luminance, and
 * puts the formatted differences into the label. The window reads the services through a reference
 * to the file's global copy, so they must be installed before the first use.
 */
#include "zentyrcal/pagekit/ValidationResultsDialog.h"

#include "common/base/NumberFormat.h"
#include "common/base/RuntimeExceptions.h"
#include "common/colour/ColorSpaces.h"
#include "common/texts/Vosk3_10_Strings.h"
#include "common/ui/builder/Canvas.h"
#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/DialogKeys.h"
#include "common/ui/builder/FrameOnScreen.h"
#include "common/ui/builder/TableCheck.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include <cmath>

namespace zentyr::pages {
namespace {

using namespace ui::builder;
namespace Vosk3_10_Strings = texts::Vosk3_10_Strings;

constexpr Look kResultLook{"ValidationResult", {"System", 0}, rgb(0x9A9A9A), {}};
constexpr Look kHeadingLook{"ValidationHeading", {"System", 13}, rgb(0x9A9A9A), {}};

// Placement::ByCode leaves the position to centreOnParentScreen, which relies on the final width
// and height.
constexpr WindowSpec kWindowSpec = window(600, 300)
                                       .framed(Frame::MovableModal)
                                       .titled(key("Vosk3_10_Strings.IDS_ValidationResults"))
                                       .boxes(false, false, false, false)
                                       .placed(Placement::ByCode)
                                       .backIn(ui::kDialogBackColour);
// Positions are in window coordinates, also for a control inside a group box: m_DeltaE spans x 191
// to 351 within GroupBox1's 167 to 375, which leaves 24 on either side. The names are the keys
// that kBindings and the control accessors use, so rename them together. The literal text of
// m_DeltaE is only a filler until Event_Open sets the result.
constexpr ControlSpec kControls[] = {
    control("PB_OK1", kind::PushButton, {492, 253, 88, 22}).withText(key("DialogStrings.IDS_OK")).tab(0),
    control("GroupBox1", kind::GroupBox, {167, 56, 208, 107}).tab(1),
    control("m_DeltaE", kind::Label, {191, 91, 160, 32})
        .in("GroupBox1")
        .withText(literal("White Point 0.560\r50% Gray 0.678\r\r(Sample Data - Do Not Localize)"))
        .withLook(kResultLook)
        .aligned(Align::Right)
        .wrapped()
        .seeThrough()
        .tab(0),
    control("TargetLumValuesGroupText1", kind::Label, {175, 34, 200, 20})
        .withText(key("Vosk3_10_Strings.IDS_DeltaE"))
        .withLook(kHeadingLook)
        .seeThrough()
        .tab(2),
    control("Canvas1", kind::Canvas, {20, 14, 64, 64}).showing("ZentyrCIcon").seeThrough().noFocus().tab(3),
};
constexpr Binding<ValidationResultsDialog> kBindings[] = {
    on("PB_OK1", Event::Action, &ValidationResultsDialog::PB_OK1_Action),
    on(kWindow, Event::KeyDown, &ValidationResultsDialog::Event_KeyDown),
};
const DeclareWindow kDeclared{declare("ValidationResultsDialog", &kWindowSpec, {kControls}, kBindings)};

// The open window keeps a reference to this object, not a copy, so a later install also changes
// what that window uses.
ValidationResultsServices g_services;
bool g_installed = false;
QPointer<ValidationResultsDialog> g_instance;

// The colour as a chromaticity at the luminance given.
colour::xyYColor chromaticityAt(colour::XYZColor c, double Y)
{
    // Works on the by-value copy, so the caller's colour keeps its luminance. The normalised X and
    // Y serve as x and y, and the Y passed in replaces the colour's own.
    colour::XYZNormalize(c);
    return {c.X, c.Y, Y};
}

QString oneDecimal(double value) { return QString::fromStdString(base::formatNumber(value, "#0.0")); }

}  // namespace

void ValidationResultsDialog::install(ValidationResultsServices services)
{
    g_services = std::move(services);
    g_installed = true;
}

ValidationResultsDialog& ValidationResultsDialog::instance()
{
    // The constructor dereferences the context, so install has to come first.
    Q_ASSERT_X(g_installed && g_services.context, "ValidationResultsDialog::instance", "install its services first");
    if (!g_instance) {
        auto* made = new ValidationResultsDialog(g_services);
        made->setAttribute(Qt::WA_DeleteOnClose);  // the next use makes a new one
        // Set only after the constructor has returned: if opening throws, the pointer stays null
        // and the next call tries again.
        g_instance = made;
    }
    return *g_instance;
}

bool ValidationResultsDialog::exists() { return !g_instance.isNull(); }

ValidationResultsDialog::ValidationResultsDialog(const ValidationResultsServices& services)
    : HackWindow(*services.context,
                 services.context->existingMainWindow ? services.context->existingMainWindow() : nullptr),
      m_services(services)
{
    // A failure of the open (no display object) goes on to the caller and leaves no instance.
    buildFrom(*this, kWindowSpec, {kControls}, kBindings);
}

ValidationResultsDialog::~ValidationResultsDialog() = default;

ZENTYR_CONTROL_OF(ValidationResultsDialog, QPushButton, PB_OK1)
ZENTYR_CONTROL_OF(ValidationResultsDialog, QGroupBox, GroupBox1)
ZENTYR_CONTROL_OF(ValidationResultsDialog, QLabel, m_DeltaE)
ZENTYR_CONTROL_OF(ValidationResultsDialog, QLabel, TargetLumValuesGroupText1)
ZENTYR_CONTROL_OF(ValidationResultsDialog, Canvas, Canvas1)

bool ValidationResultsDialog::Event_KeyDown(int, const QString& key) { return ProcessKeyDown(this, key); }

void ValidationResultsDialog::closeEvent(QCloseEvent* event)
{
    HackWindow::closeEvent(event);
    // WA_DeleteOnClose deletes later, from the event loop, so the QPointer would still point to
    // the closed window for a while. Clearing it here makes exists() false at once. A refused
    // close keeps the instance.
    if (event->isAccepted() && g_instance == this)
        g_instance = nullptr;  // closed is gone: the next use makes a fresh window
}

void ValidationResultsDialog::onOpen()
{
    centreOnParentScreen();
    Event_Open();
}

void ValidationResultsDialog::centreOnParentScreen()
{
    // Without a main window as parent the primary screen is used; with no screen at all the window
    // stays where it is.
    const QScreen* screen = parentWidget() ? ui::screenOf(*parentWidget()) : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    // The screen's own x and y are added because a second screen does not start at 0. A 600 x 300
    // window on a 1920 x 1080 screen at (1920, 0) goes to x = 1920 + 660 = 2580 and y = 390.
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
}

QString ValidationResultsDialog::resultText(double whiteDeltaE, double grayDeltaE, bool neutralGray)
{
    // The texts carry the markers #1 and #2, so a translation may place the number anywhere; a
    // text without its marker is shown unchanged. Differences of 0.56 and 0.678 appear as 0.6 and
    // 0.7.
    QString s = Vosk3_10_Strings::IDS_ValidationDeltaE1();
    if (const qsizetype at = s.indexOf(QLatin1String("#1")); at >= 0)
        s.replace(at, 2, oneDecimal(whiteDeltaE));
    s += QLatin1Char('\n');
    const QString n = neutralGray ? oneDecimal(grayDeltaE) : Vosk3_10_Strings::IDS_NotApplicable();
    s += Vosk3_10_Strings::IDS_ValidationDeltaE2();
    if (const qsizetype at = s.indexOf(QLatin1String("#2")); at >= 0)
        s.replace(at, 2, n);
    return s;
}

// Turns each failure into -1, a value no real difference can have, so that one failed colour does
// not keep the other from being shown. The message box is optional; the -1 is returned with or
// without it.
double ValidationResultsDialog::deltaE(const colour::xyYColor& target, const colour::xyYColor& measured,
                                       const colour::XYZColor& white)
{
    QString failure;
    try {
        const double value = m_services.deltaE ? m_services.deltaE(target, measured, white)
                                               : colour::CalculateDeltaE(target, measured, white);
        // NaN and infinity arrive without an exception and are treated as a failure too.
        if (std::isfinite(value))
            return value;
        failure = QStringLiteral("The colour difference could not be computed.");
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    if (m_services.messages)
        m_services.messages->message({QString(), failure, QString(), 0});
    return -1;
}

void ValidationResultsDialog::Event_Open()
{
    if (m_services.icon)
        Canvas1()->setBackdrop(m_services.icon());
    const std::unique_ptr<ValidationReadings> gamma = m_services.display ? m_services.display() : nullptr;
    // The throw leaves through the constructor, so the caller of instance() gets the error and no
    // window.
    if (!gamma)
        throw base::RuntimeException(base::ExceptionKind::NilObject, QStringLiteral("no current display object"));
    // The native white has no target to compare with, so the label gets a fixed text. Its carriage
    // returns become line feeds, which QLabel shows as line breaks.
    if (gamma->GetTargetKelvin() == -1) {
        QString lines = Vosk3_10_Strings::IDS_ValidationDeltaNA();
        m_DeltaE()->setText(lines.replace(QLatin1Char('\r'), QLatin1Char('\n')));
        update();
        return;
    }
    const colour::XYZColor measuredWhite = gamma->GetCorrectedWhite();
    const double Yw = measuredWhite.Y;  // the measured luminance, for both whites
    // Both whites get the same Y, so only their chromaticity can differ: a display measured at 120
    // against a target given at 100 adds nothing to the delta E.
    const colour::xyYColor targetWhite = chromaticityAt(gamma->GetTargetWhitePoint(), Yw);
    const colour::xyYColor measuredWhiteAt = chromaticityAt(measuredWhite, Yw);
    colour::XYZColor targetGrayXYZ{};
    const int32_t neutral = gamma->GetTargetGray(targetGrayXYZ);
    // The grays are compared in the same way, with 1.0 as their common luminance.
    const colour::xyYColor targetGray = chromaticityAt(targetGrayXYZ, 1.0);
    const colour::xyYColor measuredGray = chromaticityAt(gamma->GetCorrectedGray(), 1.0);
    colour::XYZColor d50{};
    colour::cmsD50_XYZ(d50);
    // D50 is the reference white for both differences, not the display's own white.
    const double white = deltaE(targetWhite, measuredWhiteAt, d50);
    const double gray = deltaE(targetGray, measuredGray, d50);
    m_DeltaE()->setText(resultText(white, gray, neutral == 1));
    update();
}

}  // namespace zentyr::pages
