/*
 * Feeds an Information window from plain fields that a test can change at any time, even after the
 * window is built. InformationWorld::services() ties the window to the displays, the language, the
 * print flag and the call record by pointers and lambdas that capture the world, so it reads live
 * state. Displays are shared: the handle add() returns and the one handed to the window are the
 * same object. An unmeasured reading starts at -1, and an index outside the list gives a null
 * display.
 */
#pragma once
// The information window over doubles: display objects whose getters the test sets (and which
// note the fitted-gamma and target reads), a tracker of them, and the window's services with
// the plain and shared kinds, the catalogue, a language to choose and a record of the help
// pages, closings and the print flag.
#include "common/texts/Catalogue.h"
#include "common/ui/DialogContext.h"
#include "common/ui/builder/KindRegistry.h"
#include "zentyrcal/tools/Information.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace zentyr::test {

using tools::Information;
using tools::InformationDisplays;
using tools::InformationGamma;
using tools::InformationGammaPtr;
using tools::InformationServices;

class RecordingInformationGamma : public InformationGamma {
public:
    // Stands for a white, gray or primary without a reading. Together with the -1 luminances it
    // makes a fresh display read "na" wherever a measurement is expected.
    static constexpr XYZ kNone{-1, -1, -1};

    int32_t HasBeenCalibrated() const override { return calibrated; }
    int32_t HasBeenCalibratedToTargetTemp() const override { return calibratedToTarget; }
    int32_t HasBeenValidated() const override { return validated; }
    int64_t mLuminanceMode() const override { return luminanceMode; }
    double GetUncWhiteLumTrue() const override { return uncorrectedWhiteTrue; }
    double GetUncorrectedBlackLuminance() const override { return uncorrectedBlack; }
    double GetTargetWhiteLuminance() const override { return targetWhite; }
    double GetTargetBlackLuminance() const override { return targetBlack; }
    double GetCorrectedWhiteLuminance() const override { return correctedWhiteLuminance; }
    double GetCorrectedBlackLuminance() const override { return correctedBlack; }
    XYZ GetUncorrectedWhite() const override { return uncorrectedWhite; }
    XYZ GetCorrectedWhite() const override { return correctedWhite; }
    XYZ GetCorrectedGray() const override { return correctedGray; }
    XYZ GetUncorrectedRed() const override { return uncorrected[0]; }
    XYZ GetUncorrectedGreen() const override { return uncorrected[1]; }
    XYZ GetUncorrectedBlue() const override { return uncorrected[2]; }
    XYZ GetCorrectedRed() const override { return corrected[0]; }
    XYZ GetCorrectedGreen() const override { return corrected[1]; }
    XYZ GetCorrectedBlue() const override { return corrected[2]; }
    XYZ GetTargetWhitePoint() const override { return targetWhitePoint; }
    int32_t GetTargetKelvin() const override { return kelvin; }
    double GetTargetGamma() const override
    {
        calls << "GetTargetGamma";
        return targetGamma;
    }
    // Fills gray whatever the flag says; the return value alone tells whether it counts. The value
    // tests expect a gray error only in a row where targetGrayEqual is 1.
    int32_t GetTargetGray(XYZ& gray) const override
    {
        gray = targetGray;
        return targetGrayEqual;
    }
    // Notes the read, then hands out gamma first and fit second. The result is 0 on each call, so
    // bad figures are tested through the values themselves, such as NaN or infinity.
    int32_t GammaCalibrated(double& gamma, double& fit) const override
    {
        calls << "GammaCalibrated";
        gamma = calibratedGamma[0];
        fit = calibratedGamma[1];
        return 0;
    }
    int32_t GammaUncalibrated(double& gamma, double& fit) const override
    {
        calls << "GammaUncalibrated";
        gamma = uncalibratedGamma[0];
        fit = uncalibratedGamma[1];
        return 0;
    }
    QString displayName() const override { return name; }

    // Nothing measured, 6500 K and gamma 2.2 as the target.
    int32_t calibrated = 0, calibratedToTarget = 0, validated = 0;
    int64_t luminanceMode = 0;
    double uncorrectedWhiteTrue = -1, uncorrectedBlack = -1, targetWhite = -1, targetBlack = -1,
           correctedWhiteLuminance = -1, correctedBlack = -1;
    XYZ uncorrectedWhite = kNone, correctedWhite = kNone, correctedGray = kNone;
    XYZ uncorrected[3] = {kNone, kNone, kNone}, corrected[3] = {kNone, kNone, kNone};
    // The chromaticity comes from the sum 303.93: x = 95.047 / 303.93 = 0.313 and y = 100 / 303.93
    // = 0.329, the target figures a fresh display shows.
    XYZ targetWhitePoint{95.047, 100.0, 108.883};
    int32_t kelvin = 6500;
    double targetGamma = 2.2;
    XYZ targetGray{95.047, 100.0, 108.883};
    int32_t targetGrayEqual = 0;
    double calibratedGamma[2] = {0, 0}, uncalibratedGamma[2] = {0, 0};
    QString name = QStringLiteral("Display");
    // Mutable because the getters that append to it are const.
    mutable QStringList calls;
};
using GammaDouble = std::shared_ptr<RecordingInformationGamma>;

class FakeInformationDisplays : public InformationDisplays {
public:
    // current() and trackerCurrent() follow separate indices, so a test can let them disagree.
    // Both go through at(), which gives null for -1 or for 0 with no displays added.
    InformationGammaPtr current() override { return at(globalsCurrent); }
    InformationGammaPtr trackerCurrent() override { return at(trackerIndex); }
    int currentIndex() override { return trackerIndex; }
    std::vector<InformationGammaPtr> all() override { return {displays.begin(), displays.end()}; }
    int count() override { return int(displays.size()); }
    InformationGammaPtr at(int index) override
    {
        return index >= 0 && index < count() ? displays[size_t(index)] : nullptr;
    }

    // Returns the handle so that the test can go on changing the display after a window shows it.
    // The order of the add() calls is the index order.
    GammaDouble add(const QString& name)
    {
        auto display = std::make_shared<RecordingInformationGamma>();
        display->name = name;
        displays.push_back(display);
        return display;
    }

    std::vector<GammaDouble> displays;
    int trackerIndex = 0;    // the tracker's current display
    int globalsCurrent = 0;  // Globals.gGamma
};

inline std::optional<QString> informationCatalogue(QStringView key) { return texts::textForKey(key); }

// The build context and the lambdas of services() point into this object, so a copy would still
// refer to the first one. Keep it in place and let it outlive its windows.
struct InformationWorld {
    InformationWorld()
    {
        ui::registerSharedKinds(kinds);
        context.build = {&kinds, &informationCatalogue, nullptr, nullptr};
    }
    InformationServices services()
    {
        InformationServices s;
        s.context = &context;
        s.displays = &displays;
        // Looked up when the window asks, not copied here; the layout test sets the language
        // before it builds each window.
        s.language = [this] { return language; };
        s.displayHelpFile = [this](const QString& page) { calls << "help " + page; };
        s.printing = [this] { return printing; };
        s.closed = [this](const QWidget& window) { calls << "closed " + window.objectName(); };
        return s;
    }
    // A window not yet shown, which the test owns.
    std::unique_ptr<Information> window() { return std::make_unique<Information>(services()); }

    ui::builder::KindRegistry kinds = ui::builder::KindRegistry::withPlainKinds();
    ui::DialogContext context;
    FakeInformationDisplays displays;
    QString language = QStringLiteral("ENU");
    bool printing = false;
    QStringList calls;
};

}  // namespace zentyr::test
