#pragma once
// The typed proxy of one Lutorix display object: the members the display records read and
// write (store::RecordGamma), resolved once by declaration and called through their entries.
// Holds one reference to the object. A member the library lacks answers as an object without
// a display would (0, empty texts, "unknown").
#include "common/store/records/RecordGamma.h"
#include "platform/plugin/PluginHost.h"

#include <vector>

namespace zentyr::app {

class GammaObject : public store::RecordGamma {
public:
    GammaObject(const plugin::PluginHost& host, plugin::ObjectRef object);

    ZPObject* object() const { return m_object.get(); }

    int64_t mDI_Index() const override;
    void setDI_Index(int64_t index) override;
    int64_t field(Field field) const override;
    void setField(Field field, int64_t value) override;
    int64_t GetMonitorType() const override;
    void SetMonitorType(int64_t code) override;
    display::DisplayId GetMonitorHandle() const override;
    store::MonitorBounds GetMonitorBounds() const override;
    QString GetDeviceUUIDString() const override;
    QString GetTargetName() const override;
    double GetAmbientLightY() const override;
    void GetProfileName(QString& name, QString& extension) const override;
    QString GetProfilePath() const override;

    // Every display object of the tracker, in its order.
    static std::vector<GammaObject> trackerObjects(const plugin::PluginHost& host, ZPObject* tracker);

private:
    int64_t property(const char* name) const;
    void setProperty(const char* name, int64_t value);
    QString text(const char* declaration) const;

    const plugin::PluginHost* m_host;
    plugin::ObjectRef m_object;
};

}  // namespace zentyr::app
