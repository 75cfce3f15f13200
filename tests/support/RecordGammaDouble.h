#pragma once
// A display object with nothing behind it but its type code: for records and reports that only
// pass a display on or ask its type.
#include "common/store/records/RecordGamma.h"

namespace zentyr::test {

class RecordGammaDouble : public store::RecordGamma {
public:
    explicit RecordGammaDouble(int64_t monitorType = store::gamma_codes::kGA_MonitorLCD) : m_type(monitorType) {}
    int64_t mDI_Index() const override { return -1; }
    void setDI_Index(int64_t) override {}
    int64_t field(Field) const override { return 0; }
    void setField(Field, int64_t) override {}
    int64_t GetMonitorType() const override { return m_type; }
    void SetMonitorType(int64_t code) override { m_type = code; }
    display::DisplayId GetMonitorHandle() const override { return 0; }
    store::MonitorBounds GetMonitorBounds() const override { return {}; }
    QString GetDeviceUUIDString() const override { return {}; }
    QString GetTargetName() const override { return {}; }
    double GetAmbientLightY() const override { return -1; }
    void GetProfileName(QString& name, QString& extension) const override
    {
        name = QStringLiteral("unknown");
        extension.clear();
    }
    QString GetProfilePath() const override { return QStringLiteral("unknown"); }

private:
    int64_t m_type;
};

}  // namespace zentyr::test
