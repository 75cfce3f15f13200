// The before/after page's tuning on a display that a desktop's colour daemon keeps, night light on
// (DesktopColorDaemon as mutter with gsd-color, over Xorg's dummy output and the real colord): the
// page opened after a first calibration's save shows the daemon's ramp, whichever of the save's
// answer and the page's opening comes first, and the page left, a check and the quit after it
// leave that ramp too.
#include "tests/platform/colordevice/ColordHandBackFixture.h"
#include "tests/zentyrcal/pagekit/TuneFixture.h"

#include "platform/colordevice/OwnRamps.h"

using namespace zentyr::colordtest;
using zentyr::display::TransferTables;

namespace {

class TuneUnderNightLight : public ColordHandBack {};

}  // namespace

TEST_F(TuneUnderNightLight, ThePageOpenedAfterTheSaveLeavesTheDaemonsRampHoweverTheyFall)
{
    for (const bool daemonFirst : {true, false}) {
        SCOPED_TRACE(daemonFirst ? "the daemon applies the save before the page opens"
                                 : "the page opens before the daemon applies the save");
        const DisplayInfo display = first();
        const QString ours =
            writeCalibratedProfile(QString("Office %1.icc").arg(daemonFirst ? "first" : "second"), 1.25);
        auto desktop = startDesktop(display);
        // The calibration's last reading, then its save.
        ASSERT_TRUE(device().setOwnRamp(display.id, measuringRamp(display.gammaCapacity)).ok());
        desktop->holdAnswers(!daemonFirst);
        ASSERT_TRUE(device().setCustomProfile(display.uuid, ours).ok());
        const TransferTables daemons = nightLitRamp(ours, display.gammaCapacity);
        if (daemonFirst) {
            ASSERT_EQ(entriesOffAfter(display, daemons), 0) << "the save's";
        }

        // The page opens: the tuning read from the profile, its saved adjustments (none) shown.
        zentyr::pages::ZentyrTune tune(displays(), device());
        const zentyr::pages::test::DisplayOnlyGamma gamma(display.id);
        tune.InitFromProfile(gamma);
        tune.AdjustLUT(gamma, zentyr::pages::kNeutralAdjustments);
        desktop->holdAnswers(false);
        EXPECT_EQ(entriesOffAfter(display, daemons), 0) << "the bare calibration while the page is open";

        // The page left, then a check's reading and its end, then the quit.
        (void)device().showCalibration(display.uuid);
        EXPECT_EQ(entriesOffAfter(display, daemons), 0) << "after the page";
        (void)device().ramps().holdRampForReading(display.id);
        device().ramps().handBackToDesktops();
        EXPECT_EQ(entriesOffAfter(display, daemons), 0) << "after a check";
        (void)device().showCalibration(display.uuid);
        EXPECT_EQ(entriesOffAfter(display, daemons), 0) << "after the quit";
        EXPECT_EQ(zentyr::colordevice::OwnRamps(ownRampsFile()).holder(display.uuid),
                  zentyr::colordevice::RampHolder::Nobody);
        endDesktop(desktop, display);
    }
}
