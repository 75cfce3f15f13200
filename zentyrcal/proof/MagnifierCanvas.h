#pragma once
// The device preview's magnifier (kind "MagnifierCanvas"): an n x n grid of the soft-proof
// canvas's preview pixels around a point, each shown as one enlarged cell, their average (rounded
// up) written into the window's average label, and on request the average of a square with the
// largest per-channel deviation and the channels that reach 255. The window makes it unbound
// below its visible area; an owner that binds it drives it with FollowMe and GetAveragedRGB.
#include "common/ui/builder/Canvas.h"
#include "common/ui/builder/Events.h"

#include <QColor>
#include <QImage>
#include <QPointer>

#include <cstdint>
#include <vector>

namespace zentyr::proof {

class SoftProofDialog;

class MagnifierCanvas : public ui::builder::Canvas, public ui::builder::HandlesFirst {
    Q_OBJECT
public:
    static constexpr int64_t kColorEntries = 2402;  // grids up to 49 x 49
    static constexpr int64_t kOpenPatchSize = 9;
    static constexpr int64_t kFollowOffset = 30;

    explicit MagnifierCanvas(QWidget* parent = nullptr);

    void Event_Open();
    void handleFirst(ui::builder::Event event) override;
    void CalcStandardDeviation(int64_t n);
    // (x, y) in the soft-proof canvas's coordinates. Unbound, or no preview picture: throws
    // std::logic_error (the framework's nil-object failure).
    void FollowMe(int64_t x, int64_t y);
    QColor GetAveragedRGB(int64_t x, int64_t y, int64_t n, bool& outOfBounds, double& stdDev);
    void GetChannelClipping(bool& red, bool& green, bool& blue, bool& any) const;
    void GetThisGridColor(int64_t x, int64_t y, int64_t maxX, int64_t maxY, int64_t column, int64_t row, int64_t index,
                          int64_t n);
    void HookInto(SoftProofDialog* owner);
    void SetupStdDev();
    // The grid size for the window's grid-size index: 2i + 1 for 0 to 15, else 0.
    static int64_t gridSizeOf(int64_t index);

    // Properties, in the class's order.
    bool fAnyClip = false;
    QColor fAveragedColor{0, 0, 0};
    bool fBlueClip = false;
    std::vector<double> fBlueData;
    double fBlueStdDev = 0;
    int64_t fBSum = 0;
    bool fCalcStdDeviation = false;
    std::vector<QColor> fColor;
    bool fGreenClip = false;
    std::vector<double> fGreenData;
    double fGreenStdDev = 0;
    int64_t fGSum = 0;
    double fMaxStdDev = 0;
    bool fOutOfBounds = false;
    QColor fOutOfBoundsColor{0, 0, 0};
    QColor fOutOfPreviewColor{0, 0, 0};
    QPointer<SoftProofDialog> fOwner;
    int64_t fPatchSampleSize = 0;
    QImage fPicture;  // null: none
    bool fRedClip = false;
    std::vector<double> fRedData;
    double fRedStdDev = 0;
    int64_t fRSum = 0;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SoftProofDialog& owner() const;
    void sampleGrid(int64_t x, int64_t y, int64_t n, int64_t maxX, int64_t maxY);
};

}  // namespace zentyr::proof
