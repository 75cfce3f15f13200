#include "zentyrcal/pages/CAL_ProfileOverview.h"

#include "common/ui/builder/TableCheck.h"
#include "common/ui/builder/WindowBuilder.h"
#include "zentyrcal/app/App.h"
#include "zentyrcal/app/DisplayAnalysisHandOff.h"
#include "zentyrcal/pages/WizardPageKit.h"

namespace zentyr::pages {
namespace {

using namespace ui::builder;

constexpr ControlSpec kControls[] = {
    control("ActionButtonPrint", kind::PushButton, {700, 600, 130, 22}).withText(key("Vosk3_10_Strings.IDS_Print")),
    control("ActionButtonAdvancedAnalysis", kind::PushButton, {840, 600, 130, 22})
        .withText(key("Vosk3_10_StringsCHANGED.IDS_AdvancedAnalysis")),
};
constexpr Binding<CAL_ProfileOverview> kBindings[] = {
    on("ActionButtonPrint", Event::Action, &CAL_ProfileOverview::ActionButtonPrint_Action),
    on("ActionButtonAdvancedAnalysis", Event::Action, &CAL_ProfileOverview::ActionButtonAdvancedAnalysis_Action),
};
const DeclareWindow kDeclared{declare("CAL_ProfileOverview", nullptr, {kControls}, kBindings)};

}  // namespace

CAL_ProfileOverview::CAL_ProfileOverview(const BuildContext& context, QWidget* parent) : WizardPage(parent)
{
    applyPageFrame(*this);
    buildPage(*this, m_controls, context, {kControls}, kBindings);
}

void CAL_ProfileOverview::ActionButtonPrint_Action()
{
    if (app::App::exists())
        app::App::instance().PrintInformation();
}

void CAL_ProfileOverview::ActionButtonAdvancedAnalysis_Action()
{
    if (app::App::exists())
        app::QorvelHandOff(app::App::instance()).GoDisplayAnalysis();
}

}  // namespace zentyr::pages
