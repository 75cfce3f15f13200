/*
 * Runs a settings dialog with two pairs of radio buttons, one for the ICC file version and one for
 * the adaptation mode. Constant tables describe the window, its controls and its events, and the
 * constructor builds the dialog from them. Opening sets the radios from the preferences, OK writes
 * the checked ones back, and Cancel only hides the window. A radio's index is also the number
 * stored, so reordering the radios would change the meaning of saved preferences.
 */
#include "zentyrcal/app/ICC_Settings.h"

#include "common/ui/StaticTextEX.h"
#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/TableCheck.h"
#include "common/ui/builder/WindowBuilder.h"
#include "zentyrcal/app/AppUtils.h"
#include "zentyrcal/app/Globals.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace zentyr::app {
namespace {

using namespace ui::builder;
using I = ICC_Settings;

constexpr Look kText{"IccText", {"System", 13}, rgb(0x9A9A9A), {}};
constexpr FontSpec kGroupFont{"System", 10};

// Ties a label to one radio by array name and index: the label "2.0" belongs to m_ICC_Version at
// index 0, "4.0" to index 1. These indices must agree with the radios in kControls.
constexpr Property kLinkedToVersion2[] = {{"LinkCtl", "m_ICC_Version"}, {"LinkCtlIndex", 0}};
constexpr Property kLinkedToVersion4[] = {{"LinkCtl", "m_ICC_Version"}, {"LinkCtlIndex", 1}};
constexpr Property kLinkedToBradford[] = {{"LinkCtl", "m_AdaptationMode"}, {"LinkCtlIndex", 0}};
constexpr Property kLinkedToScaling[] = {{"LinkCtl", "m_AdaptationMode"}, {"LinkCtlIndex", 1}};

// Both radios of a pair share one name, so the index is what tells them apart, as in
// m_AdaptationMode(0) and m_AdaptationMode(1).
constexpr ControlSpec radio(const char* name, int index, Place place, const char* group)
{
    return control(name, kind::RadioButton, place).member(index).in(group);
}
// The text is taken literally here, while title() takes a key to a text. The link is passed as a
// reference to an array so that its length is kept.
template <size_t N>
constexpr ControlSpec linked(const char* name, Place place, const char* fixed, const char* group,
                             const Property (&link)[N])
{
    return control(name, "StaticTextEX", place)
        .in(group)
        .withText(literal(fixed))
        .withLook(kText)
        .seeThrough()
        .with(link);
}
constexpr ControlSpec title(const char* name, Place place, const char* textKey)
{
    return control(name, kind::Label, place).withText(key(textKey)).withLook(kText).seeThrough();
}

constexpr WindowSpec kWindowSpec = settingsFrame("Vosk3_10_Strings.IDS_ICC_Settings");

// The version group on the left, the adaptation group on the right, each under its title.
// The linked labels' texts are the same in every language.
constexpr ControlSpec kControls[] = {
    control("GroupBox1", kind::GroupBox, {20, 34, 210, 82}).withFont(kGroupFont),
    radio("m_ICC_Version", 0, {30, 54, 16, 20}, "GroupBox1"),
    radio("m_ICC_Version", 1, {30, 78, 16, 20}, "GroupBox1"),
    linked("StaticTextEX1", {54, 54, 168, 20}, "2.0", "GroupBox1", kLinkedToVersion2),
    linked("StaticTextEX2", {54, 78, 168, 20}, "4.0", "GroupBox1", kLinkedToVersion4),
    control("m_AdaptationGroup", kind::GroupBox, {248, 34, 210, 82}).withFont(kGroupFont),
    radio("m_AdaptationMode", 0, {258, 54, 16, 20}, "m_AdaptationGroup"),
    radio("m_AdaptationMode", 1, {258, 78, 16, 20}, "m_AdaptationGroup"),
    linked("StaticTextEX4", {282, 54, 169, 20}, "Bradford", "m_AdaptationGroup", kLinkedToBradford),
    linked("StaticTextEX3", {282, 78, 169, 20}, "XYZ Scaling", "m_AdaptationGroup", kLinkedToScaling),
    settingsHelp("PB_Help"),
    title("TargetLumValuesGroupText", {30, 10, 200, 20}, "Vosk3_10_Strings.IDS_ICC_Settings_1"),
    title("m_AdaptationGroupTitle", {255, 10, 223, 20}, "Vosk3_10_Strings.IDS_ICC_Settings_2"),
    settingsOK("PB_OK"),
    settingsCancel("PB_Cancel"),
};

constexpr Binding<I> kBindings[] = {
    on("PB_Help", Event::Action, &I::PB_Help_Action),
    on("PB_OK", Event::Action, &I::PB_OK_Action),
    on("PB_Cancel", Event::Action, &I::PB_Cancel_Action),
    on(kWindow, Event::KeyDown, &I::Event_KeyDown),
};
// Made during static initialisation from the same tables the constructor uses, so a change to a
// table reaches both.
const DeclareWindow kDeclared{declare("ICC_Settings", &kWindowSpec, {kControls}, kBindings)};

// Reading in onOpen and writing in PB_OK_Action share these keys, so both address the same
// entries.
const QString kCamMode = QStringLiteral("CAM_Mode");
const QString kFileVersion = QStringLiteral("ICC_FileVersion");

}  // namespace

ICC_Settings::ICC_Settings(const SettingsServices& services, QWidget* parent)
    : HackWindow(*services.context, parent), m_services(services)
{
    // The controls must exist before the accessors below are used, as onOpen does.
    buildFrom(*this, kWindowSpec, {kControls}, kBindings);
}

// The names here are those of kControls; rename a control in both places.
ZENTYR_CONTROL_OF(I, QGroupBox, GroupBox1)
ZENTYR_CONTROL_ARRAY_OF(I, QRadioButton, m_ICC_Version)
ZENTYR_CONTROL_OF(I, ui::StaticTextEX, StaticTextEX1)
ZENTYR_CONTROL_OF(I, ui::StaticTextEX, StaticTextEX2)
ZENTYR_CONTROL_OF(I, QGroupBox, m_AdaptationGroup)
ZENTYR_CONTROL_ARRAY_OF(I, QRadioButton, m_AdaptationMode)
ZENTYR_CONTROL_OF(I, ui::StaticTextEX, StaticTextEX4)
ZENTYR_CONTROL_OF(I, ui::StaticTextEX, StaticTextEX3)
ZENTYR_CONTROL_OF(I, QPushButton, PB_Help)
ZENTYR_CONTROL_OF(I, QLabel, TargetLumValuesGroupText)
ZENTYR_CONTROL_OF(I, QLabel, m_AdaptationGroupTitle)
ZENTYR_CONTROL_OF(I, QPushButton, PB_OK)
ZENTYR_CONTROL_OF(I, QPushButton, PB_Cancel)

void ICC_Settings::onOpen()
{
    centreOverMainWindow(m_context, *this);
    // The preferences are used without a test, so they must be loaded before the dialog opens.
    store::Preferences& prefs = *m_services.globals->gNewPrefs;
    // A value that names no radio (the file is editable text) selects none of its group.
    if (const int64_t mode = prefs.GetValueInteger(kCamMode); mode == 0 || mode == 1)
        m_AdaptationMode(int(mode))->setChecked(true);
    // A stored 0 checks the radio beside "2.0" and a stored 1 the one beside "4.0"; a stored 4
    // would check neither.
    if (const int64_t version = prefs.GetValueInteger(kFileVersion); version == 0 || version == 1)
        m_ICC_Version(int(version))->setChecked(true);
    // Only flavor 2 shows the adaptation choice. The title lies outside the group box and needs
    // its own hide(). The mode was still loaded above, so OK writes the same value back while the
    // group is hidden.
    if (Utils::AppFlavor(*m_services.globals) != 2) {
        m_AdaptationGroup()->hide();
        m_AdaptationGroupTitle()->hide();
    }
    update();
}

void ICC_Settings::PB_OK_Action()
{
    store::Preferences& prefs = *m_services.globals->gNewPrefs;
    // One pass serves both pairs, as each has the indices 0 and 1. A pair with nothing checked
    // writes nothing, so a stored value that matched no radio stays as it was unless the user
    // picks one.
    for (int index = 0; index < 2; ++index) {
        if (m_AdaptationMode(index)->isChecked())
            prefs.SetValue(kCamMode, int64_t{index});
        if (m_ICC_Version(index)->isChecked())
            prefs.SetValue(kFileVersion, int64_t{index});
    }
    hide();
}

// Nothing is written before OK, so there is nothing to undo here.
void ICC_Settings::PB_Cancel_Action() { hide(); }

void ICC_Settings::PB_Help_Action()
{
    // Without a help function the button does nothing.
    if (m_services.displayHelpFile)
        m_services.displayHelpFile(QString::fromLatin1(kHelpPage));
}

// Only the key's text is used; the handling is the one in Globals, applied to this window.
bool ICC_Settings::Event_KeyDown(int, const QString& key) { return Globals::ProcessKeyDown(this, key); }

}  // namespace zentyr::app
