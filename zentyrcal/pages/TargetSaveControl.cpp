/*
 * A control table and a binding table build the pane, and the handlers share three host pointers
 * that stay null until setHost(). Entry puts a cleaned name into an empty field and the
 * text-change handler filters what is typed after that. Return in the field and a click on Save
 * both end in SaveButton_Action(), which finds the folder, has the world write the file, stores
 * the path and then emits OnSave. A failure on the way shows a box when there are dialogs and ends
 * the save before the path is stored.
 */
#include "zentyrcal/pages/TargetSaveControl.h"

#include "common/base/Utils.h"
#include "common/store/prefs/XmlPreferences.h"
#include "common/texts/Vosk3_10_Strings.h"
#include "common/ui/ErrorDisplay.h"
#include "common/ui/NetbookControls.h"
#include "common/ui/builder/TableCheck.h"
#include "zentyrcal/wizard/WizardApp.h"
#include "zentyrcal/wizard/WizardPage.h"
#include "zentyrcal/wizard/WizardSheet.h"
#include "zentyrcal/pagekit/Popups.h"
#include "zentyrcal/pages/ProfileNameText.h"

#include <QAbstractButton>
#include <QDir>
#include <QEvent>

namespace zentyr::pages {
namespace {

using namespace ui::builder;

constexpr Look kNameLook{"TargetNameField", {"System", 14}, rgb(0x000000), rgb(0xFFFFFF)};

constexpr ControlSpec kControls[] = {
    control("m_ProfileName", "CopyPasteTextField", {20, 18, 298, 22}).withLook(kNameLook).tab(0),
    control("SaveButton", kind::PushButton, {340, 18, 126, 22})
        .withText(key("Vosk3_10_Strings.IDS_ProfileSave"))
        .tab(1),
};

constexpr Binding<TargetSaveControl> kBindings[] = {
    on("SaveButton", Event::Action, &TargetSaveControl::SaveButton_Action),
    on("m_ProfileName", Event::KeyDown, &TargetSaveControl::m_ProfileName_KeyDown),
    on("m_ProfileName", Event::TextChange, &TargetSaveControl::m_ProfileName_TextChange),
    on(kWindow, Event::Open, &TargetSaveControl::Event_Open),
};

const DeclareWindow kDeclared{declare("TargetSaveControl", nullptr, {kControls}, kBindings)};

const QString kTargetsFolder = QStringLiteral("Targets");
const QString kSaveSource = QStringLiteral("App-SaveTarget");
// App.kPlacementMode 6: an eighth of the free space from the top left of the current display.
constexpr int kErrorPlacement = 6;

}  // namespace

// The refused characters go first, so that a suffix which becomes the end of the name once they
// are gone is cut as well. The save appends ".tgt" itself: a proposed "Room.tgt" becomes "Room"
// here and is saved as "Room.tgt".
QString cleanTargetName(QString name)
{
    base::Utils::ValidateFileName(name);
    Popups::RemoveSuffix(name);
    return name;
}

TargetSaveControl::TargetSaveControl(const BuildContext& context, QWidget* parent) : Pane(parent), m_context(context)
{
    resize(kWidth, kHeight);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    buildPane(*this, context, {kControls}, kBindings);
    // The field exists only once buildPane() has made the controls.
    m_ProfileName()->setAllowTabs(true);
}

// Only the addresses are kept: the page, the world and the dialogs stay the host's and must
// outlive the pane's use of them.
void TargetSaveControl::setHost(app::WizardPage& page, TargetSaveWorld& world, ui::DialogService& dialogs)
{
    m_page = &page;
    m_world = &world;
    m_dialogs = &dialogs;
}

void TargetSaveControl::beep() const
{
    if (m_page && m_page->sheet())
        m_page->sheet()->app().DoBeep();
}

bool TargetSaveControl::m_ProfileName_KeyDown(int, const QString& key)
{
    if (key != QLatin1String("\r"))
        return false;
    // Going through click() keeps the button's state in force: while Save is disabled, Return
    // saves nothing.
    SaveButton()->click();
    return true;
}

void TargetSaveControl::m_ProfileName_TextChange()
{
    filterNameField(*m_ProfileName(), kTargetNameRefused, WriteBack::Always, [this] { beep(); });
}

bool TargetSaveControl::event(QEvent* event)
{
    // The button takes over the pane's enabled state whenever its window becomes active, not just
    // on entry. The event still goes on to the base class.
    if (event->type() == QEvent::WindowActivate)
        SaveButton()->setEnabled(isEnabled());
    return Pane::event(event);
}

void TargetSaveControl::OnSetActive()
{
    const QString name = m_context.resolve(key("Vosk3_10_Strings.IDS_UnisyncTargetName"));
    SaveButton()->setEnabled(isEnabled());
    // A name left from an earlier entry is kept; the proposal fills only an empty field.
    if (m_ProfileName()->text().isEmpty())
        m_ProfileName()->setText(cleanTargetName(name));
    m_ProfileName()->setFocus();
}

bool TargetSaveControl::OnKillActive()
{
    // Next is enabled on the way out whatever its state was, and leaving is never refused.
    if (ui::WizardButtons* buttons = m_page ? m_page->mainButtons() : nullptr)
        buttons->NextButton()->setEnabled(true);
    return true;
}

ui::FailureBox TargetSaveControl::writeErrorBox() const
{
    return {texts::Vosk3_10_Strings::IDS_ErrTargetWrite(), kSaveSource, QString(),
            m_page->sheet()->app().currentDisplayId(), kErrorPlacement};
}

void TargetSaveControl::SaveButton_Action()
{
    if (!m_world || !m_page || !m_page->sheet())
        return;
    // A folder that can be neither found nor made is reported like a failed write.
    const base::Result<QString> folder = m_page->sheet()->app().preferencesChildFolder(kTargetsFolder);
    if (!folder.ok()) {
        if (m_dialogs)
            ui::tellFailure(*m_dialogs, writeErrorBox(), folder.code());
        return;
    }
    // The name as typed: the filter has kept the folder separator out of it.
    QString path = QDir(folder.value()).absoluteFilePath(m_ProfileName()->text() + QStringLiteral(".tgt"));
    // With the escapes read, two backslashes in a row become one; a path written with forward
    // slashes passes unchanged.
    path.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));

    // What the library says of a failed write is this one box's, not a box of its own before it.
    const auto write = [&] { return m_world->SaveTargetFile(path); };
    // Without dialogs the write still runs, and its code alone decides what follows.
    const int32_t code = m_dialogs
        ? ui::callTellingFailureOnce(*m_dialogs, m_world->libraryReportTaking(), write, writeErrorBox())
        : write();
    // This comes before the code is tested, so it runs after a failed write too.
    m_world->flashTeenyWindow();
    // Only a written file is named and confirmed: the displays are calibrated to it next.
    if (code != 0)
        return;
    // The path is stored before OnSave goes out, so a listener that reads the preference finds the
    // new file. Without preferences the signal is still sent.
    if (const auto& prefs = m_page->sheet()->app().preferences())
        prefs->SetValue(QString::fromLatin1(Popups::kOtherTargetKey), path, true);
    emit OnSave();
}

}  // namespace zentyr::pages
