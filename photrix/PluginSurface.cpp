/*
 * Ties host objects to native drivers. Registration records a class definition, slotOf uses it to
 * find an object's slot, and construct and destroy manage the driver that slot owns. Both tables
 * are indexed by SensorClass.
 */
#include "photrix/PluginSurface.h"

#include "photrix/CZentyrC.h"
#include "photrix/CZentyrD.h"
#include "photrix/CZentyrF.h"

namespace zentyr::photrix {
namespace {

constexpr int kClassCount = 4;
const ZPClassDefinition* g_classes[kClassCount] = {};
NativeMaker g_makers[kClassCount] = {};

int indexOf(SensorClass c) { return static_cast<int>(c); }

Photrix* makeDefault(SensorClass c)
{
    switch (c) {
    case SensorClass::ZentyrC: return new CZentyrC;
    case SensorClass::ZentyrD: return new CZentyrD;
    case SensorClass::ZentyrF: return new CZentyrF;
    case SensorClass::Photrix: break;
    }
    // Reached for the base class and for values outside the listed ones.
    return new Photrix;
}

}  // namespace

void registerSensorClass(SensorClass sensorClass, const ZPClassDefinition& definition)
{
    // Only the address is kept, so the definition must outlive its use. Register a class before
    // calling slotOf for it.
    g_classes[indexOf(sensorClass)] = &definition;
    libraryHost().registerClass(&definition);
}

SensorSlot* slotOf(ZPObject* self, SensorClass sensorClass)
{
    return static_cast<SensorSlot*>(libraryHost().objectData(self, g_classes[indexOf(sensorClass)]));
}

Photrix* makeNative(SensorClass sensorClass)
{
    const NativeMaker maker = g_makers[indexOf(sensorClass)];
    // A maker that was set wins; setting null brings back the default driver.
    return maker ? maker() : makeDefault(sensorClass);
}

void setNativeMaker(SensorClass sensorClass, NativeMaker maker) { g_makers[indexOf(sensorClass)] = maker; }

void constructPhotrix(ZPObject* self) { slotOf(self, SensorClass::Photrix)->native = makeNative(SensorClass::Photrix); }

void destroyPhotrix(ZPObject* self)
{
    SensorSlot* slot = slotOf(self, SensorClass::Photrix);
    delete slot->native;
    // Clearing the pointer makes a repeated destroy delete null, which does nothing.
    slot->native = nullptr;
}

}  // namespace zentyr::photrix
