#pragma once
// The validation results window: the delta E of the measured white and 50 % gray of the
// current display against their targets, read once when the window opens. A movable modal
// HackWindow without title-bar buttons; only OK closes it (it is neither the default nor the
// cancel button, so Return, Enter and Escape push nothing). One instance at a time: the next
// use after a close makes a fresh one. It writes nothing.
#include "common/colour/Types.h"
#include "common/plugins/GammaObject.h"
#include "common/ui/DialogService.h"
#include "common/ui/HackWindow.h"

#include <QPixmap>

#include <functional>
#include <memory>

class QGroupBox;
class QLabel;
class QPushButton;

namespace zentyr::ui::builder {
class Canvas;
}

namespace zentyr::pages {

// The current display object as this window reads it.
class ValidationReadings {
public:
    using XYZ = colour::XYZColor;
    virtual ~ValidationReadings() = default;
    // -1 the native white.
    virtual int32_t GetTargetKelvin() const = 0;
    virtual XYZ GetTargetWhitePoint() const = 0;
    virtual XYZ GetCorrectedWhite() const = 0;
    // 1 when the three target curves agree at 50 % (gray filled with the target white), else 0.
    virtual int32_t GetTargetGray(XYZ& gray) const = 0;
    virtual XYZ GetCorrectedGray() const = 0;
};

// The readings of a display object of the calibration library.
class GammaValidationReadings : public ValidationReadings {
public:
    explicit GammaValidationReadings(plugins::GammaObject gamma) : m_gamma(std::move(gamma)) {}
    int32_t GetTargetKelvin() const override { return m_gamma.GetTargetKelvin(); }
    XYZ GetTargetWhitePoint() const override { return m_gamma.GetTargetWhitePoint(); }
    XYZ GetCorrectedWhite() const override { return m_gamma.GetCorrectedWhite(); }
    int32_t GetTargetGray(XYZ& gray) const override { return m_gamma.GetTargetGray(gray); }
    XYZ GetCorrectedGray() const override { return m_gamma.GetCorrectedGray(); }

private:
    plugins::GammaObject m_gamma;
};

using DeltaEService =
    std::function<double(const colour::xyYColor&, const colour::xyYColor&, const colour::XYZColor& white)>;

struct ValidationResultsServices {
    const ui::DialogContext* context = nullptr;
    ui::DialogService* messages = nullptr;  // the delta E failure's message box
    // Globals.gGamma as it is now; none is the framework's nil-object error.
    std::function<std::unique_ptr<ValidationReadings>()> display;
    std::function<QPixmap()> icon;  // App.GetZentyrIcon
    // ColorSpaces.CalculateDeltaE; none: the colour library's. A failure (an exception or a
    // difference that is not a number) shows its text and counts as -1.
    DeltaEService deltaE;
};

class ValidationResultsDialog : public ui::HackWindow {
    Q_OBJECT
public:
    // What the single instance is made with; set before its first use.
    static void install(ValidationResultsServices services);
    // The open instance, or a new one (built, opened, its results computed).
    static ValidationResultsDialog& instance();
    static bool exists();
    ~ValidationResultsDialog() override;

    QPushButton* PB_OK1() const;
    QGroupBox* GroupBox1() const;
    QLabel* m_DeltaE() const;
    QLabel* TargetLumValuesGroupText1() const;
    ui::builder::Canvas* Canvas1() const;

    void PB_OK1_Action() { close(); }
    bool Event_KeyDown(int, const QString& key);

    // The two lines, the white and the gray difference written with one decimal ("na" for
    // a gray without a neutral target).
    static QString resultText(double whiteDeltaE, double grayDeltaE, bool neutralGray);

protected:
    void onOpen() override;
    void closeEvent(QCloseEvent* event) override;

private:
    explicit ValidationResultsDialog(const ValidationResultsServices& services);
    void Event_Open();
    void centreOnParentScreen();
    double deltaE(const colour::xyYColor& target, const colour::xyYColor& measured, const colour::XYZColor& white);

    const ValidationResultsServices& m_services;
};

}  // namespace zentyr::pages
