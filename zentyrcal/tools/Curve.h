#pragma once
// The base of the three tone-curve windows (the curve view, the target editor and the new-curve
// dialog): draws up to four kinds of curve of one display into the window's graph, steps the
// current display's target points, keeps the target as it was when the window opened and puts
// it back, keeps the graph square on a resize and gives the zoomed window its bounds back.
// Each subclass builds a control named m_GraphView (a GraphCanvas); the base binds it as it
// opens.
#include "common/ui/HackWindow.h"
#include "zentyrcal/tools/CurveDisplays.h"

#include <array>
#include <cstdint>
#include <vector>

namespace zentyr::ui::graph {
class GraphCanvas;
}

namespace zentyr::tools {

// The channel choice of the windows' popup: 0 all three channels, 1 red, 2 green, 3 blue.
bool choiceHasChannel(int choice, int channel);

class Curve : public ui::HackWindow {
    Q_OBJECT
public:
    // Properties.
    std::array<int64_t, 4> ixCali{}, ixCorr{}, ixTarg{}, ixUnca{};
    ui::graph::GraphCanvas* mGraphView = nullptr;
    int64_t mSavedHeight = 0, mSavedLeft = 0, mSavedTop = 0, mSavedWidth = 0;
    double mSaveGamma = 0;
    std::array<std::vector<double>, 4> mSaveTarget;  // channels 0-2: the target points at opening
    QString mSaveTargetName;
    bool needsRestore = false;
    bool wasMaximized = false;

    // Appends the chosen curves of the display and sets the graph's captions, ticks and formats.
    void SetGraphs_(const CurveGamma* display, int choice, bool showTarget, bool showUncalibrated, bool showCalibrated,
                    bool showCorrection);
    void AddTargetCurve(const CurveGamma& display, int chan, const QString& name, uint32_t colour);
    void AddUncalibratedCurve(const CurveGamma& display, int chan, const QString& name, uint32_t colour);
    void AddCalibratedCurve(const CurveGamma& display, int chan, const QString& name, uint32_t colour);
    void AddCorrectionCurve(const CurveGamma& display, int chan, const QString& name, uint32_t colour);
    // The white level of the current display's video LUT, 0 to 1 (0 when it cannot be read).
    double GetLumScale();

    void AdjustPoint(int choice, int index, double delta);
    void AdjustPoint1(int chan, int index, double delta);
    void Open_();
    void Save1Target(int chan);
    void Reset();
    void Restore1Target(int chan);
    void Close_();

    void SaveSize();
    void RestoreSize();
    void Event_Maximize();
    void Event_Resized();
    bool Event_KeyDown(int, const QString& key);

    // Whether a channel had a target curve when the window opened.
    bool hadTarget(int chan) const { return m_hadTarget[size_t(chan)]; }

protected:
    Curve(const ui::DialogContext& context, CurveWindowServices services, QWidget* parent);

    // The subclass's events: Open after the copy is taken, Close after it is released.
    virtual void Open() {}
    virtual void Close() {}
    // Before the base's own opening: the subclass's controls that open with the window.
    virtual void openControls() {}

    void onOpen() override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

    CurveGammaPtr currentDisplay() const;
    // The display whose target the window saved, while the tracker still holds it.
    CurveGammaPtr savedDisplay() const;

    CurveWindowServices m_services;

private:
    void addCurve(const CurveGamma& display, int chan, const QString& name, uint32_t colour,
                  bool (CurveGamma::*read)(int32_t, std::vector<double>&) const, std::array<int64_t, 4>& indexes,
                  bool scaled, bool target);
    double scale();

    CurveGammaPtr m_saved;
    std::array<bool, 3> m_hadTarget{};
    std::array<std::vector<double>, 3> m_wholeTarget;  // each channel's target curve whole at opening
    std::optional<double> m_drawingScale;              // read once per drawing
    bool m_lutMessageShown = false;
    bool m_closed = false;
    QSize m_ownResize;  // the size the resize rule set itself, handled once
};

}  // namespace zentyr::tools
