/*
 * Builds the profile save pane from its control and binding tables and carries a save from the key
 * press to the display's record. Return in the name field is turned into a button click, so
 * keyboard and mouse both end in OnSaveButton. The host calls setHost first; without a page,
 * sheet, world or display, OnSetActive and OnSaveButton return without doing anything. OnSetActive
 * fills the field, and OnSaveButton reads it, writes the profile through SaveProfile and goes on
 * to tuning, record and report only when the result is 0. The m_saving flag spans the whole save,
 * because its pause lets events run.
 */
#include "zentyrcal/pages/ProfileSaveControl.h"

#include "common/base/Utils.h"
#include "common/net/ShareInfo.h"
#include "common/store/prefs/XmlPreferences.h"
#include "common/store/records/DisplayInfo.h"
#include "common/texts/Kzm_21_Strings.h"
#include "common/texts/Vosk3_10_Strings.h"
#include "common/texts/ZentyrStrings.h"
#include "common/ui/ErrorDisplay.h"
#include "common/ui/NetbookControls.h"
#include "common/ui/OneClickPerBurst.h"
#include "common/ui/builder/TableCheck.h"
#include "zentyrcal/wizard/WizardApp.h"
#include "zentyrcal/wizard/WizardAppAnswers.h"
#include "zentyrcal/wizard/WizardPage.h"
#include "zentyrcal/wizard/WizardSheet.h"
#include "zentyrcal/wizard/WizardState.h"
#include "zentyrcal/engine/UncorrectedText.h"
#include "zentyrcal/engine/WaitCursor.h"
#include "zentyrcal/pages/DesktopNotToldNotice.h"
#include "zentyrcal/pages/ProfileNameText.h"

#include <QAbstractButton>
#include <QEvent>
#include <QScopedValueRollback>

namespace zentyr::pages {
namespace {

using namespace ui::builder;
namespace codes = store::gamma_codes;

constexpr Look kNameLook{"ProfileNameField", {"System", 14}, {}, {}};

constexpr ControlSpec kControls[] = {
    control("m_ProfileName", "CopyPasteTextField", {20, 18, 298, 22})
        .withLook(kNameLook)
        .limit(kMaxProfileNameLength)
        .tab(0),
    control("SaveButton", kind::PushButton, {340, 18, 155, 22})
        .withText(key("Vosk3_10_Strings.IDS_ProfileSave"))
        .tab(1),
};

// The control names here are the ones kControls gives, and the methods are called on this pane.
constexpr Binding<ProfileSaveControl> kBindings[] = {
    on("SaveButton", Event::Action, &ProfileSaveControl::SaveButton_Action),
    on("m_ProfileName", Event::KeyDown, &ProfileSaveControl::m_ProfileName_KeyDown),
    on("m_ProfileName", Event::TextChange, &ProfileSaveControl::m_ProfileName_TextChange),
    on(kWindow, Event::Open, &ProfileSaveControl::Event_Open),
};

const DeclareWindow kDeclared{declare("ProfileSaveControl", nullptr, {kControls}, kBindings)};

// Has no time zone and uses a 24-hour clock, so two in the afternoon is written as 14:00:00.
const QString kSqlDateTime = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// Ignores case, so "Office.ICC" counts. A name shorter than four characters is compared whole and
// gives false.
bool endsWithProfileExtension(const QString& name)
{
    const QString end = name.right(4).toLower();
    return end == QLatin1String(".icc") || end == QLatin1String(".icm");
}

}  // namespace

// The controls are made by buildPane, so SaveButton() is used only after it.
ProfileSaveControl::ProfileSaveControl(const BuildContext& context, QWidget* parent) : Pane(parent)
{
    resize(kWidth, kHeight);
    setAttribute(Qt::WA_TranslucentBackground);
    buildPane(*this, context, {kControls}, kBindings);
    ui::takeOneClickPerBurst(*SaveButton());
}

void ProfileSaveControl::setHost(app::WizardPage& page, ProfileSaveWorld& world, ui::DialogService& dialogs)
{
    m_page = &page;
    m_world = &world;
    m_dialogs = &dialogs;
}

// Stays silent while the pane has no host page or the page no sheet.
void ProfileSaveControl::beep() const
{
    if (m_page && m_page->sheet())
        m_page->sheet()->app().DoBeep();
}

bool ProfileSaveControl::m_ProfileName_KeyDown(int, const QString& key)
{
    if (key != QLatin1String("\r"))
        return false;
    // click() does nothing on a disabled button, so Return can't start a save that the mouse
    // couldn't.
    SaveButton()->click();
    return true;
}

void ProfileSaveControl::m_ProfileName_TextChange()
{
    // Typing or pasting "a/b:c/d" leaves "abcd" and beeps twice, once for the slash and once for
    // the colon. Text without refused characters isn't written back, so the caret stays where the
    // user put it.
    filterNameField(*m_ProfileName(), kProfileNameRefused, WriteBack::AfterRemoval, [this] { beep(); });
}

bool ProfileSaveControl::event(QEvent* event)
{
    // Brings the button back in line with the pane's own enabled state; the event still goes on to
    // the base class.
    if (event->type() == QEvent::WindowActivate)
        SaveButton()->setEnabled(isEnabled());
    return Pane::event(event);
}

void ProfileSaveControl::OnSetActive()
{
    plugins::IGamma* gamma = m_world ? m_world->gamma() : nullptr;
    if (!gamma || !m_page || !m_page->sheet())
        return;
    app::WizardApp& application = m_page->sheet()->app();
    // The two keys name different fields of the display's record: the one-click run that prompts
    // for a name proposes the profile name, other runs the user's name for the display.
    const QString key = application.IsOneClickCalibration() && application.oneClickPromptForName()
        ? QStringLiteral("ProfileName")
        : QStringLiteral("DisplayNameUser");
    QString name = app::requireDisplayRecords(application).GetValue(*gamma, key, QString());
    SaveButton()->setEnabled(isEnabled());
    base::Utils::ValidateFileName(name);
    // The saved file gets its own ".icc", so a recorded "Office.icc" is proposed as "Office" and
    // doesn't end up with two extensions.
    if (endsWithProfileExtension(name))
        name.chop(4);
    // Once a profile has been saved for this monitor, the name in the field is kept when the page
    // is entered again. The flag is kept per monitor handle and counts as false when absent.
    if (!m_page->state().isProfileSaved.value(gamma->GetMonitorHandle(), false))
        m_ProfileName()->setText(name);
    if (isEnabled())
        m_ProfileName()->setFocus();
}

bool ProfileSaveControl::OnKillActive()
{
    if (ui::WizardButtons* buttons = m_page ? m_page->mainButtons() : nullptr)
        buttons->NextButton()->setEnabled(true);
    return true;
}

void ProfileSaveControl::OnSaveButton()
{
    plugins::IGamma* gamma = m_world ? m_world->gamma() : nullptr;
    // The save's pause runs the events: a press meanwhile is the same save's.
    if (!gamma || !m_page || !m_page->sheet() || m_saving)
        return;
    // Put back on each way out, including the early returns below, so a refused name or a failed
    // save doesn't block the next press.
    const QScopedValueRollback saving(m_saving, true);
    // Taken before the save and its pause, so the stamps written later tell when the user pressed,
    // and all of them hold the same time.
    const QString pressed = m_world->now().toString(kSqlDateTime);

    std::unique_ptr<ProfileTuning> tuning;
    SliderPositions sliders{};
    Adjustments adjustments{};
    // The tuning values are read before the save and applied after it to the new profile. With no
    // tuning active, the pointer stays null and the later step is skipped.
    if (m_world->tuningActive(*gamma)) {
        tuning = m_world->newTuning(*gamma);
        tuning->InitFromVideo();
        tuning->TuneValuesLoad(sliders, adjustments);
    }

    // "Büro" becomes "Bro": the user is alerted, the field shows the shorter name and the save
    // goes on with it. A name made only of characters above code 127 becomes empty, gets the other
    // alert and stops at the next test.
    bool changed = false;
    const QString name = singleByteName(m_ProfileName()->text(), changed);
    if (changed) {
        m_world->DoAlert(name.isEmpty() ? texts::Kzm_21_Strings::kErrBadProfileNameChars2()
                                        : texts::Kzm_21_Strings::kErrBadProfileNameChars1());
        m_ProfileName()->setText(name);
    }
    // Also reached when the field was empty from the start; then there is a beep without an alert.
    if (name.isEmpty()) {
        beep();
        return;
    }
    QStringList libraryReports;
    const int32_t result = SaveProfile(*gamma, name, libraryReports);
    // Returning here leaves tuning, record and report untouched, and OnSave isn't raised.
    if (result != 0) {
        if (m_dialogs)
            showSaveFailure(*gamma, name, result, libraryReports);
        return;
    }
    if (m_dialogs)
        tellIfDesktopNotTold(*m_dialogs, *gamma);
    // InitFromProfile comes first, so the saved adjustments are applied to the profile just
    // written.
    if (tuning) {
        tuning->InitFromProfile();
        tuning->AdjustLUT(adjustments);
        tuning->UpdateMonitorProfileVCGT();
        tuning->TuneValuesSave(sliders, adjustments);
    }
    if (gamma->GetMonitorType() != codes::kGA_MonitorProjector)
        m_world->DoUpdateUtilityInfoFile();

    app::WizardApp& wizard = m_page->sheet()->app();
    store::DisplayInfo& records = app::requireDisplayRecords(wizard);
    records.SetValue(*gamma, QStringLiteral("LastCalibrated"), pressed);
    records.SetValue(*gamma, QStringLiteral("LastCheckCAL"), pressed);
    // The flag is cleared as it is used, so saving again without a new full calibration renews
    // LastCalibrated but not LastFullCAL.
    if (wizard.fullCalibration()) {
        wizard.setFullCalibration(false);
        records.SetValue(*gamma, QStringLiteral("CalibrationMode"), QStringLiteral("FullCAL"));
        records.SetValue(*gamma, QStringLiteral("LastFullCAL"), pressed);
    }
    // A refresh that fails leaves the stamps set above; the record is written all the same.
    (void)records.UpdateRecord(*gamma);
    records.WriteRecord(*gamma);

    if (wizard.preferences() && wizard.preferences()->GetValueBoolean(QStringLiteral("shareInformation"))) {
        net::ShareInfo& share = m_world->shareInfo();
        share.WriteFile(QString::fromLatin1(net::kReportName));
        share.SendXML(share.FindXML(), false);
    }
    // m_saving is still true here, so a directly connected slot that triggers Save again gets no
    // second save.
    emit OnSave(this);
}

// The library's error box, with the name's fault said where the name is it; OK takes Return and
// Escape, so the user goes back to the name field at once. What the library said of the failure
// (the step, the file, the cause) is this box's message, the file shown as its path: one
// failure, one box.
void ProfileSaveControl::showSaveFailure(plugins::IGamma& gamma, const QString& name, int32_t result,
                                         const QStringList& libraryReports)
{
    QString message = texts::Vosk3_10_Strings::IDS_ErrProfileCreation();
    // For a refused name the '#' in the sentence is replaced by the name and the library's reports
    // are left out; for other results they are added to the message.
    if (result == plugins::kBadProfileName)
        message += QStringLiteral("\n\n") + texts::ZentyrStrings::IDS_ProfileNameGivesNoFile().replace(QLatin1Char('#'), name);
    else
        message = ui::messageWithLibraryReports(message, libraryReports);
    ui::ErrorRequest request =
        ui::errorRequest(base::Utils::makeErrorReport(message, result, QStringLiteral("ProfileSaveControl"),
                                                      QStringLiteral("SaveProfile")),
                         gamma.GetMonitorHandle(), kErrorPlacement);
    request.okTakesKeys = true;
    (void)m_dialogs->error(request);
}

int32_t ProfileSaveControl::SaveProfile(plugins::IGamma& gamma, const QString& name, QStringList& libraryReports)
{
    // Lives to the end of the method, so the wait cursor also covers the pause.
    const engine::WaitCursor busy;
    const double targetGamma = gamma.GetTargetGamma();
    // A target gamma of exactly -1 or 0 gives 0, other values such as 2.2 give 1.
    const int32_t singleGamma = targetGamma == -1 || targetGamma == 0 ? 0 : 1;
    const int32_t result = m_world->saveTakingLibraryReports(
        [&] { return gamma.SaveProfileToDisk(name, engine::qv02Text(gamma), singleGamma, true); }, libraryReports);
    // The pause also follows a failed save; the result is handed back unchanged after it.
    m_world->AllowEventsFor(kPauseTicks);
    return result;
}

}  // namespace zentyr::pages
