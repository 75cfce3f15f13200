#pragma once
// The full-screen patch window the colorimeter reads. It covers the display under test and
// paints one of four pictures, chosen by its flags in this order: checkboard (a 3 x 3
// checkerboard of the patch colour and black or white), uniformity (black, one lit cell),
// showuniformityresult (three lines of white text per cell), else the patch colour alone.
//
// Colours are device RGB and are painted as they are: X11 manages no colour per window, and
// the simulated panel turns these values into light through the display's video LUT. A
// component from 0 to 1 becomes the nearest 8-bit code (0.125 -> 32).
//
// The cells of the checkerboard and of the uniformity grid are anchored at the bottom-left
// corner: cell (column c, row r from the top) is (c * cw, H - (3 - r) * ch, cw, ch) with
// cw = W / 3 and ch = H / 3 cut to integers, so the strips the cut leaves run along the top
// and the right edges and stay black.
//
// Painting only paints. The settle wait of those two modes (5 ticks while events run) comes
// after the synchronous repaint in Refresh, never inside a paint event, where a nested event
// loop would let a paint run inside another.
#include "common/ui/PatchOnScreen.h"
#include "platform/colordevice/DisplayColorSpace.h"
#include "zentyrcalqorvel/engine/TestWindows.h"
#include "zentyrcalqorvel/windows/measuring/FullScreenTestWindow.h"

#include <QColor>
#include <QStringList>

#include <array>
#include <optional>

namespace zentyr::qorvel {

class wndPatch : public FullScreenTestWindow {
    Q_OBJECT
public:
    static constexpr int kSettleTicks = 5;

    // Built, opened and shown (visible from creation).
    explicit wndPatch(const TestWindowServices& services);

    // The properties the tests set; a closed window takes them with it.
    PatchColour patchcolor;    // patch mode while the colour-accuracy test runs (currentthread 6)
    PatchColour patchcolorNS;  // patch mode of the other tests, the checkerboard and the lit cell
    std::optional<colordevice::DisplayColorSpace> m_colorspace;  // the display's; set on opening only
    bool checkboard = false;
    bool uniformity = false;
    bool showuniformityresult = false;
    int patchline = 3;
    int patchnumber = 0;
    std::array<double, 9> measuredluminance{};
    std::array<double, 9> differencepercentage{};
    int IREpercentage = 0;
    int IREStep = 0;

    void Event_Open();
    void UpdateNSColorSpace();
    // Paints at once, then waits the settle time when the mode asks for it.
    void Refresh();
    // The screen shows the picture where the sensor reads it (the picture drawn again while it
    // does not); a picture with nothing read (the results) once the window is mapped.
    bool onScreen();
    // After a reading: whether the screen showed the patch throughout since onScreen's last true.
    bool seenThroughout() { return m_showing.seenThroughout(); }
    // Where the sensor reads the picture, and the colour it must see there: the middle of the
    // patch and of the checkerboard, the lit cell of the uniformity grid.
    std::optional<ui::PatchSpot> sensorSpot() const;

    // The three lines result mode writes in a cell.
    QStringList resultLines(int cell) const;
    // A component from 0 to 1 as the 8-bit code painted (out of range clamped).
    static int deviceCode(double component);
    static QColor deviceColour(const PatchColour& colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintCheckerboard(QPainter& painter) const;
    void paintUniformity(QPainter& painter) const;
    void paintResults(QPainter& painter) const;
    QRect cell(int column, int row, int lines) const;

    bool m_settleAfterPaint = false;
    ui::PatchShowing m_showing{*this, [this] { repaint(); }};
};

}  // namespace zentyr::qorvel
