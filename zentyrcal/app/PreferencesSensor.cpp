// The colorimeter section of the preferences window: the sensor and port popups, the
// replacement of the sensor object and the device information.
#include "common/ui/builder/PopupMenu.h"
#include "zentyrcal/app/Globals.h"
#include "zentyrcal/app/PreferencesDialog.h"

#include <QLabel>

namespace zentyr::app {
namespace {

// A USB sensor needs no port choice: its port popup is disabled.
const QString kUSBPortType = QStringLiteral("USB ");

}  // namespace

plugins::SensorObject PreferencesDialog::sensor() const { return m_services.globals->sensorObject(); }

void PreferencesDialog::selectSilently(ui::builder::PopupMenu* popup, int row)
{
    popup->hide();
    popup->setListIndex(row);
    popup->show();
}

void PreferencesDialog::mSensorMenu_Change()
{
    if (mSensorMenu()->isHidden())
        return;
    Globals& globals = *m_services.globals;
    const QString model = mSensorMenu()->List(mSensorMenu()->ListIndex());
    // The old object goes first, so two objects never hold the device.
    globals.CloseSensor();
    (void)globals.OpenSensor(model);
    // Not silent: a changed row runs the port handler, which opens the new object.
    mPortMenu()->setListIndex(sensor().GetPortType() == kUSBPortType ? kPortUSB : kPortNone);
    mPortMenu()->setEnabled(sensor().GetPortType() != kUSBPortType);
    if (sensor().DeviceIsPresent())
        return;
    selectSilently(mPortMenu(), kPortNone);
    selectSilently(mSensorMenu(), 0);
}

void PreferencesDialog::mPortMenu_Change()
{
    if (mPortMenu()->isHidden())
        return;
    Globals& globals = *m_services.globals;
    const int type = sensor().GetSensorType();
    globals.CloseSensor();
    (void)globals.OpenSensor(type);
    DeviceConfigurationHasChanged(0);
}

void PreferencesDialog::DeviceConfigurationHasChanged(int)
{
    (void)sensor().Initialize(0, 1);
    if (sensor().DeviceIsPresent()) {
        UpdateDeviceInformation();
        return;
    }
    // Not silent: from "ZentyrC" this runs the sensor handler for "<None>" inside this one.
    mSensorMenu()->setListIndex(0);
    Globals& globals = *m_services.globals;
    globals.CloseSensor();
    (void)globals.OpenSensor(0);
    UpdateDeviceInformation();
}

void PreferencesDialog::SetCurrentPortItem()
{
    QString name;
    sensor().GetPortName(name);
    for (int row = 0; row < mPortMenu()->ListCount(); ++row)
        if (mPortMenu()->List(row) == name) {
            selectSilently(mPortMenu(), row);
            break;
        }
    mPortMenu()->setEnabled(sensor().GetPortType() != kUSBPortType);
}

void PreferencesDialog::UpdateDeviceInformation()
{
    QString version, serial;
    plugins::SensorObject current = sensor();
    if (current.DeviceIsPresent())
        (void)current.GetDeviceInformation(version, serial);
    const bool known = !serial.isEmpty() && !version.isEmpty();
    const QString notApplicable = m_context.text("Vosk3_10_Strings.IDS_NotApplicable");
    mSerial()->setText(known ? serial : notApplicable);
    mVersion()->setText(known ? version : notApplicable);
}

}  // namespace zentyr::app
