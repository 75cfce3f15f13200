/*
 * Runs the page on which a profile is saved and the recalibration reminder is chosen. The embedded
 * save pane signals a save; the handler then enables Next, swaps the reminder group for the
 * created pane and marks the display as saved in the wizard state. Each activation reads that mark
 * by monitor handle to decide between the unsaved layout and the one the save left behind. The
 * reminder menu is loaded from the tray preferences on activation and written back when the user
 * changes it.
 */
#include "zentyrcal/pages/CAL_ProfileName.h"

#include "common/store/prefs/Kwx_Prefs.h"
#include "common/texts/Vosk3_10_Strings.h"
#include "common/texts/Vosk3_10_WizardStrings.h"
#include "common/ui/NetbookControls.h"
#include "common/ui/builder/TableCheck.h"
#include "common/ui/builder/WindowBuilder.h"
#include "zentyrcal/wizard/InteractiveHelp.h"
#include "zentyrcal/wizard/WizardApp.h"
#include "zentyrcal/wizard/WizardSheet.h"
#include "zentyrcal/wizard/WizardState.h"
#include "zentyrcal/pages/WizardPageKit.h"

#include <QAbstractButton>

#include <cmath>

namespace zentyr::pages {
namespace {

using namespace ui::builder;

constexpr Look kHeadline{"ProfileNameHeadline", {"System", 16}, rgb(kCustomTextColor), {}};
constexpr Look kPopup{"RecalMenu", {"System", 0}, {}, {}};

constexpr ControlSpec group(const char* name, Place place)
{
    return control(name, "HelpRectangle", place).filled(kPanelFill).edged(1, 0x000000, 0x000000);
}

// A control placed in a group still gives its page position: the save pane at 210, 190 lies 38 to
// the right of and 20 below the corner of Rectangle4 at 172, 170. CongratulationsRectangle starts
// hidden at 714, below the other groups, until a save moves it up.
constexpr ControlSpec kControls[] = {
    screenTitle(key("Vosk3_10_WizardStrings.IDS_CAL_ProfileName4")),
    control("StaticText2", kind::Label, {182, 135, 790, 24})
        .withLook(kHeadline)
        .withText(key("Vosk3_10_WizardStrings.IDS_CAL_ProfileName5"))
        .wrapped()
        .seeThrough(),
    group("Rectangle3", {172, 419, 800, 202}),
    group("Rectangle4", {172, 170, 800, 101}),
    control("ProfileSaveControl1", ProfileSaveControl::kKind, {210, 190, 503, 60}).in("Rectangle4").seeThrough(),
    group("RecalibrationRectangle", {172, 270, 800, 150}),
    control("mRecalMenu", kind::PopupMenu, {236, 315, 160, 20})
        .in("RecalibrationRectangle")
        .withLook(kPopup)
        .rows(key("Vosk3_10_Strings.IDS_Preferences7"), 4),
    control("TargetLumValuesGroupText", kind::Label, {236, 283, 501, 22})
        .in("RecalibrationRectangle")
        .withLook(kHeadline)
        .withText(key("Vosk3_10_Strings.IDS_Calibration_Reminder"))
        .seeThrough(),
    group("CongratulationsRectangle", {172, 714, 800, 351}).hidden(),
    control("ProfileCreatedControl1", ProfileCreatedControl::kKind, {172, 714, 800, 150})
        .in("CongratulationsRectangle")
        .seeThrough(),
};

constexpr Binding<CAL_ProfileName> kBindings[] = {
    on("mRecalMenu", Event::Change, &CAL_ProfileName::mRecalMenu_Change),
    on(kWindow, Event::Open, &CAL_ProfileName::Event_Open),
};

const DeclareWindow kDeclared{declare("CAL_ProfileName", nullptr, {kControls}, kBindings)};

// Days each reminder row writes; a stored count shows on the first row not below it.
constexpr int64_t kRowDays[] = {0, 1, 2, 7, 14, 30, 60, 90, 120, 180};
// Index of the last entry of kRowDays, so the two must change together.
constexpr int kLastRow = 9;
const QString kRecalDays = QStringLiteral("RecalDays");

}  // namespace

CAL_ProfileName::CAL_ProfileName(const BuildContext& context, ui::DialogService& dialogs, ProfileSaveWorld& world,
                                 QWidget* parent)
    : WizardPage(parent), m_dialogs(dialogs), m_world(world)
{
    applyPageFrame(*this);
    buildPage(*this, m_controls, context, {kControls}, kBindings);
    // The embedded panes exist only once buildPage has run, so they are wired up after it. The
    // page keeps the world and the dialogs by reference, and both must outlive it.
    ProfileSaveControl1()->setHost(*this, m_world, m_dialogs);
    ProfileCreatedControl1()->setProfilePath([this] { return m_world.profilePath(); });
    connect(ProfileSaveControl1(), &ProfileSaveControl::OnSave, this, &CAL_ProfileName::ProfileSaveControl1_OnSave);
}

bool CAL_ProfileName::IsEventImplemented(QStringView event)
{
    return eventImplemented({"OnButtonClick", "Open"}, event);
}

// Rounds a stored count up to a row: 3 days shows as row 3 (7 days), and 0 or less as row 0. The
// loop leaves out the last row, which takes whatever remains, so 200 days shows as row 9 (180
// days).
int CAL_ProfileName::rowOfDays(int64_t days)
{
    for (int row = 0; row < kLastRow; ++row)
        if (kRowDays[row] >= days)
            return row;
    return kLastRow;
}

// A row outside the table, -1 included, gives the last entry, 180, so the array is not read out of
// bounds.
int64_t CAL_ProfileName::daysOfRow(int row) { return row >= 0 && row < kLastRow ? kRowDays[row] : kRowDays[kLastRow]; }

void CAL_ProfileName::setNextEnabled(bool enabled) const
{
    if (ui::WizardButtons* buttons = mainButtons())
        buttons->NextButton()->setEnabled(enabled);
}

// Opening the page drops the saved marks of all displays, not just the current one.
void CAL_ProfileName::Event_Open() { state().isProfileSaved = {}; }

void CAL_ProfileName::OnSetActive()
{
    plugins::IGamma* gamma = m_world.gamma();
    // Without a gamma object or a mark for this monitor the display counts as unsaved, and the
    // whole unsaved layout is put back. This matters when another display was saved earlier and
    // the groups were swapped for it.
    const bool saved = gamma && state().isProfileSaved.value(gamma->GetMonitorHandle(), false);
    if (!saved) {
        setNextEnabled(false);
        CongratulationsRectangle()->hide();
        StaticText2()->setText(texts::Vosk3_10_WizardStrings::IDS_CAL_ProfileName5());
        RecalibrationRectangle()->show();
        ProfileSaveControl1()->setEnabled(true);
    } else {
        ProfileSaveControl1()->setEnabled(false);
    }
    ProfileSaveControl1()->OnSetActive();

    int64_t days = 0;
    if (sheet())
        if (store::Kwx_Prefs* utility = sheet()->app().trayPreferences())
            days = static_cast<int64_t>(std::trunc(utility->GetValueDouble(kRecalDays)));
    // The menu is hidden while its row is set, because mRecalMenu_Change ignores a hidden menu.
    // Otherwise merely showing the page could rewrite the preference: a stored 3 selects the 7-day
    // row and would be saved as 7.
    mRecalMenu()->hide();
    mRecalMenu()->setListIndex(rowOfDays(days));
    mRecalMenu()->show();
}

bool CAL_ProfileName::OnKillActive() { return ProfileSaveControl1()->OnKillActive(); }

void CAL_ProfileName::OnButtonClick(bool& cancel, int type)
{
    // Next belongs to the main window, so a page reached by Back would otherwise inherit the
    // disabled state set in OnSetActive.
    if (type == app::kButtonBack)
        setNextEnabled(true);
    WizardPage::OnButtonClick(cancel, type);
}

void CAL_ProfileName::mRecalMenu_Change()
{
    if (!visibleFlag(mRecalMenu()) || !sheet())
        return;
    if (store::Kwx_Prefs* utility = sheet()->app().trayPreferences())
        utility->SetValue(kRecalDays, daysOfRow(mRecalMenu()->ListIndex()));
}

void CAL_ProfileName::ProfileSaveControl1_OnSave(ProfileSaveControl*)
{
    setNextEnabled(true);
    StaticText2()->setText(texts::Vosk3_10_Strings::IDS_Profiles_Created_Saved());
    RecalibrationRectangle()->hide();
    CongratulationsRectangle()->show();
    ProfileCreatedControl1()->show();
    // The group moves with the pane inside it; left and height stay as laid out.
    ui::builder::RectangleShape* group = CongratulationsRectangle();
    // Measures where the group now stands on the page, since move() takes parent coordinates.
    // Adding the difference works whatever the parent's offset: with y() 714 and a page top of
    // 714, the new y is 714 + 270 - 714 = 270.
    const QPoint pageTopLeft = group->mapTo(this, QPoint(0, 0));
    group->move(group->x() + 172 - pageTopLeft.x(), group->y() + kSavedGroupTop - pageTopLeft.y());
    group->resize(group->width(), 351);
    ProfileCreatedControl1()->OnSetActive();
    // The mark OnSetActive looks for when the user returns. Without a gamma object none is stored,
    // and the next activation shows the unsaved layout again.
    if (plugins::IGamma* gamma = m_world.gamma())
        state().isProfileSaved.insert(gamma->GetMonitorHandle(), true);
    if (sheet())
        sheet()->help().DisplayControlHelp(sheet()->CurrentPage(), *Rectangle4(), false);
    if (ui::WizardButtons* buttons = mainButtons())
        buttons->NextButton()->setFocus();
}

}  // namespace zentyr::pages
