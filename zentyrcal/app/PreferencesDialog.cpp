#include "zentyrcal/app/PreferencesDialog.h"

#include "common/ui/NetbookControls.h"
#include "common/ui/builder/TableCheck.h"
#include "common/ui/builder/WindowBuilder.h"
#include "zentyrcal/app/Globals.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

namespace zentyr::app {
namespace {

using namespace ui::builder;

const QString kSensorTypeKey = QStringLiteral("sensorType");

constexpr WindowSpec kWindowSpec = window(420, 170)
                                       .framed(Frame::MovableModal)
                                       .titled(key("Vosk3_10_Strings.IDS_Preferences"))
                                       .boxes(false, false, false, false)
                                       .placed(Placement::MainScreenCentre)
                                       .backIn(ui::kDialogBackColour);
constexpr ControlSpec kControls[] = {
    control("SensorLabel", kind::Label, {20, 20, 120, 20}).seeThrough().withText(key("Vosk3_10_Strings.IDS_Sensor")),
    // Product names, the same in every language.
    control("m_SensorType", kind::PopupMenu, {150, 18, 250, 22}).rows(literal("None\nZentyrC"), 0),
    control("m_NetbookControls", kind::CheckBox, {20, 60, 380, 20})
        .withText(key("Vosk3_10_Strings.IDS_Netbook_Controls_Option")),
    control("PB_Cancel", kind::PushButton, {216, 128, 88, 22}).withText(key("DialogStrings.IDS_Cancel")).cancelButton(),
    control("PB_OK", kind::PushButton, {312, 128, 88, 22}).withText(key("DialogStrings.IDS_OK")).defaultButton(),
};
constexpr Binding<PreferencesDialog> kBindings[] = {
    on("m_SensorType", Event::Change, &PreferencesDialog::m_SensorType_Change),
    on("PB_OK", Event::Action, &PreferencesDialog::PB_OK_Action),
    on("PB_Cancel", Event::Action, &PreferencesDialog::PB_Cancel_Action),
};
const DeclareWindow kDeclared{declare("PreferencesDialog", &kWindowSpec, {kControls}, kBindings)};

}  // namespace

PreferencesDialog::PreferencesDialog(const ui::DialogContext& context, Globals& globals, QWidget* parent)
    : HackWindow(context, parent), m_globals(globals)
{
    buildFrom(*this, kWindowSpec, {kControls}, kBindings);
}

QComboBox* PreferencesDialog::m_SensorType() const { return m_controls.get<QComboBox>(u"m_SensorType"); }
QCheckBox* PreferencesDialog::m_NetbookControls() const { return m_controls.get<QCheckBox>(u"m_NetbookControls"); }
QPushButton* PreferencesDialog::PB_OK() const { return m_controls.get<QPushButton>(u"PB_OK"); }
QPushButton* PreferencesDialog::PB_Cancel() const { return m_controls.get<QPushButton>(u"PB_Cancel"); }

void PreferencesDialog::onOpen()
{
    if (store::Preferences* prefs = m_globals.gNewPrefs.get()) {
        const bool zentyrC = prefs->GetValueInteger(kSensorTypeKey) == kZentyrC;
        m_SensorType()->setCurrentIndex(zentyrC ? kZentyrC : kBaseSensor);
        m_NetbookControls()->setChecked(prefs->GetValueBoolean(QString::fromLatin1(ui::kNetbookControlsKey)));
    }
    m_opened = true;
}

void PreferencesDialog::m_SensorType_Change()
{
    store::Preferences* prefs = m_globals.gNewPrefs.get();
    if (!m_opened || !prefs)
        return;
    const int chosen = m_SensorType()->currentIndex();
    const bool wasZentyrC = prefs->GetValueInteger(kSensorTypeKey) == kZentyrC;
    if ((chosen == kZentyrC) == wasZentyrC)
        return;
    prefs->SetValue(kSensorTypeKey, chosen);
    m_globals.CloseSensor();
    (void)m_globals.OpenSensor(chosen);  // a missing class leaves no sensor: the gate then finds none
}

void PreferencesDialog::PB_OK_Action()
{
    if (store::Preferences* prefs = m_globals.gNewPrefs.get())
        prefs->SetValue(QString::fromLatin1(ui::kNetbookControlsKey), m_NetbookControls()->isChecked());
    accept();
}

void PreferencesDialog::PB_Cancel_Action() { reject(); }

}  // namespace zentyr::app
