/*
 * Builds the host page from two constant tables: one places a single chooser control, the other
 * binds its Open event to the method that gives the chooser its owner page, text and dialogs.
 */
#include "tests/zentyrcal/pages/DisplaySetupFixture.h"

#include "zentyrcal/pages/WizardPageKit.h"

namespace zentyr::pages::test {
namespace {

using namespace ui::builder;

constexpr ControlSpec kHostControls[] = {
    control("m_selectMonitorControl", SelectMonitorControl::kKind, {40, 300, 267, 20}),
};
constexpr Binding<HostPage> kHostBindings[] = {
    on("m_selectMonitorControl", Event::Open, &HostPage::m_selectMonitorControl_Open),
};

}  // namespace

HostPage::HostPage(const BuildContext& context, ui::DialogService* dialogs) : m_dialogs(dialogs)
{
    applyPageFrame(*this);
    buildPage(*this, m_controls, context, {kHostControls}, kHostBindings);
}

}  // namespace zentyr::pages::test
