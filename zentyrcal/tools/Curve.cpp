#include "zentyrcal/tools/Curve.h"

#include "common/texts/Vosk3_10_Strings.h"
#include "common/ui/DialogService.h"
#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/DialogKeys.h"
#include "common/ui/graph/GraphCanvas.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QResizeEvent>
#include <QScreen>

#include <algorithm>

namespace zentyr::tools {
namespace {

namespace S = texts::Vosk3_10_Strings;

constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kBlack = 0x000000;

// One kind of curve as SetGraphs_ draws it: its adder and each channel's name and colour.
struct CurveKind {
    void (Curve::*add)(const CurveGamma&, int, const QString&, uint32_t);
    QString (*names[3])(const QString& language);
    uint32_t colours[3];
};

std::vector<double> pointBuffer() { return std::vector<double>(kCurvePoints, 0.0); }

QRect mainScreenGeometry()
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    return screens.isEmpty() ? QRect() : screens.first()->geometry();
}

}  // namespace

bool choiceHasChannel(int choice, int channel) { return choice == 0 || choice == channel + 1; }

Curve::Curve(const ui::DialogContext& context, CurveWindowServices services, QWidget* parent)
    : ui::HackWindow(context, parent), m_services(std::move(services))
{
}

CurveGammaPtr Curve::currentDisplay() const { return m_services.displays ? m_services.displays->current() : nullptr; }

CurveGammaPtr Curve::savedDisplay() const
{
    if (!m_saved || !m_services.displays)
        return nullptr;
    for (const CurveGammaPtr& display : m_services.displays->all())
        if (display && display->identity() == m_saved->identity())
            return m_saved;
    return nullptr;  // the display is gone
}

void Curve::onOpen()
{
    mGraphView = controlLookup(m_controls).get<ui::graph::GraphCanvas>(u"m_GraphView");
    openControls();
    // Event_Open: the copy, the subclass's Open, then the bounds it left.
    Open_();
    Open();
    SaveSize();
}

void Curve::SetGraphs_(const CurveGamma* display, int choice, bool showTarget, bool showUncalibrated,
                       bool showCalibrated, bool showCorrection)
{
    if (!mGraphView)
        return;
    static const CurveKind kKinds[] = {
        {&Curve::AddTargetCurve, {&S::IDS_RedTarget, &S::IDS_GrnTarget, &S::IDS_BluTarget}, {kRed, kGreen, kBlue}},
        {&Curve::AddUncalibratedCurve,
         {&S::IDS_RedUncalibrated, &S::IDS_GrnUncalibrated, &S::IDS_BluUncalibrated},
         {kBlack, kBlack, kBlack}},
        {&Curve::AddCalibratedCurve,
         {&S::IDS_RedCalibrated, &S::IDS_GrnCalibrated, &S::IDS_BluCalibrated},
         {kBlack, kBlack, kBlack}},
        {&Curve::AddCorrectionCurve,
         {&S::IDS_RedCorrection, &S::IDS_GrnCorrection, &S::IDS_BluCorrection},
         {kRed, kGreen, kBlue}},
    };
    const bool shown[] = {showTarget, showUncalibrated, showCalibrated, showCorrection};
    // The LUT cannot change between the curves of one drawing: its scale is read once.
    m_drawingScale.reset();
    if (display)
        for (size_t k = 0; k < std::size(kKinds); ++k) {
            if (!shown[k])
                continue;
            // The row is taken before the call: GCC 12's bounds check of a member call through an
            // indexed row reads the index from a register that only one branch of the call sets.
            const CurveKind& kind = kKinds[k];
            for (int chan = 0; chan < 3; ++chan)
                if (choiceHasChannel(choice, chan))
                    (this->*kind.add)(*display, chan, kind.names[chan]({}), kind.colours[chan]);
        }
    m_drawingScale.reset();
    mGraphView->setXLabel(S::IDS_InputRGB());
    mGraphView->setYLabel(S::IDS_OutputLuminance());
    mGraphView->tickMarks = 5;
    mGraphView->showNodes = false;
    mGraphView->setShowCaptions(false);
    mGraphView->xTickLabelFormat = QStringLiteral("##0");
    mGraphView->yTickLabelFormat = QStringLiteral("##0");
    mGraphView->forceUpdate();
}

void Curve::addCurve(const CurveGamma& display, int chan, const QString& name, uint32_t colour,
                     bool (CurveGamma::*read)(int32_t, std::vector<double>&) const, std::array<int64_t, 4>& indexes,
                     bool scaled, bool target)
{
    std::vector<double> points = pointBuffer();
    const double s = scaled ? scale() : 1.0;
    const bool ok = (display.*read)(chan, points);
    // The target gamma is asked only of a target that was read.
    const bool shown = ok && (!target || display.GetTargetGamma() != 0.0);
    auto set = std::make_shared<ui::graph::DataSet>(name, colour);
    for (int i = 0; i < kCurvePoints; ++i)
        set->addValue(i / 10.0 * 255.0, 255.0 * points[size_t(i)] * s);
    // Every call adds one set, also a hidden one at y = 0, so the stored indexes stay valid.
    mGraphView->addSet(set);
    const int64_t index = int64_t(mGraphView->getSets().size()) - 1;
    indexes[size_t(chan)] = index;
    mGraphView->ShowHideCurve(int(index), shown);
}

void Curve::AddTargetCurve(const CurveGamma& display, int chan, const QString& name, uint32_t colour)
{
    addCurve(display, chan, name, colour, &CurveGamma::GetTarget, ixTarg, true, true);
}

void Curve::AddUncalibratedCurve(const CurveGamma& display, int chan, const QString& name, uint32_t colour)
{
    addCurve(display, chan, name, colour, &CurveGamma::GetUncalibrated, ixUnca, false, false);
}

void Curve::AddCalibratedCurve(const CurveGamma& display, int chan, const QString& name, uint32_t colour)
{
    addCurve(display, chan, name, colour, &CurveGamma::GetCalibrated, ixCali, true, false);
}

void Curve::AddCorrectionCurve(const CurveGamma& display, int chan, const QString& name, uint32_t colour)
{
    addCurve(display, chan, name, colour, &CurveGamma::GetCorrection, ixCorr, true, false);
}

double Curve::scale()
{
    if (!m_drawingScale)
        m_drawingScale = GetLumScale();
    return *m_drawingScale;
}

double Curve::GetLumScale()
{
    // The scale always belongs to the current display, whichever display's curves are drawn.
    const CurveGammaPtr current = currentDisplay();
    int64_t red = 0, green = 0, blue = 0;
    const int64_t err = current && m_services.displays
        ? m_services.displays->GetWhitepointLUT(current->GetMonitorHandle(), red, green, blue)
        : -1;
    if (err != 0) {
        // Once per window: a display without readable gamma ramps would otherwise ask at every curve.
        if (!m_lutMessageShown && m_services.dialogs)
            m_services.dialogs->message(
                {.message = QStringLiteral("Curve.GetLumScale-GetWhitepointLUT err = %1").arg(err)});
        m_lutMessageShown = true;
        red = green = blue = 0;
    }
    const double m = double(std::max({red, green, blue}));
    return m == 255.0 ? 1.0 : m / 255.0;
}

void Curve::AdjustPoint(int choice, int index, double delta)
{
    for (int chan = 0; chan < 3; ++chan)
        if (choiceHasChannel(choice, chan))
            AdjustPoint1(chan, index, delta);
    const CurveGammaPtr gamma = currentDisplay();
    if (!gamma)
        return;
    // A custom target now, whatever moved.
    gamma->SetTargetGamma(-1.0);
    gamma->SetCurveName(S::IDS_UntitledCurve());
    gamma->SetTargetName(S::IDS_UntitledTarget());
}

void Curve::AdjustPoint1(int chan, int index, double delta)
{
    const CurveGammaPtr gamma = currentDisplay();
    if (!gamma || index < 0 || index + 1 >= kCurvePoints - 1)
        return;  // the black and white points are moved by no editor
    std::vector<double> points = pointBuffer();
    if (!gamma->GetTarget(chan, points))
        return;
    // No bound: the library keeps what leaves the program in range.
    points[size_t(index + 1)] += delta;
    gamma->SetTarget(chan, points);
}

void Curve::Open_()
{
    m_saved = currentDisplay();
    for (int chan = 0; chan < 3; ++chan)
        Save1Target(chan);
    mSaveGamma = m_saved ? m_saved->GetTargetGamma() : 0.0;
    mSaveTargetName = m_saved ? m_saved->GetTargetName() : QString();
}

void Curve::Save1Target(int chan)
{
    mSaveTarget[size_t(chan)] = pointBuffer();
    const CurveGammaPtr gamma = m_saved ? m_saved : currentDisplay();
    m_hadTarget[size_t(chan)] = gamma && gamma->GetTarget(chan, mSaveTarget[size_t(chan)]);
    m_wholeTarget[size_t(chan)] = gamma ? gamma->targetSpline(chan) : std::vector<double>();
}

void Curve::Reset()
{
    // The copy belongs to the display current at opening; once it is gone nothing is restored.
    const CurveGammaPtr gamma = savedDisplay();
    if (!gamma)
        return;
    gamma->SetTargetGammaExt(mSaveGamma);
    gamma->SetTargetName(mSaveTargetName);
    for (int chan = 0; chan < 3; ++chan)
        Restore1Target(chan);
}

void Curve::Restore1Target(int chan)
{
    const CurveGammaPtr gamma = savedDisplay();
    // A channel without a target at opening keeps what the gamma rebuilt: its zero-filled copy
    // would make an all-black target.
    if (!gamma || !m_hadTarget[size_t(chan)] || mSaveTarget[size_t(chan)].size() != size_t(kCurvePoints))
        return;
    // The curve as it was, whatever made it: an 11-point copy lies far off a sampled curve (1.27
    // times the sRGB curve at 5 %) and a power law (2.3 times gamma 2.2 at 5 %), and a target
    // file's curves need not be the power law its gamma rebuilds.
    if (gamma->setTargetSpline(chan, m_wholeTarget[size_t(chan)]))
        return;
    // Without the whole form a power law stays as the gamma rebuilt it.
    if (mSaveGamma > 0.0)
        return;
    gamma->SetTarget(chan, mSaveTarget[size_t(chan)]);
}

void Curve::Close_()
{
    for (int chan = 0; chan < 3; ++chan) {
        mSaveTarget[size_t(chan)].clear();
        m_wholeTarget[size_t(chan)].clear();
    }
}

void Curve::SaveSize()
{
    const QRect bounds = geometry();
    mSavedTop = bounds.top();
    mSavedLeft = bounds.left();
    mSavedWidth = bounds.width();
    mSavedHeight = bounds.height();
}

void Curve::RestoreSize() { setGeometry(int(mSavedLeft), int(mSavedTop), int(mSavedWidth), int(mSavedHeight)); }

void Curve::Event_Maximize()
{
    if (!wasMaximized) {
        SaveSize();
        wasMaximized = true;
    } else {
        needsRestore = true;
        wasMaximized = false;
    }
}

void Curve::Event_Resized()
{
    if (needsRestore) {
        needsRestore = false;
        RestoreSize();
        update();
        return;
    }
    if (!mGraphView) {
        update();
        return;
    }
    const int gw = mGraphView->width(), gh = mGraphView->height();
    if (gw == gh) {
        update();
        return;
    }
    const QRect screen = m_services.mainScreen ? m_services.mainScreen() : mainScreenGeometry();
    QRect bounds = geometry();
    // The screen's height against the window's width, as the rule has always read.
    if (screen.height() < bounds.width()) {
        const int width = bounds.width() - gw + gh;
        bounds.setWidth(width);
        bounds.moveLeft((screen.width() - width) / 2);
    } else {
        bounds.setHeight(bounds.height() + gw - gh);
    }
    m_ownResize = bounds.size();
    setGeometry(bounds);
    update();
}

bool Curve::Event_KeyDown(int, const QString& key) { return ui::builder::ProcessKeyDown(this, key); }

void Curve::closeEvent(QCloseEvent* event)
{
    if (!m_closed) {
        m_closed = true;
        Close_();
        Close();
    }
    ui::HackWindow::closeEvent(event);
}

void Curve::resizeEvent(QResizeEvent* event)
{
    ui::HackWindow::resizeEvent(event);
    if (!m_ownResize.isEmpty() && event->size() == m_ownResize) {
        m_ownResize = QSize();
        update();
        return;  // the rule's own resize, handled once
    }
    m_ownResize = QSize();
    Event_Resized();
}

void Curve::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::WindowStateChange) {
        const auto* change = static_cast<QWindowStateChangeEvent*>(event);
        if (change->oldState().testFlag(Qt::WindowMaximized) != isMaximized())
            Event_Maximize();
    }
    ui::HackWindow::changeEvent(event);
}

}  // namespace zentyr::tools
