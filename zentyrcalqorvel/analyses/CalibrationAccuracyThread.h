#pragma once
// The colour accuracy test (test 6): the display's own colour space measured from five patches
// (white, grey 192, red, green, blue), every reference L*a*b* (D50) of the chosen file turned
// into the display RGB that should show it, each shown full screen and read, its L*a*b* and
// CIEDE2000 difference, written as the report's "coloraccuracy" section. Measured with the
// display's correction on, reloaded from its profile. Requests: 1 the windows and the file, 2
// one reference ("id"), 3 one device-space patch, 4 the end.
#include "zentyrcalqorvel/analyses/MeasuringTest.h"

#include <QColor>
#include <QStringList>

#include <array>
#include <vector>

namespace zentyr::qorvel {

class CalibrationAccuracyThread : public MeasuringTest {
public:
    explicit CalibrationAccuracyThread(TestServices services) : MeasuringTest(std::move(services)) {}

    enum Step { kPrepare = 1, kShowReference = 2, kShowDevicePatch = 3, kFinish = 4 };
    static constexpr char kIdKey[] = "id";
    // White, the grey of the gamma, red, green, blue.
    static constexpr std::array<std::array<int, 3>, 5> kDevicePatches{
        {{255, 255, 255}, {192, 192, 192}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}}};
    static constexpr double kGreyShare = 0.7529411764705882;  // 192 / 255

    // GUI thread: reads the chosen reference file into the arrays. False when it was read (also
    // without patches); true when the test cannot go on, the display and the windows already
    // given back and the main window on its first page.
    bool FillLabColors();
    // Worker: the five patches through request 3; the gamma and white from them, then every
    // reading relative to the white's Y. False when the test ends here.
    bool getDeviceSpace();
    // ln(grey Y / white Y) / ln(192 / 255), from the readings as taken.
    double getDeviceGamma() const;
    // The display RGB of a D50 L*a*b* colour through the measured space: black when the
    // primaries' matrix or its inverse does not exist; a channel past 255 is 255.
    QColor ConvertLab2RGB(const colour::LabColor& lab) const;
    // The D50 L*a*b* of a reading, the display's white standing for D50.
    colour::LabColor ConvertXYZ2Lab(const colour::XYZColor& reading) const;
    // CIEDE2000 of the reference (first) and the measured colour.
    double CountDeltaE(const colour::LabColor& reference, const colour::LabColor& measured) const;
    static colour::LabColor makeLabColor(double L, double a, double b) { return {L, a, b}; }
    // GUI thread: the placement prompt (modal), the correction on and reloaded, the patch and
    // progress windows up, the outline closed, the patch painted as plain device RGB.
    void PrepareWindow();
    // GUI thread: the "coloraccuracy" section.
    void Report();

    // Index i names the same patch in every array; the GUI thread sizes them at request 1.
    QStringList names;
    std::vector<colour::LabColor> originColorsLab;
    std::vector<QColor> originColorsRGB;
    std::vector<colour::XYZColor> measuredColorsXYZ;
    std::vector<colour::LabColor> measuredColorsLab;
    std::vector<QColor> measuredColorsRGB;
    std::vector<double> deltaE;
    std::array<double, 5> deviceSpaceX{}, deviceSpaceY{}, deviceSpaceZ{};
    double deviceWhiteY = 0;
    double deviceGamma = 1.0;
    QColor patchColor = QColor(0, 0, 0);  // the device-space patch shown next

protected:
    void run() override;
    void onUpdateUI(const QVariantMap& request) override;
    void step(int where, const QVariantMap& request) override;
    bool knowsStep(int where) const override { return where >= kPrepare && where <= kFinish; }

private:
    // The references and the patches measured; false when the test ends on the way.
    bool measureReferences();
    // What FillLabColors gives back when the test cannot go on.
    void restoreAfterFile();
};

// Device RGB of a colour, for the patch window.
PatchColour patchColourOf(const QColor& colour);

}  // namespace zentyr::qorvel
