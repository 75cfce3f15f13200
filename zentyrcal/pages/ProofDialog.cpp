#include "zentyrcal/pages/ProofDialog.h"

#include "common/ui/builder/TableCheck.h"
#include "common/ui/builder/WindowBuilder.h"
#include "zentyrcal/pages/BeforeAfterWorld.h"
#include "zentyrcal/pages/CAL_BeforeAfter.h"
#include "zentyrcal/pages/WizardPageKit.h"

#include <QMenuBar>

namespace zentyr::pages {
namespace {

using namespace ui::builder;

constexpr const char* kPaneKind = "BeforeAfterPane";
constexpr WindowSpec kWindowSpec =
    window(kPageWidth, kPageHeight).framed(Frame::Document).backIn(0x2F2F2F).placed(Placement::ByCode);
constexpr ControlSpec kControls[] = {
    control("ProofPane", kPaneKind, {0, 0, kPageWidth, kPageHeight}),
};

}  // namespace

ProofDialog::ProofDialog(const BuildContext& context, ui::DialogService& dialogs, BeforeAfterWorld& world)
    : QWidget(nullptr, Qt::Window), m_kinds(context.kinds ? *context.kinds : KindRegistry::withPlainKinds()),
      m_world(world)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    BuildContext own = context;
    own.kinds = &m_kinds;
    // The pane is the page class itself, made with the window's services.
    m_kinds.add(kPaneKind,
                [own, dialogs = &dialogs, world = &world](QWidget* parent, const ControlSpec&, const BuildContext&)
                    -> QObject* { return new CAL_BeforeAfter(own, *dialogs, *world, parent); });
    m_controls = build(*this, own, kWindowSpec, {kControls});
}

ProofDialog::~ProofDialog() = default;

CAL_BeforeAfter* ProofDialog::ProofPane() const { return m_controls.get<CAL_BeforeAfter>(u"ProofPane"); }

void ProofDialog::Init(store::RecordGamma* gamma)
{
    CAL_BeforeAfter* pane = ProofPane();
    pane->fLastProofTuneButton = -1;
    pane->Init(gamma ? gamma : m_world.currentGamma());
}

void ProofDialog::Show()
{
    show();
    raise();
}

void ProofDialog::Close() { close(); }

void ProofDialog::MenuBar(QMenuBar* bar) { m_menuBar = bar; }

bool ProofDialog::OnKillActive()
{
    ProofPane()->CheckForUnsavedChanges();
    return true;
}

namespace {
const DeclareWindow kDeclared{declare("ProofDialog", &kWindowSpec, {kControls})};
}

}  // namespace zentyr::pages
