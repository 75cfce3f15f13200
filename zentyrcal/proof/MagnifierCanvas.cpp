/*
 * Samples a square of preview pixels around a point, averages it and shows it enlarged. Both entry
 * points, FollowMe for the live view and GetAveragedRGB for a measured patch, go through
 * sampleGrid, which clears the channel sums and lets GetThisGridColor fill the colour grid cell by
 * cell. They share fColor, the sums and fAveragedColor, so each call replaces the previous result.
 * Open has to run before HookInto, because it drops the owner. The average reaches the window's
 * label when the widget paints, not when it is computed.
 */
#include "zentyrcal/proof/MagnifierCanvas.h"

#include "zentyrcal/proof/SoftProofCanvas.h"
#include "zentyrcal/proof/SoftProofDialog.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>

#include <cmath>
#include <stdexcept>

namespace zentyr::proof {
namespace {
// The ceiling of sum / count for the non-negative sums of the grid.
int64_t ceilingOf(int64_t sum, int64_t count) { return count > 0 ? (sum + count - 1) / count : 0; }

// The population deviation (dividing by the number of samples).
double deviationOf(const std::vector<double>& values)
{
    // Without samples the mean would divide by zero. Worked case: 10 and 20 have mean 15, squares
    // 25 + 25, and so a deviation of 5.
    if (values.empty())
        return 0;
    double mean = 0;
    for (double v : values)
        mean += v;
    mean /= static_cast<double>(values.size());
    double squares = 0;
    for (double v : values)
        squares += (v - mean) * (v - mean);
    return std::sqrt(squares / static_cast<double>(values.size()));
}

double largestOf(const std::vector<double>& values)
{
    double largest = values.empty() ? 0 : values.front();
    for (double v : values)
        largest = std::max(largest, v);
    return largest;
}
}  // namespace

MagnifierCanvas::MagnifierCanvas(QWidget* parent) : ui::builder::Canvas(parent) {}

void MagnifierCanvas::handleFirst(ui::builder::Event event)
{
    if (event == ui::builder::Event::Open)
        Event_Open();
}

void MagnifierCanvas::Event_Open()
{
    // Unbinds the magnifier, so a HookInto made before Open is lost.
    fOwner = nullptr;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int depth = screen ? screen->depth() : 32;
    fPicture = QImage(width(), height(), depth > 24 ? QImage::Format_RGB32 : QImage::Format_RGB888);
    fPicture.fill(Qt::black);
    fOutOfBoundsColor = QColor(0, 0, 0);
    fOutOfPreviewColor = QColor(255, 0, 0);
    fOutOfBounds = true;
    fColor.assign(static_cast<size_t>(kColorEntries), QColor(0, 0, 0));
    // Set before SetupStdDev, which sizes the three sample lists from it: 9 gives 81 entries each.
    fPatchSampleSize = kOpenPatchSize;
    SetupStdDev();
    fRedClip = fGreenClip = fBlueClip = fAnyClip = false;
}

void MagnifierCanvas::HookInto(SoftProofDialog* owner) { fOwner = owner; }

SoftProofDialog& MagnifierCanvas::owner() const
{
    // The QPointer turns null when the window is destroyed, so a call after that throws here
    // instead of using a dangling pointer.
    if (!fOwner)
        throw std::logic_error("MagnifierCanvas: no owner");
    return *fOwner;
}

// Odd sizes keep the followed point in the centre cell. Index 0 gives 1 and 15 gives 31, whose 961
// cells fit into fColor.
int64_t MagnifierCanvas::gridSizeOf(int64_t index) { return index >= 0 && index <= 15 ? 2 * index + 1 : 0; }

void MagnifierCanvas::SetupStdDev()
{
    const auto entries = static_cast<size_t>(fPatchSampleSize * fPatchSampleSize);
    fRedData.assign(entries, 0.0);
    fGreenData.assign(entries, 0.0);
    fBlueData.assign(entries, 0.0);
}

void MagnifierCanvas::GetThisGridColor(int64_t x, int64_t y, int64_t maxX, int64_t maxY, int64_t column, int64_t row,
                                       int64_t index, int64_t n)
{
    const int64_t half = n / 2;
    // Centres the grid on (x, y): with n = 9, column 0 reads x - 4 and column 4 reads x itself.
    const int64_t px = x + column - half, py = y + row - half;
    // A cell beyond the picture keeps this colour and still counts in the sums, so near an edge it
    // pulls the average towards it.
    QColor colour = fOutOfBoundsColor;
    if (px >= 0 && py >= 0 && px <= maxX && py <= maxY) {
        const QImage* picture = owner().OurSoftProofCanvas()->GetContentPicture();
        if (!picture)
            throw std::logic_error("MagnifierCanvas: no preview picture");
        colour = picture->pixelColor(static_cast<int>(px), static_cast<int>(py));
    }
    fColor.at(static_cast<size_t>(index)) = colour;
    fRSum += colour.red();
    fGSum += colour.green();
    fBSum += colour.blue();
    if (fCalcStdDeviation) {
        fRedData.at(static_cast<size_t>(index)) = colour.red();
        fGreenData.at(static_cast<size_t>(index)) = colour.green();
        fBlueData.at(static_cast<size_t>(index)) = colour.blue();
    }
}

void MagnifierCanvas::sampleGrid(int64_t x, int64_t y, int64_t n, int64_t maxX, int64_t maxY)
{
    fRSum = fGSum = fBSum = 0;
    for (int64_t r = 0; r < n; ++r)
        for (int64_t c = 0; c < n; ++c)
            GetThisGridColor(x, y, maxX, maxY, c, r, r * n + c, n);
    if (n == 1) {
        fAveragedColor = QColor(static_cast<int>(fRSum), static_cast<int>(fGSum), static_cast<int>(fBSum));
        return;
    }
    // A channel sum is at most 255 times the cell count, so the rounded-up average stays within
    // 255. Nine cells summing to 19 give 3.
    const int64_t cells = n * n;
    fAveragedColor = QColor(static_cast<int>(ceilingOf(fRSum, cells)), static_cast<int>(ceilingOf(fGSum, cells)),
                            static_cast<int>(ceilingOf(fBSum, cells)));
}

void MagnifierCanvas::FollowMe(int64_t x, int64_t y)
{
    // Comes before owner(), so without a picture the call does nothing, even when unbound.
    if (fPicture.isNull())
        return;
    SoftProofDialog& window = owner();
    const int64_t w = width(), h = height();
    const QImage shown = window.PictureToDraw();
    if (shown.isNull())
        throw std::logic_error("MagnifierCanvas: no preview picture");
    const int64_t picW = shown.width(), picH = shown.height();
    // Puts the magnifier right of the point, or left when it would pass the picture's edge. With a
    // picture 800 wide and w = 100, x = 669 gives +30, while x = 670 gives -130, leaving the same
    // gap of 30 on the other side.
    const int64_t dx = picW - 1 < x + kFollowOffset + w ? -(w + kFollowOffset) : kFollowOffset;
    const int64_t dy = picH - 1 < y + kFollowOffset + h ? -(h + kFollowOffset) : kFollowOffset;
    const QWidget* canvas = window.OurSoftProofCanvas();
    // x and y are relative to the canvas, whereas move() takes parent coordinates, hence the
    // canvas's own position is added.
    move(static_cast<int>(canvas->x() + x + dx), static_cast<int>(canvas->y() + y + dy));
    if (isHidden())
        show();
    if (QLabel* label = window.AverageText(); label->isHidden())
        label->show();
    const int64_t n = gridSizeOf(window.fSampleSizeIndex);
    sampleGrid(x, y, n, picW - 1, picH - 1);
    const int64_t pw = fPicture.width(), ph = fPicture.height();
    if (n == 1) {
        fPicture.fill(fColor.front());
    } else if (n > 1) {
        // Rounding up keeps the last pixel inside the grid: 100 pixels over 3 cells give width 34,
        // and 99 / 34 is column 2. A width of 33 would give column 3, which belongs to the next
        // row.
        const int64_t cellW = ceilingOf(width(), n), cellH = ceilingOf(height(), n);
        for (int64_t py = 0; py < ph; ++py)
            for (int64_t px = 0; px < pw; ++px) {
                const int64_t column = cellW > 0 ? px / cellW : 0, row = cellH > 0 ? py / cellH : 0;
                fPicture.setPixelColor(static_cast<int>(px), static_cast<int>(py),
                                       fColor.at(static_cast<size_t>(row * n + column)));
            }
    }
    update();
}

QColor MagnifierCanvas::GetAveragedRGB(int64_t x, int64_t y, int64_t n, bool& outOfBounds, double& stdDev)
{
    const QWidget* canvas = owner().OurSoftProofCanvas();
    const int64_t w = canvas->width(), h = canvas->height();
    fRSum = fGSum = fBSum = 0;
    outOfBounds = false;
    // stdDev is also an input: 0 asks for the deviation, another value skips it. A caller that
    // reuses its variable must set it back to 0 first.
    fCalcStdDeviation = stdDev == 0;
    const int64_t half = n / 2;
    // The whole patch must lie on the canvas. With n = 9 and a width of 100, x may run from 4 to
    // 95; otherwise the marker colour is returned and stdDev stays as passed.
    if (x - half < 0 || y - half < 0 || x + half > w - 1 || y + half > h - 1) {
        fAveragedColor = fOutOfPreviewColor;
        outOfBounds = true;
        fOutOfBounds = true;
        return fAveragedColor;
    }
    // The lists must hold n * n entries before sampling, as they are filled by cell index. For an
    // unchanged size they are reused, since every entry is overwritten.
    if (fCalcStdDeviation && n != fPatchSampleSize) {
        fPatchSampleSize = n;
        SetupStdDev();
    }
    sampleGrid(x, y, n, w - 1, h - 1);
    if (n == 1) {
        stdDev = 1.0;
    } else if (fCalcStdDeviation) {
        CalcStandardDeviation(n);
        stdDev = fMaxStdDev;
    }
    fOutOfBounds = outOfBounds;
    return fAveragedColor;
}

void MagnifierCanvas::CalcStandardDeviation(int64_t)
{
    fRedStdDev = deviationOf(fRedData);
    fGreenStdDev = deviationOf(fGreenData);
    fBlueStdDev = deviationOf(fBlueData);
    fMaxStdDev = fRedStdDev;
    if (fGreenStdDev > fMaxStdDev)
        fMaxStdDev = fGreenStdDev;
    if (fBlueStdDev > fMaxStdDev)
        fMaxStdDev = fBlueStdDev;
    // One sample at 255 is enough to mark its channel as clipped.
    fRedClip = largestOf(fRedData) >= 255;
    fGreenClip = largestOf(fGreenData) >= 255;
    fBlueClip = largestOf(fBlueData) >= 255;
    fAnyClip = fRedClip || fGreenClip || fBlueClip;
}

// Reports the flags of the last deviation run; a GetAveragedRGB call that skips the deviation
// leaves them as they were.
void MagnifierCanvas::GetChannelClipping(bool& red, bool& green, bool& blue, bool& any) const
{
    red = fRedClip;
    green = fGreenClip;
    blue = fBlueClip;
    any = fAnyClip;
}

void MagnifierCanvas::paintEvent(QPaintEvent*)
{
    // Painting can happen while unbound, so this returns quietly instead of going through owner(),
    // which throws.
    if (!fOwner || fPicture.isNull())
        return;
    QPainter g(this);
    g.drawImage(QRectF(0, 0, width(), height()), fPicture);
    fOwner->AverageText()->setText(QStringLiteral("Avg = (%1, %2, %3)")
                                       .arg(fAveragedColor.red())
                                       .arg(fAveragedColor.green())
                                       .arg(fAveragedColor.blue()));
}

}  // namespace zentyr::proof
