#pragma once
// The step list on the left of the main window: a fixed pool of 17 rows (a 22 x 22 picture
// canvas and a 134 x 20 caption each), made once and only moved, filled, shown and hidden.
// A rebuild is ClearAll followed by AddStatusBars calls, each continuing below the last row.
#include "common/ui/builder/BuildContext.h"
#include "common/ui/builder/HelpRouter.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <initializer_list>
#include <vector>

class QLabel;

namespace zentyr::ui {

namespace builder {
class Canvas;
}

// One step of the list.
class StatusBar {
public:
    int64_t CaptionOffsetX = 0;  // indent; 1 or more moves the picture too
    int64_t CaptionOffsetY = 0;  // carried, not laid out
    bool CondenseText = false;   // carried, not laid out
    bool FontBold = false;
    bool visible = false;  // only a visible entry takes a row

    const QString& Caption() const { return mCaption; }
    void setCaption(const QString& caption) { mCaption = caption; }
    const QString& FontName() const { return mFontName; }
    void setFontName(const QString& name) { mFontName = name; }
    int64_t FontSize() const { return mFontSize; }
    void setFontSize(int64_t size) { mFontSize = size; }
    QColor ForeColor() const { return mForeColor; }
    void setForeColor(const QColor& colour) { mForeColor = colour; }
    QColor ForeColorCurrent() const { return mForeColorCurrent; }
    void setForeColorCurrent(const QColor& colour) { mForeColorCurrent = colour; }
    // 0 pending, 1 current, 2 completed; 3 and 4 caption only (colours as 0 and 1).
    int64_t ProgressBarState() const { return mProgressBarState; }
    void setProgressBarState(int64_t state) { mProgressBarState = state; }

private:
    QString mCaption;
    QString mFontName;
    int64_t mFontSize = 0;
    QColor mForeColor = Qt::black;
    QColor mForeColorCurrent = Qt::black;
    int64_t mProgressBarState = 0;
};

// The pointer entering the list asks for the list's own help (its name's).
class StatusIndicatorControl : public QWidget, public builder::AsksOwnHelp {
    Q_OBJECT
public:
    static constexpr int kRows = 17;

    explicit StatusIndicatorControl(const builder::BuildContext& context, QWidget* parent = nullptr);

    // The row's caption label and picture canvas; nullptr outside 0 to 16.
    QLabel* Text(int64_t row) const;
    builder::Canvas* Indicator(int64_t row) const;

    // One row per visible entry, below the rows shown. Past the 17th row of one rebuild a
    // visible entry is left out.
    void AddStatusBars(const std::vector<StatusBar>& entries);
    void AddStatusBars(std::initializer_list<StatusBar> entries) { AddStatusBars(std::vector<StatusBar>(entries)); }
    void ClearAll();

    int64_t rowsUsed() const { return mIndex; }

    void askOwnHelp() override;

protected:
    void enterEvent(QEnterEvent* event) override;

private:
    QPixmap picture(const char* name) const;

    builder::PictureCache* m_pictures;
    const builder::HelpRouter* m_help;
    std::vector<QLabel*> m_text;
    std::vector<builder::Canvas*> m_indicator;
    std::vector<StatusBar> fNewStatusBarArrayItems;
    int64_t mIndex = 0;
    int64_t mTop = 0;
};

}  // namespace zentyr::ui
