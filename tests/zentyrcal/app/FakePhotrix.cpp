/*
 * Plays the sensor library for a plugin host, with two classes that carry no methods and a few
 * global functions. Its constructor and destructor keep counts in file-level state, which the
 * probes report to the tests. The host must be bound before registerPhotrix runs.
 */
#include "tests/zentyrcal/app/FakeLibraries.h"

namespace zentyr::test::fakes {
namespace {

zentyr::plugin::HostApi g_host;
ZPObject* g_callback = nullptr;
int g_earlyObjects = 0;
// Goes up and down with the sensor objects. setup leaves it alone, so objects that outlive a reset
// are still counted down correctly.
int g_live = 0;

// A sensor made while no callback object is set counts as early.
void sensorConstructor(ZPObject*)
{
    if (!g_callback)
        ++g_earlyObjects;
    ++g_live;
}
void sensorDestructor(ZPObject*) { --g_live; }
void modelConstructor(ZPObject*) {}

ZPClassDefinition g_photrix = {ZP_INTERFACE_VERSION, "Photrix", nullptr, 8, &sensorConstructor, &sensorDestructor,
                               nullptr, 0, nullptr, 0, nullptr, 0};
ZPClassDefinition g_zentyrC = {ZP_INTERFACE_VERSION, "CZentyrC", "Photrix", 8, &modelConstructor, nullptr,
                               nullptr, 0, nullptr, 0, nullptr, 0};

void setObject(ZPObject* object) { g_callback = object; }
void setup()
{
    g_callback = nullptr;
    g_earlyObjects = 0;
}
int32_t earlyObjects() { return g_earlyObjects; }
int32_t liveSensors() { return g_live; }

const ZPMethodDefinition kGlobals[] = {
    {reinterpret_cast<void*>(&setObject), "RBA_SetObject_Photrix\t( obj As Object )", 0},
    {reinterpret_cast<void*>(&setup), "FakePhotrixSetup()", 0},
    {reinterpret_cast<void*>(&earlyObjects), "FakePhotrixEarlyObjects() As Integer", 0},
    {reinterpret_cast<void*>(&liveSensors), "FakePhotrixLive() As Integer", 0},
};

}  // namespace

zentyr::plugin::HostApi& photrixHost() { return g_host; }

void registerPhotrix()
{
    g_host.registerClass(&g_photrix);
    g_host.registerClass(&g_zentyrC);
    for (const ZPMethodDefinition& method : kGlobals)
        g_host.registerMethod(&method);
}

}  // namespace zentyr::test::fakes
