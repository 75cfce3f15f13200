// Every window and page of the calibration program, built from its tables with the program's
// kinds and walked by Tab: each container's controls in its table's order at the container's
// place, every stop showing that it has the focus.
#include "common/net/windows/SoftwareUpdateUpgrade.h"
#include "common/texts/Catalogue.h"
#include "common/ui/DialogContext.h"
#include "common/ui/MeasurementKinds.h"
#include "common/ui/builder/KindRegistry.h"
#include "tests/support/DeclaredWindowWalks.h"
#include "zentyrcal/pages/WizardPageFactory.h"
#include "zentyrcal/proof/SoftProofCanvas.h"
#include "zentyrcal/proof/SoftProofDialogLayout.h"
#include "zentyrcal/tools/CurveEditor.h"

#include <gtest/gtest.h>

namespace zentyr::test {
namespace {

TEST(CalibrationWindows, TabWalksEachInItsTablesOrderAndEachStopShowsItsFocus)
{
    ui::builder::KindRegistry kinds = ui::builder::KindRegistry::withPlainKinds();
    ui::registerSharedKinds(kinds);
    tools::registerCurveKinds(kinds);
    net::registerUpdateWindowKinds(kinds);
    ui::registerMeasurementKinds(kinds, nullptr, nullptr);
    pages::registerWizardPageKinds(kinds);
    proof::registerSoftProofKinds(kinds);
    proof::registerSoftProofCanvasKinds(kinds);
    const ui::builder::BuildContext context{&kinds, [](QStringView key) { return texts::textForKey(key); }, nullptr,
                                            nullptr};
    EXPECT_EQ(tabWalkFaults(context).join("\n").toStdString(), "");
}

}  // namespace
}  // namespace zentyr::test
