#pragma once
// The horizontal bar gauge of the calibration window: a framed track, a bar of nested
// one-pixel rings running from the outer to the inner colour, and two green blocks marking
// the target. The setters only store; the owner repaints. It takes its Open and Paint events
// itself, so the placing window hears of neither. The layout may give any property; Open then
// resets all but the two frame colours.
#include "common/ui/builder/Events.h"

#include <QColor>
#include <QWidget>

#include <cstdint>
#include <optional>

namespace zentyr::ui {

class CBarDisplay : public QWidget, public builder::HandlesFirst {
    Q_OBJECT
    Q_PROPERTY(int backColor MEMBER backColor)
    Q_PROPERTY(int borderColor MEMBER borderColor)
    Q_PROPERTY(double mMinVal MEMBER mMinVal)
    Q_PROPERTY(double mMaxVal MEMBER mMaxVal)
    Q_PROPERTY(double mTgtVal MEMBER mTgtVal)
    Q_PROPERTY(double mCurVal MEMBER mCurVal)
    Q_PROPERTY(int mFromColor MEMBER mFromColor)
    Q_PROPERTY(int mToColor MEMBER mToColor)
    Q_PROPERTY(bool mHasTickMarks MEMBER mHasTickMarks)
public:
    // The geometry records of the drawing, in pixels of the control.
    struct Rect {
        int64_t top = 0, left = 0, width = 0, height = 0;
    };
    struct Point {
        int64_t x = 0, y = 0;
    };

    explicit CBarDisplay(QWidget* parent = nullptr);

    void Event_Open();
    void handleFirst(builder::Event event) override;

    double GetMax() const { return mMaxVal; }
    double GetMin() const { return mMinVal; }
    double GetTgt() const { return mTgtVal; }
    void SetBarColor(uint32_t outer, uint32_t inner);
    void SetHasTickMarks(bool on) { mHasTickMarks = on; }
    void SetMax(double value) { mMaxVal = value; }
    void SetMin(double value) { mMinVal = value; }
    void SetTgt(double value) { mTgtVal = value; }
    void SetValue(double value);

    void DrawHorizontal(QPainter& g) const;
    void DrawVertical(QPainter&) const {}
    void DrawTargetRect(QPainter& g, const Rect& r, int64_t xl, int64_t xr, int64_t q) const;
    void DrawTopTickH(QPainter& g, const Rect& r, int64_t x, int64_t length) const;
    void DrawBottomTickH(QPainter& g, const Rect& r, int64_t x, int64_t length) const;
    Rect GetClientRect() const;

    static void DeflateRect(Rect& r, int64_t dx, int64_t dy);
    static void MovePoint(Point& p, int64_t dx, int64_t dy);
    static void SetPoint(Point& p, int64_t x, int64_t y);
    static void FillRect(QPainter& g, const Rect& r, uint32_t colour);
    static void FrameRect(QPainter& g, const Rect& r, uint32_t colour);

    int backColor = 0x5B5B5B;
    int borderColor = 0x7D7D7D;
    double mMinVal = 0;
    double mMaxVal = 0;
    double mTgtVal = 0;
    double mCurVal = 0;
    int mFromColor = 0x000000;
    int mToColor = 0x000000;
    bool mHasTickMarks = false;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void drawBar(QPainter& g, Rect track, int64_t W, int64_t percent) const;
};

// Whole percent of a value in a range, halves up; none when the range is empty or inverted or
// the value is not a number.
std::optional<int64_t> gaugePercent(double value, double minimum, double maximum);

}  // namespace zentyr::ui
