/*
 * Builds the wizard page that saves a target and holds Next back until that is done for the
 * current display. A constant table describes the controls; the constructor builds them, then
 * hands the save pane its host and the created pane a way to ask for the other target. The save
 * pane's OnSave signal leads to the handler that unlocks Next, shows the created pane and records
 * the display in a table kept in the wizard state. OnSetActive reads that record on each visit,
 * and Event_Open empties it.
 */
#include "zentyrcal/pages/CAL_SaveTarget.h"

#include "common/store/prefs/XmlPreferences.h"
#include "common/texts/Vosk3_10_Strings.h"
#include "common/texts/Vosk3_10_WizardStrings.h"
#include "common/ui/NetbookControls.h"
#include "common/ui/builder/TableCheck.h"
#include "common/ui/builder/WindowBuilder.h"
#include "zentyrcal/wizard/WizardApp.h"
#include "zentyrcal/wizard/WizardSheet.h"
#include "zentyrcal/wizard/WizardState.h"
#include "zentyrcal/pagekit/Popups.h"
#include "zentyrcal/pages/WizardPageKit.h"

#include <QAbstractButton>

namespace zentyr::pages {
namespace {

using namespace ui::builder;

constexpr Look kHeadline{"SaveTargetHeadline", {"System", 16}, rgb(kCustomTextColor), {}};

constexpr ControlSpec panel(const char* name, Place place, uint32_t fill)
{
    return control(name, "HelpRectangle", place).filled(fill).edged(1, 0x000000, 0x000000);
}

// Places are page coordinates even for rows nested with in(): the created pane repeats the 170,
// 269 of the rectangle that holds it. Rectangle4 ends at 170 + 101 = 271, so it overlaps the top
// of Rectangle3, at 269, by two pixels.
constexpr ControlSpec kControls[] = {
    control("ScreenTitle", kind::Label, {175, 81, 798, 28})
        .withLook(kScreenTitleLook)
        .withText(key("Vosk3_10_WizardStrings.IDS_TGT_MatchSaveTarget"))
        .seeThrough()
        .tab(0),
    control("StaticText2", kind::Label, {182, 135, 790, 24})
        .withLook(kHeadline)
        .withText(key("Vosk3_10_WizardStrings.IDS_CAL_SaveTarget_1"))
        .wrapped()
        .seeThrough()
        .tab(1),
    panel("Rectangle3", {172, 269, 800, 351}, kPanelFill).tab(2),
    panel("CongratulationsRectangle", {170, 269, 800, 200}, kUnselectedFill).in("Rectangle3").hidden().tab(3),
    control("TargetCreatedControl1", TargetCreatedControl::kKind, {170, 269, 800, 200})
        .in("CongratulationsRectangle")
        .seeThrough()
        .tab(4),
    panel("Rectangle4", {172, 170, 800, 101}, kPanelFill).tab(5),
    control("TargetSaveControl1", TargetSaveControl::kKind, {210, 190, 503, 60}).in("Rectangle4").seeThrough().tab(6),
};

constexpr Binding<CAL_SaveTarget> kBindings[] = {
    on(kWindow, Event::Open, &CAL_SaveTarget::Event_Open),
};

const DeclareWindow kDeclared{declare("CAL_SaveTarget", nullptr, {kControls}, kBindings)};

}  // namespace

CAL_SaveTarget::CAL_SaveTarget(const BuildContext& context, ui::DialogService& dialogs, TargetSaveWorld& world,
                               QWidget* parent)
    : WizardPage(parent)
{
    applyPageFrame(*this);
    buildPage(*this, m_controls, context, {kControls}, kBindings);
    // The controls exist only once buildPage has run, so this wiring must follow it. The lambda
    // looks the other target up at each call, so a preference changed after construction is still
    // seen.
    TargetSaveControl1()->setHost(*this, world, dialogs);
    TargetCreatedControl1()->setOtherTarget([this] { return otherTarget(); });
    connect(TargetSaveControl1(), &TargetSaveControl::OnSave, this, &CAL_SaveTarget::TargetSaveControl1_OnSave);
}

bool CAL_SaveTarget::IsEventImplemented(QStringView event)
{
    // Only Open comes through kBindings; OnSave arrives by the signal connected in the constructor
    // and OnButtonClick by the virtual override. The list is kept by hand, so a new handler needs
    // its name added here.
    return eventImplemented({"OnButtonClick", "Open", "OnSave"}, event);
}

QHash<uint32_t, bool>& CAL_SaveTarget::isProfileSaved() const { return state().isTargetSaved; }

uint32_t CAL_SaveTarget::currentDisplay() const { return sheet() ? sheet()->app().currentDisplayId() : 0; }

QString CAL_SaveTarget::otherTarget() const
{
    if (!sheet() || !sheet()->app().preferences())
        return {};
    return sheet()->app().preferences()->GetValue(QString::fromLatin1(Popups::kOtherTargetKey));
}

void CAL_SaveTarget::setNextEnabled(bool enabled) const
{
    if (ui::WizardButtons* buttons = mainButtons())
        buttons->NextButton()->setEnabled(enabled);
}

void CAL_SaveTarget::Event_Open() { isProfileSaved() = {}; }

void CAL_SaveTarget::OnSetActive()
{
    // A display with no entry counts as unsaved, and value() does not add one for it.
    if (!isProfileSaved().value(currentDisplay(), false)) {
        setNextEnabled(false);
        CongratulationsRectangle()->hide();
        StaticText2()->setText(texts::Vosk3_10_WizardStrings::IDS_CAL_SaveTarget_1());
        TargetSaveControl1()->setEnabled(true);
    } else {
        TargetSaveControl1()->setEnabled(false);
    }
    TargetSaveControl1()->OnSetActive();
    TargetCreatedControl1()->OnSetActive();
}

bool CAL_SaveTarget::OnKillActive() { return TargetSaveControl1()->OnKillActive(); }

void CAL_SaveTarget::OnButtonClick(bool& cancel, int type)
{
    // Back does not ask the page it leaves: the page returned to must not find Next disabled.
    if (type == app::kButtonBack)
        setNextEnabled(true);
    WizardPage::OnButtonClick(cancel, type);
}

void CAL_SaveTarget::TargetSaveControl1_OnSave()
{
    setNextEnabled(true);
    StaticText2()->setText(texts::Vosk3_10_Strings::IDS_Target_Created_Saved());
    CongratulationsRectangle()->show();
    TargetCreatedControl1()->show();
    TargetCreatedControl1()->OnSetActive();
    // As in OnSetActive, the enabled state is settled before the pane's own OnSetActive runs. The
    // pane then stays disabled until a visit finds the current display without a record.
    TargetSaveControl1()->setEnabled(false);
    TargetSaveControl1()->OnSetActive();
    isProfileSaved().insert(currentDisplay(), true);
}

}  // namespace zentyr::pages
