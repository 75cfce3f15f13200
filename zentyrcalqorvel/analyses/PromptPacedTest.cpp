#include "zentyrcalqorvel/analyses/PromptPacedTest.h"

namespace zentyr::qorvel {

void PromptPacedTest::run() { UpdateUI({{QString(), 0}}); }

void PromptPacedTest::onUpdateUI(const QVariantMap&) { runTest(); }

void PromptPacedTest::finish(int test)
{
    restoreCorrection();
    if (stopRequested()) {
        // A reading after the patch window was closed from outside made a new one.
        windows().closePatch();
        windows().closeProgress();
        host().showPage(0);
        host().showMain();
    } else {
        host().NextTest(test);
    }
}

}  // namespace zentyr::qorvel
