/*
 * Plays the calibration library for a plugin host: registerLutorix hands over a structure, three
 * classes and a set of global functions, each function paired with its declaration text. A tracker
 * object makes one display object per configured display in initialize, keeps a reference to each
 * and gives them out by index. The counters, the display count and the callback object are
 * file-level state shared by all objects, which setup resets. The ask and report functions go the
 * other way and call methods of the callback object, so setObject must have run before them.
 * Everything goes through g_host, which has to be bound before registration.
 */
#include "tests/zentyrcal/app/FakeLibraries.h"

#include <vector>

namespace zentyr::test::fakes {
namespace {

struct XYZ {
    double X, Y, Z;
};

zentyr::plugin::HostApi g_host;
ZPObject* g_callback = nullptr;
int g_earlyObjects = 0;
// Read by initialize only, so a new number from setup does not alter a tracker already filled.
int g_displays = 2;
int g_initializeCalls = 0;

struct GammaSlot {
    uint32_t id;
    XYZ white;
};
// The list is held by pointer because nothing here runs a C++ constructor on the slot;
// trackerConstructor makes it and trackerDestructor deletes it.
struct TrackerSlot {
    std::vector<ZPObject*>* entries;
    int32_t current;
};

// Declared ahead because the accessors below name the definitions, while the definitions need
// method tables built from functions that use the accessors.
extern ZPClassDefinition g_lutorix;
extern ZPClassDefinition g_tracker;

// Asks for the data by the Lutorix definition even when the object is a CCalGB, since the slot
// belongs to the parent class.
GammaSlot* gamma(ZPObject* self) { return static_cast<GammaSlot*>(g_host.objectData(self, &g_lutorix)); }
TrackerSlot* tracker(ZPObject* self) { return static_cast<TrackerSlot*>(g_host.objectData(self, &g_tracker)); }

// Counts an object made before the callback was handed over, so a test can check that the
// hand-over came first.
void noteObject(ZPObject*)
{
    if (!g_callback)
        ++g_earlyObjects;
}

uint32_t monitorHandle(ZPObject* self) { return gamma(self)->id; }
double whiteLuminance(ZPObject* self) { return gamma(self)->white.Y; }
void getWhite(ZPObject* self, XYZ* white) { *white = gamma(self)->white; }
// The structure comes by value here and through a pointer in getWhite, matching the plain and the
// ByRef parameter in kGammaMethods.
void setWhite(ZPObject* self, XYZ white) { gamma(self)->white = white; }

void trackerConstructor(ZPObject* self)
{
    noteObject(self);
    tracker(self)->entries = new std::vector<ZPObject*>;
}
// Gives back the reference the list holds on each entry, then frees the list; the other way round
// the entries could no longer be reached.
void trackerDestructor(ZPObject* self)
{
    for (ZPObject* entry : *tracker(self)->entries)
        g_host.unlockObject(entry);
    delete tracker(self)->entries;
}
// The argument is ignored. With g_displays at 2 the entries get the ids 0x4242 and 0x4243 and
// white luminances of 100 and 101, so a test can tell them apart. The reference from newInstance
// passes to the list.
void initialize(ZPObject* self, int32_t)
{
    ++g_initializeCalls;
    for (int i = 0; i < g_displays; ++i) {
        ZPObject* entry = g_host.newInstance("CCalGB");
        gamma(entry)->id = 0x4242 + static_cast<uint32_t>(i);
        gamma(entry)->white = {95.0, 100.0 + i, 108.0};
        tracker(self)->entries->push_back(entry);
    }
}
// An index outside the list gives null and takes no reference: with two entries, 0 and 1 are
// answered and 2 or -1 is not.
ZPObject* entryAt(ZPObject* self, int32_t index)
{
    auto& entries = *tracker(self)->entries;
    if (index < 0 || static_cast<size_t>(index) >= entries.size())
        return nullptr;
    g_host.lockObject(entries[static_cast<size_t>(index)]);  // a reference for the caller
    return entries[static_cast<size_t>(index)];
}
ZPObject* currentObject(ZPObject* self) { return entryAt(self, tracker(self)->current); }
ZPObject* gammaObject(ZPObject* self, int32_t index) { return entryAt(self, index); }
int32_t currentIndex(ZPObject* self) { return tracker(self)->current; }
// Stored without a range check; an index outside the list shows later as a null from
// currentObject.
void setCurrent(ZPObject* self, int32_t index) { tracker(self)->current = index; }
int32_t count(ZPObject* self) { return static_cast<int32_t>(tracker(self)->entries->size()); }

// Each function takes the object first and then the parameters of its text. The casts hide any
// mismatch from the compiler, so text and function must be changed together.
const ZPMethodDefinition kGammaMethods[] = {
    {reinterpret_cast<void*>(&monitorHandle), "GetMonitorHandle\t() As UInt32", 0},
    {reinterpret_cast<void*>(&whiteLuminance), "GetCorrectedWhiteLuminance\t() As Double", 0},
    {reinterpret_cast<void*>(&getWhite), "GetCorrectedWhite\t( ByRef a As XYZColor )", 0},
    {reinterpret_cast<void*>(&setWhite), "SetCorrectedWhite\t( color As XYZColor )", 0},
};
const ZPMethodDefinition kTrackerMethods[] = {
    {reinterpret_cast<void*>(&currentObject), "GetCurrentGammaObject\t() As Lutorix", 0},
    {reinterpret_cast<void*>(&currentIndex), "GetCurrentGammaIndex\t() As Integer", 0},
    {reinterpret_cast<void*>(&initialize), "Initialize\t( i As Integer )", 0},
    {reinterpret_cast<void*>(&gammaObject), "GetGammaObject\t( index As Integer ) As Lutorix", 0},
    {reinterpret_cast<void*>(&setCurrent), "SetCurrentGammaObject\t( index As Integer )", 0},
    {reinterpret_cast<void*>(&count), "GetCount\t() As Integer", 0},
};

// The 4, like the 6 in g_tracker, is the row count of the method table and must follow it when a
// row is added.
ZPClassDefinition g_lutorix = {ZP_INTERFACE_VERSION, "Lutorix", nullptr, sizeof(GammaSlot), &noteObject, nullptr,
                               nullptr, 0, kGammaMethods, 4, nullptr, 0};
ZPClassDefinition g_calGB = {ZP_INTERFACE_VERSION, "CCalGB", "Lutorix", 8, nullptr, nullptr, nullptr, 0, nullptr, 0, nullptr, 0};
ZPClassDefinition g_tracker = {ZP_INTERFACE_VERSION, "LutorixTracker", nullptr, sizeof(TrackerSlot), &trackerConstructor,
                               &trackerDestructor, nullptr, 0, kTrackerMethods, 6, nullptr, 0};

const char* const kXyzFields[] = {"X As Double", "Y As Double", "Z As Double"};
// The field texts must keep the order and types of XYZ, as the size is taken from that struct.
const ZPStructureDefinition kXyz = {"XYZColor", kXyzFields, 3, sizeof(XYZ)};

// Globals: the callback hand-over, and controls and probes for the tests.
void setObject(ZPObject* object) { g_callback = object; }
void setup(int32_t displays)
{
    g_callback = nullptr;
    g_earlyObjects = 0;
    g_initializeCalls = 0;
    g_displays = displays;
}
int32_t earlyObjects() { return g_earlyObjects; }
int32_t initializeCalls() { return g_initializeCalls; }
// Returns what the callback object writes for this id. The starting -999 comes back if the method
// is not found or leaves the value alone; askInteger does the same with -666.
int32_t askPreference(int32_t id)
{
    int32_t value = -999;
    using Fn = void (*)(ZPObject*, int32_t, int32_t*);
    if (auto fn = reinterpret_cast<Fn>(g_host.loadObjectMethod(g_callback, "GetPrefsVal_( ID As Integer, ByRef val As Integer )")))
        fn(g_callback, id, &value);
    return value;
}
int32_t askInteger(int32_t id)
{
    int32_t value = -666;
    using Fn = void (*)(ZPObject*, int32_t, int32_t*);
    if (auto fn = reinterpret_cast<Fn>(g_host.loadObjectMethod(g_callback, "GetIntegerVal_( ID As Integer, ByRef val As Integer )")))
        fn(g_callback, id, &value);
    return value;
}
// Sends a fixed message, file and line with the given code, marked fatal by the 1. Without the
// method on the callback object nothing is sent.
void reportError(int32_t code)
{
    using Fn = void (*)(ZPObject*, ZPString*, int32_t, ZPString*, int32_t, int32_t, int32_t);
    auto fn = reinterpret_cast<Fn>(g_host.loadObjectMethod(
        g_callback, "DisplayError_( message As String, err As Integer, file As String, line As Integer, fatal As Integer, infoID As Integer )"));
    if (!fn)
        return;
    ZPString* message = g_host.buildString("Sorry, there was a problem creating the profile.");
    ZPString* file = g_host.buildString("/src/lutorix/Gamma.cpp");
    fn(g_callback, message, code, file, 812, 1, 0);
    // Released only after the call has returned, since the callback is handed these same strings.
    g_host.unlockString(message);
    g_host.unlockString(file);
}

const ZPMethodDefinition kGlobals[] = {
    {reinterpret_cast<void*>(&setObject), "RBA_SetObject\t( obj As Object )", 0},
    {reinterpret_cast<void*>(&setup), "FakeLutorixSetup( displays As Integer )", 0},
    {reinterpret_cast<void*>(&earlyObjects), "FakeLutorixEarlyObjects() As Integer", 0},
    {reinterpret_cast<void*>(&initializeCalls), "FakeLutorixInitializeCalls() As Integer", 0},
    {reinterpret_cast<void*>(&askPreference), "FakeAskPreference( id As Integer ) As Integer", 0},
    {reinterpret_cast<void*>(&askInteger), "FakeAskInteger( id As Integer ) As Integer", 0},
    {reinterpret_cast<void*>(&reportError), "FakeReportError( code As Integer )", 0},
};

}  // namespace

zentyr::plugin::HostApi& lutorixHost() { return g_host; }

void registerLutorix()
{
    g_host.registerStructure(&kXyz);
    g_host.registerClass(&g_lutorix);
    g_host.registerClass(&g_calGB);
    g_host.registerClass(&g_tracker);
    for (const ZPMethodDefinition& method : kGlobals)
        g_host.registerMethod(&method);
}

}  // namespace zentyr::test::fakes
