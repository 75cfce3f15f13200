#pragma once
// The typed proxy of the sensor object (Photrix or one of its model classes). Its members are
// resolved once, by the base class's declarations (the model classes override them), when the
// proxy is made. Holds one reference to the object. A member the library lacks answers
// kMemberMissing; DeviceIsPresent answers false.
#include "common/plugins/ISensor.h"
#include "platform/plugin/PluginHost.h"

#include <memory>

namespace zentyr::plugins {

class SensorObject : public ISensor {
public:
    SensorObject(const plugin::PluginHost& host, plugin::ObjectRef object);

    ZPObject* object() const { return m_object.get(); }

    bool DeviceIsPresent() override;
    int32_t GetDeviceInformation(QString& version, QString& serial) override;
    int32_t GetSensorType() override;
    int32_t ReadAmbientLight(XYZ& color) override;
    int32_t ReadLuminance(double& luminance) override;
    int32_t ReadXYZ(int32_t duration, XYZ& color, int32_t display, int32_t darkCounts) override;
    int32_t ReadXYZ(XYZ& color, int32_t display, int32_t darkCounts) override;
    void ResetCalibration(int32_t calType) override;
    void SetColor(int32_t red, int32_t blu, int32_t grn) override;
    // The model class's own opening when it declares one, else the base class's.
    int32_t Initialize(int32_t model, int32_t reportErrors) override;
    // A missing member answers false, kMemberMissing and kMemberMissing.
    bool NeedsBlackCalibration() override;
    int32_t DoBlackCalibration() override;
    int32_t SetLED(int32_t mode, int32_t rate) override;

    // Members only the program's own windows call (the sensor gate, the preferences dialog).
    int32_t GetSensorPort();
    // The kind of port as its four characters ("USB " or "XXXX"); empty when the member is missing.
    QString GetPortType();
    void GetPortName(QString& name);

    struct Entries;  // the resolved members

private:
    plugin::ObjectRef m_object;
    std::shared_ptr<const Entries> m_entries;
};

}  // namespace zentyr::plugins
