#pragma once
// Page 29 in the real main window and sheet on the check-calibration track, with the real page
// order (pages 1, 0 and 47 stubs), over the real libraries on a simulated display whose object
// carries the target and the readings a validation run would leave.
#include "common/colour/ColorSpaces.h"
#include "tests/zentyrcal/pages/DisplaySetupFixture.h"
#include "zentyrcal/pages/TGT_CheckCalSummary.h"

#include <QFile>

#include <cmath>
#include <cstring>

namespace zentyr::pages::test {

// What the display object holds when page 29 is entered.
struct CheckValues {
    double targetGamma = 2.2;
    double measuredGamma = 2.2;  // 0: no corrected gray ramp
    int32_t targetWhite = -65;   // the kelvin code (D65)
    double dx = 0, dy = 0;       // the measured white's chromaticity off the target's
    double targetLuminance = 120;
    double measuredLuminance = 120;
    int64_t luminanceMode = 1;  // measured
    int64_t type = 0;           // LCD
    int64_t hasBrightness = 1;
    int mode = 2;
};

// A flag's backdrop; Pass and Fail only for the very picture the page's cache holds, so that
// the flags share one loaded picture.
enum class Mark { Pass, Fail, None, Other };

class CheckCal : public DisplaySetup {
protected:
    static constexpr const char* kEarlier = "2026-12-01 09:30:00";

    // One display holding the values, its record (with an earlier "LastCalibrated") written.
    void prepare(const CheckValues& v)
    {
        delete window;
        app::WizardState::shared().reset();
        start(1, v.mode);
        plugins::GammaObject g = current();
        g.SetTargetGamma(v.targetGamma);
        g.SetTargetWhitePoint(v.targetWhite);
        g.SetTargetFileWhiteLuminance(v.targetLuminance);
        g.SetUserWhiteLuminance(-1);
        g.setLuminanceMode(v.luminanceMode);
        g.SetMonitorType(v.type);
        g.setField(store::RecordGamma::Field::mHasBrightness, v.hasBrightness);
        colour::XYZColor target = g.GetTargetWhitePoint();
        colour::XYZNormalize(target);
        g.SetCorrectedBlack({0, 0, 0});
        g.SetCorrectedWhite(fromxy(target.X + v.dx, target.Y + v.dy, v.measuredLuminance));
        if (v.measuredGamma > 0)
            setGrayRamp(v.measuredGamma);
        set(0, "LastCalibrated", kEarlier);
        globals->displayInfo()->WriteRecord(g);
    }
    static colour::XYZColor fromxy(double x, double y, double Y) { return {x * Y / y, Y, (1 - x - y) * Y / y}; }
    // Ten gray readings of a pure power law above a black of 0: the library fits exactly it.
    void setGrayRamp(double gamma)
    {
        plugins::SampleBlock block{};
        for (int i = 1; i <= 10; ++i) {
            const double Y = std::pow(i / 10.0, gamma);
            const double xyz[3] = {0.95 * Y, Y, 1.09 * Y};
            std::memcpy(block.data() + (i - 1) * sizeof xyz, xyz, sizeof xyz);
        }
        current().SetCorrected(10, block);
    }
    double fittedGamma()
    {
        double gamma = 0, fit = 0;
        current().GammaCalibrated(gamma, fit);
        return gamma;
    }

    // The main window on page 1 of the check track, then Next into page 29.
    TGT_CheckCalSummary& enter()
    {
        openAt(1, app::kTrackCheck);
        window->NextButton()->click();
        EXPECT_EQ(shown(), TGT_CheckCalSummary::kNumber);
        return summary();
    }
    TGT_CheckCalSummary& summary()
    {
        return *static_cast<TGT_CheckCalSummary*>(sheet().page(TGT_CheckCalSummary::kNumber));
    }

    Mark mark(int row)
    {
        const QPixmap shown = summary().m_Acceptable(row)->backdrop();
        if (shown.isNull())
            return Mark::None;
        if (shown.cacheKey() == pictures.picture(TGT_CheckCalSummary::kPassPicture).cacheKey())
            return Mark::Pass;
        if (shown.cacheKey() == pictures.picture(TGT_CheckCalSummary::kFailPicture).cacheKey())
            return Mark::Fail;
        return Mark::Other;
    }

    // Every record file's bytes.
    QByteArray recordBytes()
    {
        const QDir folder(globals->displayInfo()->recordFolder());
        QByteArray all;
        for (const QString& file : folder.entryList({"*.xml"}, QDir::Files, QDir::Name)) {
            QFile in(folder.filePath(file));
            if (in.open(QIODevice::ReadOnly))
                all += file.toUtf8() + '\n' + in.readAll();
        }
        return all;
    }
};

}  // namespace zentyr::pages::test
