/*
 * Builds a top-level window filled by a single before/after page and passes the window's calls on
 * to that page. The constructor registers the page class as a control kind, builds the window from
 * its table and sets the title and backdrop; Init then ties the pane to a display. Closing works
 * only through Close, whose flag closeEvent checks.
 */
#include "zentyrcal/pages/ProofDialog.h"

#include "common/base/Utils.h"
#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/TableCheck.h"
#include "common/ui/builder/WindowBuilder.h"
#include "zentyrcal/wizard/MainWindowBackdrop.h"
#include "zentyrcal/wizard/BeforeAfterWorld.h"
#include "zentyrcal/pages/WizardPageKit.h"

#include <QCloseEvent>
#include <QMenuBar>

namespace zentyr::pages {
namespace {

using namespace ui::builder;

constexpr const char* kPaneKind = "BeforeAfterPane";
constexpr WindowSpec kWindowSpec =
    window(kPageWidth, kPageHeight).framed(Frame::Document).boxes(false, true, false, false).placed(Placement::ByCode);
constexpr ControlSpec kControls[] = {
    control("ProofPane", kPaneKind, {0, 0, kPageWidth, kPageHeight}),
};

}  // namespace

ProofDialog::ProofDialog(const BuildContext& context, ui::DialogService& dialogs, BeforeAfterWorld& world)
    : QWidget(nullptr, Qt::Window), m_kinds(context.kinds ? *context.kinds : KindRegistry::withPlainKinds()),
      m_world(world)
{
    // Closing only hides the window; deleting it stays with the code that holds it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    BuildContext own = context;
    // The pane kind goes into the window's own registry, so the caller's stays unchanged. The
    // factory below copies this context with its pointer, which stays valid because m_kinds is a
    // member.
    own.kinds = &m_kinds;
    // The pane is the page class itself, made with the window's services.
    m_kinds.add(kPaneKind,
                [own, dialogs = &dialogs, world = &world](QWidget* parent, const ControlSpec&, const BuildContext&)
                    -> QObject* { return new ProofPaneControl(own, *dialogs, *world, parent); });
    m_controls = build(*this, own, kWindowSpec, {kControls});
    if (ProofPaneControl* pane = ProofPane()) {
        pane->SetOwnerWindow(this);
        pane->SetIndex(children().indexOf(pane));
        // The window's backdrop shows through wherever the pane draws nothing.
        pane->setAutoFillBackground(false);
        pane->setAttribute(Qt::WA_NoSystemBackground);
    }
    Event_Open();
}

ProofDialog::~ProofDialog() = default;

ZENTYR_CONTROL_OF(ProofDialog, ProofPaneControl, ProofPane)

void ProofDialog::Event_Open()
{
    QPalette palette = this->palette();
    palette.setBrush(QPalette::Window, QBrush(app::mainWindowBackdrop()));
    setPalette(palette);
    setAutoFillBackground(true);
    setWindowTitle(base::Utils::GetApplicationName(false) + QLatin1Char(' ') + base::Utils::GetApplicationVersion());
}

void ProofDialog::Init(store::RecordGamma* gamma)
{
    CAL_BeforeAfter* pane = ProofPane();
    // Reset before Init, so that the tab is applied afresh and not taken as the one already set.
    pane->fLastProofTuneButton = -1;
    pane->Init(gamma ? gamma : m_world.currentGamma());
}

void ProofDialog::Show()
{
    show();
    raise();
}

void ProofDialog::Close()
{
    // Must be set before close(), which runs closeEvent at once and would otherwise be refused.
    m_closing = true;
    close();
}

void ProofDialog::closeEvent(QCloseEvent* event)
{
    if (!m_closing)
        event->ignore();
}

void ProofDialog::MenuBar(QMenuBar* bar) { m_menuBar = bar; }

bool ProofDialog::OnKillActive()
{
    // The question comes before viewing ends, and true is returned whatever the answer.
    ProofPane()->CheckForUnsavedChanges();
    ProofPane()->EndViewing();
    return true;
}

void ProofDialog::SetImageIndex(int64_t index) { ProofPane()->SetImageIndex(index); }

namespace {
const DeclareWindow kDeclared{declare("ProofDialog", &kWindowSpec, {kControls})};
}

}  // namespace zentyr::pages
