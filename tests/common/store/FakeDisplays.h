/*
 * Stands in for the system's display queries and for a gamma record, answering from public fields
 * that a test sets directly. The display half searches one list on each query, so a change to that
 * list shows in the next answer. The gamma half returns its fields as they are, and its setters
 * overwrite them. Nothing checks that the values agree with each other, so a test has to keep ids,
 * screens and bounds consistent itself.
 */
#pragma once
// A system arrangement and gamma objects made up by the test, for the naming and record rules.
#include "common/store/records/DisplayFacts.h"
#include "common/store/records/RecordGamma.h"

#include <QHash>
#include <QMap>

#include <stdexcept>

namespace zentyr::store::test {

// The name table can be absent, present but empty, or filled by language key, and the three can be
// told apart.
struct FakeDisplay {
    display::DisplayId id = 0;
    std::optional<QHash<QString, QString>> productNames;  // nothing: no product-name table
    QRect bounds{0, 0, 1920, 1080};
    uint32_t vendor = 0x10AC, product = 0xA0C4;
};

class FakeFacts : public DisplayFacts {
public:
    QVector<FakeDisplay> displays;
    QStringList screens;
    QString model = "PowerEdge";

    // A display named by its product name at the next position.
    FakeDisplay& add(display::DisplayId id, const QString& productName)
    {
        FakeDisplay display;
        display.id = id;
        display.productNames = QHash<QString, QString>{{"en_US", productName}};
        // The size before the append is the new display's position: the first starts at x = 0, the
        // second at 1920, the third at 3840.
        display.bounds.moveLeft(static_cast<int>(displays.size()) * 1920);
        displays.append(display);
        // Keeps the screen list as long as the display list; a test that appends to displays
        // directly has to do this itself.
        screens.append(QString());
        // The reference points into the vector's storage, so finish with it before adding another
        // display.
        return displays.back();
    }

    QVector<display::DisplayId> activeDisplays() override
    {
        QVector<display::DisplayId> ids;
        for (const auto& d : displays)
            ids.append(d.id);
        return ids;
    }
    std::optional<QHash<QString, QString>> productNames(display::DisplayId id) override
    {
        const FakeDisplay* d = find(id);
        return d ? d->productNames : std::nullopt;
    }
    QStringList screenNames() override { return screens; }
    QString machineModel() override { return model; }
    std::optional<QRect> bounds(display::DisplayId id) override
    {
        const FakeDisplay* d = find(id);
        return d ? std::optional<QRect>(d->bounds) : std::nullopt;
    }
    std::optional<std::pair<uint32_t, uint32_t>> vendorAndProduct(display::DisplayId id) override
    {
        const FakeDisplay* d = find(id);
        return d ? std::optional(std::pair{d->vendor, d->product}) : std::nullopt;
    }

private:
    const FakeDisplay* find(display::DisplayId id) const
    {
        // The first match wins: of two displays with the same id, both are listed as active but
        // only the first one's facts are returned.
        for (const auto& d : displays)
            if (d.id == id)
                return &d;
        return nullptr;
    }
};

class FakeGamma : public RecordGamma {
public:
    int64_t index = -1;
    QMap<Field, int64_t> fields{{Field::mCalibrateThisDisplay, 1}};
    int64_t monitorType = -1;
    display::DisplayId handle = 0;
    MonitorBounds monitorBounds{0, 0, 1920, 1080, 32};
    QString uuid;
    QString target = "D65 2.2";
    double ambientY = -1;
    QString profileName = "unknown", profileExtension;
    int failAmbient = 0;  // > 0: reading the ambient light fails

    int64_t mDI_Index() const override { return index; }
    void setDI_Index(int64_t value) override { index = value; }
    int64_t field(Field f) const override { return fields.value(f, 0); }
    void setField(Field f, int64_t value) override { fields[f] = value; }
    int64_t GetMonitorType() const override { return monitorType; }
    void SetMonitorType(int64_t code) override { monitorType = code; }
    display::DisplayId GetMonitorHandle() const override { return handle; }
    MonitorBounds GetMonitorBounds() const override { return monitorBounds; }
    QString GetDeviceUUIDString() const override { return uuid; }
    QString GetTargetName() const override { return target; }
    double GetAmbientLightY() const override
    {
        // The value is not counted down, so reads keep throwing until the test sets it back to 0.
        if (failAmbient > 0)
            throw std::out_of_range("ambient");
        return ambientY;
    }
    void GetProfileName(QString& name, QString& extension) const override
    {
        name = profileName;
        extension = profileExtension;
    }
    QString GetProfilePath() const override { return "unknown"; }
};

}  // namespace zentyr::store::test
