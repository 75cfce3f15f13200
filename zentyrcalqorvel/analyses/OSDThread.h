#pragma once
// The display preset test (test 5): with the display's correction off and an identity video
// LUT, black then white at each preset of the display's own menu named in the main window's
// lstOSDSettings (one row per preset), written as the report's "osd" section. Unless the
// display is measured once as it stands (MeasureOSDonce), the user is asked to set each preset.
#include "zentyrcalqorvel/analyses/MeasuringTest.h"

#include <QStringList>

#include <vector>

namespace zentyr::qorvel {

class OSDThread : public MeasuringTest {
public:
    explicit OSDThread(TestServices services) : MeasuringTest(std::move(services)) {}

    enum Step { kPlaceSensor = 0, kShowPatch = 1, kPreset = 2, kShowColour = 3, kPresetDone = 4, kFinish = 5 };
    static constexpr char kIndexKey[] = "i";

    // GUI thread, after the worker's last request: the "osd" section.
    void Report(const QStringList& titles, const std::vector<colour::XYZColor>& blacks,
                const std::vector<colour::XYZColor>& whites);

    // Sized by the GUI thread at request 1 to the rows of the list; entry i is preset i.
    QStringList titles;
    std::vector<colour::XYZColor> blacks, whites;

protected:
    void run() override;
    void step(int where, const QVariantMap& request) override;
    bool knowsStep(int where) const override { return where >= kPlaceSensor && where <= kFinish; }
    void abandoned() override;

private:
    bool measureOnce() const;
    // Worker: the patch shown, then one reading; false when the test ends here.
    bool readPatch(PatchColour patch, colour::XYZColor& reading);

    PatchColour patchNSColor;
};

}  // namespace zentyr::qorvel
