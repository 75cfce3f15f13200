#pragma once
// The main window's step list: one StatusBar entry per step, kept by lower-cased caption in
// the order the keys were first added (a repeated key replaces its entry in place), painted top
// down as state picture and caption. All three state pictures are placed by the metrics of
// PictureCurrent; a missing picture is simply not drawn.
//
// Per visible entry: T = line height, Baseline = trunc(Top + T); picture at (0, or
// |CaptionOffsetX - W| - 7 when the offset is 1 or more; Baseline - trunc(T)); caption at
// column + CaptionOffsetX on Baseline + CaptionOffsetY, wrapped at width - 10; next
// Top = trunc(Baseline + H / 2), 10 more when the caption on one line is wider than the control.
#include "common/ui/StatusIndicatorControl.h"
#include "common/ui/builder/Canvas.h"
#include "common/ui/builder/Events.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>

#include <cstdint>
#include <vector>

namespace zentyr::qorvel::report {

using ui::StatusBar;

// Where one entry lands in a paint.
struct StepPlacement {
    QString caption;
    QFont font;
    int pictureState = -1;  // 0, 1 or 2: which picture is drawn; -1 none
    QPoint picture;
    int captionX = 0;
    int baseline = 0;  // of the caption, CaptionOffsetY included
    QColor colour;
    int nextTop = 0;
};

class StautsBarCanvas : public ui::builder::Canvas, public ui::builder::HandlesFirst {
    Q_OBJECT
    Q_PROPERTY(bool CondenseText MEMBER CondenseText)
public:
    explicit StautsBarCanvas(QWidget* parent = nullptr);

    bool CondenseText = false;

    QImage PictureComplete() const { return mPictureComplete; }
    void setPictureComplete(const QImage& picture);
    QImage PictureCurrent() const { return mPictureCurrent; }
    void setPictureCurrent(const QImage& picture);
    QImage PictureIncomplete() const { return mPictureIncomplete; }
    void setPictureIncomplete(const QImage& picture);
    // The backdrop, drawn behind the entries.
    void setPictureMask(const QImage& picture);
    // Stored and repainted; painting does not read it.
    int64_t ProgressBarState() const { return mProgressBarState; }
    void setProgressBarState(int64_t state);

    virtual void AddStatusBars(const std::vector<StatusBar>& entries);
    virtual void Clear();
    virtual bool OverMe(int64_t x, int64_t y) const;

    // The entries as painting hands them out.
    std::vector<StatusBar> entries() const;
    // The layout the next paint draws.
    std::vector<StepPlacement> placements() const;

    void handleFirst(ui::builder::Event event) override;

signals:
    void Open();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QImage* pictureOf(int state) const;

    std::vector<std::pair<QString, StatusBar>> marrStatusBar;
    QImage mPictureComplete, mPictureCurrent, mPictureIncomplete;
    int64_t mProgressBarState = 0;
};

}  // namespace zentyr::qorvel::report
