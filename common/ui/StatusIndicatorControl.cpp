/*
 * Lays out a vertical list of steps in a pool of picture and caption pairs that the constructor
 * gets from one control table. AddStatusBars turns visible entries into rows; mIndex, the next
 * free row, and mTop, the running height, carry over between calls, so a second call goes on below
 * the first until ClearAll resets both. Pictures come by name from the context's picture cache,
 * and a pointer entering the list is passed on to the help router.
 */
#include "common/ui/StatusIndicatorControl.h"

#include "common/ui/StepPictures.h"
#include "common/ui/builder/Canvas.h"
#include "common/ui/builder/HelpRouter.h"
#include "common/ui/builder/WindowBuilder.h"

#include <QEnterEvent>
#include <QLabel>

#include <cstdlib>

namespace zentyr::ui {
namespace {

using namespace builder;

constexpr ControlSpec kRowControls[] = {
    control("Text", kind::Label, {26, 4, 134, 20})
        .members(StatusIndicatorControl::kRows, 0, 26)
        .wrapped()
        .seeThrough()
        .hidden(),
    control("Indicator", kind::Canvas, {0, 0, 22, 22})
        .members(StatusIndicatorControl::kRows, 0, 26)
        .seeThrough()
        .noFocus()
        .hidden(),
};

constexpr QSize kStepPictureSize{22, 22};  // when a picture cannot be had

}  // namespace

StatusIndicatorControl::StatusIndicatorControl(const BuildContext& context, QWidget* parent)
    : QWidget(parent), m_pictures(context.pictures), m_help(context.help)
{
    resize(160, 445);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    const ControlTable rows = buildPage(*this, context, {kRowControls});
    // The two vectors are filled in step, so one index gives a row's caption and its picture.
    for (int i = 0; i < kRows; ++i) {
        m_text.push_back(rows.get<QLabel>(u"Text", i));
        m_indicator.push_back(rows.get<Canvas>(u"Indicator", i));
    }
}

QLabel* StatusIndicatorControl::Text(int64_t row) const
{
    // The range is checked on the signed value, before the cast could turn a negative row into a
    // huge index.
    return row >= 0 && row < kRows ? m_text[size_t(row)] : nullptr;
}

Canvas* StatusIndicatorControl::Indicator(int64_t row) const
{
    return row >= 0 && row < kRows ? m_indicator[size_t(row)] : nullptr;
}

QPixmap StatusIndicatorControl::picture(const char* name) const
{
    return m_pictures ? m_pictures->picture(QString::fromLatin1(name)) : QPixmap();
}

void StatusIndicatorControl::AddStatusBars(const std::vector<StatusBar>& entries)
{
    fNewStatusBarArrayItems = entries;
    if (entries.empty())
        return;
    // Only the current-step picture measures the rows, whatever their state.
    const QPixmap currentPicture = picture(kCurrentStepPicture);
    const QSize measure = currentPicture.isNull() ? kStepPictureSize : currentPicture.size();
    const int64_t w = measure.width(), h = measure.height();
    int64_t captionBase = w;
    // With the table's 20 high labels this is 15. With a 22 high picture, the first row's picture
    // sits at 15 and its caption at 18; adding half the picture height makes mTop 26, so the next
    // picture sits at 41, a pitch of 26.
    const int64_t step = m_text[0]->height() - 5;

    for (const StatusBar& entry : entries) {
        if (!entry.visible || mIndex >= kRows)
            continue;
        // With a 22 wide picture, an indent of 10 puts the picture at |10 - 22| - 7 = 5 and, with
        // captionBase at 22, the caption at 32. An indent of 0 or less leaves the picture at 0.
        const int64_t left = entry.CaptionOffsetX >= 1 ? std::llabs(entry.CaptionOffsetX - w) - 7 : 0;
        Canvas* canvas = m_indicator[size_t(mIndex)];
        QLabel* label = m_text[size_t(mIndex)];
        mTop += step;
        canvas->hide();
        label->hide();

        QColor colour = label->palette().color(QPalette::WindowText);
        const char* pictureName = nullptr;
        switch (entry.ProgressBarState()) {
        case 0:
            pictureName = kPendingStepPicture;
            colour = entry.ForeColor();
            break;
        case 1:
            pictureName = kCurrentStepPicture;
            colour = entry.ForeColorCurrent();
            break;
        case 2:
            pictureName = kCompletedStepPicture;
            colour = entry.ForeColor();
            break;
        case 3:
            colour = entry.ForeColor();
            captionBase = 4;
            break;
        case 4:
            colour = entry.ForeColorCurrent();
            captionBase = 4;
            break;
        // An unknown state sets no picture and keeps the label's present colour.
        default: break;
        }
        if (pictureName) {
            canvas->setBackdrop(picture(pictureName));
            canvas->move(int(left), int(mTop));
        }

        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, colour);
        label->setPalette(palette);
        QFont font = label->font();
        // An empty name or "System" keeps the family the label already has, as a size of 0 or less
        // keeps its size.
        if (!entry.FontName().isEmpty() && entry.FontName() != QLatin1String("System"))
            font.setFamily(entry.FontName());
        if (entry.FontSize() > 0)
            font.setPixelSize(int(entry.FontSize()));
        font.setBold(entry.FontBold);
        label->setFont(font);
        label->setText(entry.Caption());
        label->move(int(captionBase + entry.CaptionOffsetX), int(mTop + 3));

        canvas->show();
        label->show();
        mTop = int64_t(double(mTop) + double(h) / 2.0);
        ++mIndex;
    }
}

void StatusIndicatorControl::ClearAll()
{
    for (int i = 0; i < kRows; ++i) {
        m_text[size_t(i)]->hide();
        m_indicator[size_t(i)]->hide();
    }
    mTop = 0;
    mIndex = 0;
}

void StatusIndicatorControl::askOwnHelp()
{
    if (m_help)
        m_help->askHelpFor(*this);
}

void StatusIndicatorControl::enterEvent(QEnterEvent* event)
{
    askOwnHelp();
    QWidget::enterEvent(event);
}

}  // namespace zentyr::ui
