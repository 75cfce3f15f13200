#pragma once
// The full-screen before/after view: the page's picture fitted over the whole display it
// calibrates, on its own canvas, from two copies scaled once to the canvas's device pixels.
// The space bar switches the page's view and names it in a fading caption; any other key or a
// press ends the view. Interactive help is off and the program's menu bar hidden while it is up.
// Declared as a window table.
#include "common/ui/builder/ControlTable.h"
#include "common/ui/builder/KindRegistry.h"
#include "zentyrcal/proof/canvas/ProgramMenuBar.h"
#include "zentyrcal/proof/canvas/WindowRefreshTimer.h"
#include "zentyrcal/proof/import/ImportFrame.h"

#include <QEventLoop>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

namespace zentyr::store {
class RecordGamma;
}
namespace zentyr::ui::builder {
class LineShape;
}

namespace zentyr::proof {

class ProofCanvas;
class WizardProofer;

class ProofFullScreenWindow : public QWidget, public FullScreenOverlayHost {
    Q_OBJECT
public:
    static constexpr int kCreatedWidth = 600, kCreatedHeight = 400;
    static constexpr int kFrameThickness = 4;
    static constexpr int kFrameGrey = 127;
    static constexpr int kBackground = 50;
    static constexpr const char* kInstructionsOffKey = "dontShowAgain_ZentyrProof_Fullscreen_Instructions";

    // Opens at once (Event_Open); hides the menu bar.
    ProofFullScreenWindow(WizardProofer& owner, const store::RecordGamma* gamma, ProofCanvas* mainCanvas);
    ~ProofFullScreenWindow() override;

    ProofCanvas* FullScreenCanvas() const;
    ui::builder::LineShape* LineL() const;
    ui::builder::LineShape* LineT() const;
    ui::builder::LineShape* LineB() const;
    ui::builder::LineShape* LineR() const;

    void DoPresent();
    void DoFinish();
    void DoSetupInitialScaling(int64_t width, int64_t height);
    void DoSetupPictureCache();
    void RevealCustomFrame();
    void HideCustomFrame();
    bool IsCustomImage() const;
    void ShowCalibratedOverlay(bool shortCaption) override;
    bool Event_KeyDown(const QString& key);
    bool Event_MouseDown(int x, int y);
    void Event_Close();
    // Shows the window and returns once a key or a press has hidden it; at once when opening
    // hid it.
    void runModal();
    // Whether opening found what it needs (the display, the page's canvas, a picture).
    bool opened() const { return m_opened; }

    // Device pixels per point; the window's own unless a test gives its own.
    void setBackingScale(std::function<double()> scale) { m_backingScale = std::move(scale); }
    double backingScale() const;
    // The clock the overlay timer runs on; none: the program's.
    void setClock(std::shared_ptr<system::Clock> clock) { m_clock = std::move(clock); }

    import::Picture fCachedCalibratedPictureMBS;
    import::Picture fCachedUncalibratedPictureMBS;
    ProofCanvas* fFullScreenCanvas = nullptr;
    const store::RecordGamma* fGamma = nullptr;
    double fImageRatio = 0.0;
    bool fInteractiveHelpWasEnabled = false;
    bool fIsUpdatingOverlay = false;
    ProofCanvas* fMainProofCanvas = nullptr;
    std::unique_ptr<WindowRefreshTimer> fOverlayTimer;
    WizardProofer& fOwner;

    // What the overlay timer drives.
    void repaintOverlayCanvas() override;
    void setUpdatingOverlay(bool updating) override { fIsUpdatingOverlay = updating; }
    void setOverlayCaption(const QString& text, double transparency) override;
    void setOverlayTransparency(double transparency) override;
    void layoutOverlayCaption(bool fit) override;
    QString sizingSentence() const override;
    bool instructionsTurnedOff() override;
    bool showInstructions() override;
    void storeInstructionsTurnedOff(bool turnedOff) override;
    void focusWindow() override;
    void hideMenuBar() override;

    // The window's events as the tables bind them.
    bool keyDown(int, const QString& key) { return Event_KeyDown(key); }
    bool mouseDown(int, int x, int y) { return Event_MouseDown(x, y); }

protected:
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Event_Open();
    void leave();
    WizardProofer* page() const;
    std::array<ui::builder::LineShape*, 4> frameLines() const;  // top, bottom, left, right

    ui::builder::KindRegistry m_kinds;
    ui::builder::ControlTable m_controls;
    std::function<double()> m_backingScale;
    std::shared_ptr<system::Clock> m_clock;
    QPointer<QScreen> m_screen;  // the display's screen, covered in full-screen mode
    QEventLoop m_loop;
    bool m_opened = false;
    bool m_closed = false;
};

}  // namespace zentyr::proof
