/*
 * One window at most is tracked, through a guarded pointer that turns null when the window is
 * destroyed. instance() builds it on demand from the installed context, OK closes it, closing
 * deletes it, and a later instance() call then builds a fresh one. install() therefore has to run
 * before the first instance().
 */
#include "zentyrcal/pages/ValidationResultsDialog.h"

#include "common/ui/builder/TableCheck.h"
#include "common/ui/builder/WindowBuilder.h"

#include <QPointer>
#include <QPushButton>

namespace zentyr::pages {
namespace {

using namespace ui::builder;

constexpr WindowSpec kWindowSpec = window(480, 300)
                                       .framed(Frame::Document)
                                       .titled(key("Vosk3_10_Strings.IDS_ValidationResults"))
                                       .boxes(true, false, false, false)
                                       .placed(Placement::MainScreenCentre)
                                       .backIn(ui::kDialogBackColour);
// The button keeps 20 units to the right edge (480 - 372 - 88) and 20 to the bottom (300 - 258 -
// 22); a new window size needs a new position here.
constexpr ControlSpec kControls[] = {
    control("PB_OK", kind::PushButton, {372, 258, 88, 22})
        .withText(key("DialogStrings.IDS_OK"))
        .defaultButton()
        .cancelButton(),
};
constexpr Binding<ValidationResultsDialog> kBindings[] = {
    on("PB_OK", Event::Action, &ValidationResultsDialog::PB_OK_Action),
};
const DeclareWindow kDeclared{declare("ValidationResultsDialog", &kWindowSpec, {kControls}, kBindings)};

// The context is not owned and is used again for each new window, so it must stay alive as long as
// instance() may be called.
const ui::DialogContext* g_context = nullptr;
QPointer<ValidationResultsDialog> g_instance;

}  // namespace

void ValidationResultsDialog::install(const ui::DialogContext* context) { g_context = context; }

ValidationResultsDialog& ValidationResultsDialog::instance()
{
    Q_ASSERT_X(g_context, "ValidationResultsDialog::instance", "install its context first");
    if (!g_instance) {
        g_instance = new ValidationResultsDialog(*g_context);
        g_instance->setAttribute(Qt::WA_DeleteOnClose);  // the next use makes a new one
    }
    return *g_instance;
}

// True means that the window object is there, not that it is visible: instance() creates it
// without showing it.
bool ValidationResultsDialog::exists() { return !g_instance.isNull(); }

ValidationResultsDialog::ValidationResultsDialog(const ui::DialogContext& context) : HackWindow(context)
{
    buildFrom(*this, kWindowSpec, {kControls}, kBindings);
}

ValidationResultsDialog::~ValidationResultsDialog() = default;

QPushButton* ValidationResultsDialog::PB_OK() const { return m_controls.get<QPushButton>(u"PB_OK"); }

}  // namespace zentyr::pages
