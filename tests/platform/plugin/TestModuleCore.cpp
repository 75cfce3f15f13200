/*
 * Supplies a plug-in with two classes and a handful of global functions whose results let a host
 * test see what the host did. The constructors and destructors keep a heap object in the
 * instance's slots, and two counters record how many such objects live and how many have been
 * destroyed. Calls to the host go through the one g_host, so it has to be bound before
 * registerAll() hands over the definitions. From then on the host reaches the code through the
 * function pointers in the tables.
 */
#include "tests/platform/plugin/TestModuleCore.h"

#include "platform/plugin/AbiStructures.h"
#include "platform/plugin/HostAsker.h"

#include <cstring>

namespace zentyr::plugin::testmodule {
namespace {

HostApi g_host;
ZPObject* g_callback = nullptr;
int g_liveNatives = 0;
int g_destroyed = 0;

struct Native {
    explicit Native(int kind) : kind(kind) { ++g_liveNatives; }
    virtual ~Native()
    {
        --g_liveNatives;
        ++g_destroyed;
    }
    virtual int answer() const { return kind; }
    int kind;
};

struct Slot {
    Native* native;
};

// Declared ahead of their definitions because the two refer to each other: the constructors use
// these addresses to find a slot, and the definitions hold the constructors' addresses.
extern ZPClassDefinition g_baseClass;
extern ZPClassDefinition g_derivedClass;

Slot* slot(ZPObject* self, const ZPClassDefinition* definition)
{
    return static_cast<Slot*>(g_host.objectData(self, definition));
}

void baseConstructor(ZPObject* self) { slot(self, &g_baseClass)->native = new Native(1); }
void baseDestructor(ZPObject* self)
{
    Slot* s = slot(self, &g_baseClass);
    delete s->native;
    s->native = nullptr;
}
// As a model class does: replace what the base constructor made, then share one native object.
void derivedConstructor(ZPObject* self)
{
    // The base constructor must have run already, as its object is deleted here. One derived
    // instance therefore counts two natives: after construction one is live and one destroyed,
    // after destruction none is live and two are destroyed.
    Slot* base = slot(self, &g_baseClass);
    delete base->native;
    Native* native = new Native(2);
    base->native = native;
    slot(self, &g_derivedClass)->native = native;
}
void derivedDestructor(ZPObject* self)
{
    Slot* own = slot(self, &g_derivedClass);
    delete own->native;
    own->native = nullptr;
    // Both slots point at the object just deleted. Clearing the base slot makes the later delete
    // in baseDestructor act on null, which does nothing; otherwise the object would be deleted
    // twice.
    slot(self, &g_baseClass)->native = nullptr;
}

int32_t baseAnswer(ZPObject* self) { return slot(self, &g_baseClass)->native->answer(); }
double sumY(ZPObject*, const double* samples, int32_t count)
{
    double sum = 0;
    // Samples are triples and the middle value is summed: a count of 2 reads indexes 1 and 4. A
    // count of 0 gives 0.
    for (int32_t i = 0; i < count; ++i)
        sum += samples[i * 3 + 1];
    return sum;
}
void describe(ZPObject* self, ZPString** text)
{
    g_host.replaceString(text, slot(self, &g_baseClass)->native->kind == 2 ? "derived" : "base");
}
int32_t counterGet(ZPObject* self) { return slot(self, &g_baseClass)->native->kind; }
void counterSet(ZPObject* self, int32_t value) { slot(self, &g_baseClass)->native->kind = value; }

const ZPMethodDefinition kBaseMethods[] = {
    {reinterpret_cast<void*>(&baseAnswer), "Answer\t\t() As Integer", 0},
    {reinterpret_cast<void*>(&sumY), "SumY\t( samples As Ptr,\tcount As Integer ) As Double", 0},
    {reinterpret_cast<void*>(&describe), "Describe ( ByRef text As String )", 0},
};
const ZPConstantDefinition kBaseConstants[] = {{"kFirst = 0"}, {"kSecond = 7"}, {"kNegative = -1333"}};
const ZPPropertyDefinition kBaseProperties[] = {
    {"mKind", "Integer", reinterpret_cast<void*>(&counterGet), reinterpret_cast<void*>(&counterSet)}};

// The counts 1, 3 and 3 repeat the lengths of the tables above by hand and have to change with
// them.
ZPClassDefinition g_baseClass = {ZP_INTERFACE_VERSION,
                                 "TestBase",
                                 nullptr,
                                 sizeof(Slot),
                                 &baseConstructor,
                                 &baseDestructor,
                                 kBaseProperties,
                                 1,
                                 kBaseMethods,
                                 3,
                                 kBaseConstants,
                                 3};
ZPClassDefinition g_derivedClass = {ZP_INTERFACE_VERSION,
                                    "TestDerived",
                                    "TestBase",
                                    sizeof(Slot),
                                    &derivedConstructor,
                                    &derivedDestructor,
                                    nullptr,
                                    0,
                                    nullptr,
                                    0,
                                    nullptr,
                                    0};

// Global methods.
int32_t liveNatives() { return g_liveNatives; }
int32_t destroyedNatives() { return g_destroyed; }
void setCallback(ZPObject* object) { g_callback = object; }
int32_t askPreference(int32_t id) { return HostAsker(g_host, g_callback).prefsValue(id); }
ZPObject* makeDerived() { return g_host.newInstance("TestDerived"); }

const ZPMethodDefinition kGlobals[] = {
    {reinterpret_cast<void*>(&liveNatives), "LiveNatives() As Integer", 0},
    {reinterpret_cast<void*>(&destroyedNatives), "DestroyedNatives() As Integer", 0},
    {reinterpret_cast<void*>(&setCallback), "SetCallback( obj As Object )", 0},
    {reinterpret_cast<void*>(&askPreference), "AskPreference( id As Integer ) As Integer", 0},
    {reinterpret_cast<void*>(&makeDerived), "MakeDerived() As TestDerived", 0},
};

}  // namespace

HostApi& host() { return g_host; }

void registerAll()
{
    g_host.registerStructure(&xyzColorStructure());
    // TestDerived names TestBase as its base, so that class is registered before it.
    g_host.registerClass(&g_baseClass);
    g_host.registerClass(&g_derivedClass);
    for (const ZPMethodDefinition& method : kGlobals)
        g_host.registerMethod(&method);
}

}  // namespace zentyr::plugin::testmodule
