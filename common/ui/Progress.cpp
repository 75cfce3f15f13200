/*
 * Builds the download window from a static control table and drives it from a source's signals.
 * SetSocket ties the progress signal to SetValue, which rewrites the label and the bar together,
 * and the end signal to the window's close. Cancel takes the other direction, closing the source
 * and then the window.
 */
#include "common/ui/Progress.h"

#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/TableCheck.h"
#include "common/ui/builder/WindowBuilder.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <limits>

namespace zentyr::ui {
namespace {

using namespace builder;

constexpr Look kStatus{"ProgressStatus", {"System", 0}, rgb(0x000000), {}};

constexpr WindowSpec kWindowSpec = window(600, 140).framed(Frame::Document).boxes(false, false, false);
constexpr ControlSpec kControls[] = {
    control("m_Progress", kind::ProgressBar, {85, 35, 430, 20}).range(0, 100),
    control("m_Status", kind::Label, {85, 67, 430, 20})
        .withLook(kStatus)
        .seeThrough()
        .withText(key("Vosk3_10_Strings.IDS_Update")),
    control("m_Cancel", kind::PushButton, {500, 100, 80, 20})
        .withText(key("DialogStrings.IDS_Cancel"))
        .cancelButton()
        .anchoredTo(kRight | kBottom),
};
constexpr Binding<Progress> kBindings[] = {
    on("m_Cancel", Event::Action, &Progress::m_Cancel_Action),
};
const DeclareWindow kDeclared{declare("Progress", &kWindowSpec, {kControls}, kBindings)};

}  // namespace

int progressPercent(qint64 received, qint64 total)
{
    if (total <= 0)
        return 0;
    // Not clamped: 2 of 3 gives 66, but 150 of 100 gives 150, though the bar stops at its end.
    return static_cast<int>(std::floor(static_cast<double>(received) / static_cast<double>(total) * 100.0));
}

// The context is held by reference and read again at each SetValue, so it must outlive the window.
Progress::Progress(const DialogContext& context, QWidget* parent) : PaintedDialog(parent), m_context(context)
{
    m_controls = build(*this, context.build, kWindowSpec, {kControls}, kBindings);
    setAutoFillBackground(false);  // painted by the window itself
    setWindowTitle(dialogTitle(context));
    show();
}

ZENTYR_CONTROL_OF(Progress, QProgressBar, m_Progress)
ZENTYR_CONTROL_OF(Progress, QLabel, m_Status)
ZENTYR_CONTROL_OF(Progress, QPushButton, m_Cancel)

void Progress::SetSocket(ProgressSource* source)
{
    // The old connections go first, or a replaced source could still move the bar or close this
    // window. On the first call they are empty and disconnecting does nothing; a null source only
    // detaches.
    disconnect(m_onProgress);
    disconnect(m_onEnd);
    m_source = source;
    if (!source)
        return;
    m_onProgress = connect(source, &ProgressSource::progress, this, &Progress::SetValue);
    m_onEnd = connect(source, &ProgressSource::ended, this, &QWidget::close);
}

void Progress::SetValue(qint64 received, qint64 total)
{
    const QString update = m_context.text("Vosk3_10_Strings.IDS_Update");
    m_Status()->setText(update + QLatin1Char(' ') + QString::number(progressPercent(received, total)) +
                        QStringLiteral(" / 100"));
    QProgressBar* bar = m_Progress();
    if (total <= 0) {
        bar->setRange(0, 0);  // unknown size: busy
        return;
    }
    // The bar counts in int: larger transfers count in steps of a power of two.
    int shift = 0;
    // For a total of 5,000,000,000 the shift ends at 2: the range is 1,250,000,000, and
    // 2,500,000,000 received sets 625,000,000, still half.
    while ((total >> shift) > std::numeric_limits<int>::max())
        ++shift;
    // The range first: the bar drops a value outside its range.
    bar->setRange(0, static_cast<int>(total >> shift));
    bar->setValue(static_cast<int>(std::clamp<qint64>(received >> shift, 0, total >> shift)));
}

void Progress::m_Cancel_Action()
{
    // Null before SetSocket and once the source is destroyed.
    if (m_source)
        m_source->close();
    // Closes even with no source left to signal its end.
    close();
}

}  // namespace zentyr::ui
