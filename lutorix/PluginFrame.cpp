/*
 * Connects host objects to native ones. Every plug-in class defined here has a slot in the host
 * object, whose constructor and destructor callbacks manage a native pointer, and typed accessors
 * read that pointer back for the wrappers. The three calibration classes inherit from Lutorix and
 * put one shared native object in both their own slot and the inherited one, so code that knows
 * just the base class can reach it. The structure and constants offered to the host are defined
 * here too, along with wrappers that reduce native signatures to plain numbers and pointers.
 */
#include "lutorix/PluginFrame.h"

#include "lutorix/CalKinds.h"
#include "lutorix/ColorSpaces.h"
#include "lutorix/GammaTracker.h"
#include "lutorix/HostCallbacks.h"
#include "lutorix/LibraryUtils.h"
#include "lutorix/TintaraTarget.h"

#include <atomic>

namespace zentyr::lutorix::frame {

const char LutorixVersionString[] = "@(#)Lutorix 5.4";

namespace {

// Changed only by newCounted and destroyGamma; a calibration object created or deleted another way
// would make the count wrong.
std::atomic<int> g_liveGammas{0};

// Counts the native gamma objects so the one-native-per-object rule can be checked.
template <typename Kind>
Gamma* newCounted()
{
    // Converted to Gamma* before it goes into an untyped slot, because every reader casts the slot
    // back to Gamma*. Storing a Kind* there would be valid only if both addresses happened to be
    // equal.
    Gamma* gamma = new Kind;
    ++g_liveGammas;
    return gamma;
}

void destroyGamma(Gamma* gamma)
{
    if (!gamma)
        return;
    // Deletes a derived object through its base, which relies on Gamma having a virtual
    // destructor.
    delete gamma;
    --g_liveGammas;
}

void lutorixConstructor(ZPObject*) {}  // a Lutorix created directly holds nothing

void lutorixDestructor(ZPObject* self)
{
    // For a calibration object, calDestructor has to run first: it clears this slot, so nothing is
    // deleted twice. In the reverse order its own slot would still point to the deleted object.
    if (NativeSlot* slot = slotOf(self, lutorixClass())) {
        destroyGamma(static_cast<Gamma*>(slot->native));
        slot->native = nullptr;
    }
}

// The calibration classes: replace what the inherited slot holds, then share one native object.
template <typename Kind, ZPClassDefinition& (*Own)()>
void calConstructor(ZPObject* self)
{
    // Both slots are looked up before anything is allocated, so if one is missing the object stays
    // as it was and no native object leaks.
    NativeSlot* base = slotOf(self, lutorixClass());
    NativeSlot* own = slotOf(self, Own());
    if (!base || !own)
        return;
    // The inherited slot must hold null or a live Gamma at this point. lutorixConstructor writes
    // nothing to it, so the slot has to start out as null.
    destroyGamma(static_cast<Gamma*>(base->native));
    Gamma* gamma = newCounted<Kind>();
    base->native = gamma;
    own->native = gamma;
}

template <ZPClassDefinition& (*Own)()>
void calDestructor(ZPObject* self)
{
    NativeSlot* own = slotOf(self, Own());
    NativeSlot* base = slotOf(self, lutorixClass());
    if (own) {
        destroyGamma(static_cast<Gamma*>(own->native));
        own->native = nullptr;
    }
    // Holds the same pointer that was just deleted through the own slot, so it is cleared, not
    // destroyed again.
    if (base)
        base->native = nullptr;
}

// The tracker and the target object each own one native object.
template <typename Native, ZPClassDefinition& (*Own)()>
void ownerConstructor(ZPObject* self)
{
    // The slot stores exactly a Native*, the type that ownerDestructor and the accessor cast back
    // to. These objects are not part of the live gamma count.
    if (NativeSlot* slot = slotOf(self, Own()))
        slot->native = new Native;
}

template <typename Native, ZPClassDefinition& (*Own)()>
void ownerDestructor(ZPObject* self)
{
    if (NativeSlot* slot = slotOf(self, Own())) {
        delete static_cast<Native*>(slot->native);
        slot->native = nullptr;
    }
}

constexpr uint32_t kSlotSize = sizeof(NativeSlot);

// The three trailing pointer and count pairs start empty, so a definition carries no tables until
// they are filled in.
ZPClassDefinition makeClass(const char* name, const char* super, ZPConstructor constructor, ZPDestructor destructor)
{
    return {ZP_INTERFACE_VERSION, name, super, kSlotSize, constructor, destructor, nullptr, 0, nullptr, 0, nullptr, 0};
}

const char* const kRgbFields[] = {"R As Double", "G As Double", "B As Double"};

}  // namespace

// The definition's address is what slotOf passes to the host to find a slot, so this and the other
// class accessors return the same static object on every call. A copy would have a different
// address.
ZPClassDefinition& lutorixClass()
{
    static ZPClassDefinition definition = makeClass("Lutorix", nullptr, &lutorixConstructor, &lutorixDestructor);
    return definition;
}
ZPClassDefinition& trackerClass()
{
    // The callbacks take this very function as a template argument, but call it only when an
    // object is built or destroyed. Initialising the static therefore does not re-enter itself.
    static ZPClassDefinition definition =
        makeClass("LutorixTracker", nullptr, &ownerConstructor<GammaTracker, trackerClass>,
                  &ownerDestructor<GammaTracker, trackerClass>);
    return definition;
}
ZPClassDefinition& calGClass()
{
    static ZPClassDefinition definition =
        makeClass("CCalG", "Lutorix", &calConstructor<CCalG, calGClass>, &calDestructor<calGClass>);
    return definition;
}
ZPClassDefinition& calGBClass()
{
    static ZPClassDefinition definition =
        makeClass("CCalGB", "Lutorix", &calConstructor<CCalGB, calGBClass>, &calDestructor<calGBClass>);
    return definition;
}
ZPClassDefinition& calRGBClass()
{
    static ZPClassDefinition definition =
        makeClass("CCalRGB", "Lutorix", &calConstructor<CCalRGB, calRGBClass>, &calDestructor<calRGBClass>);
    return definition;
}
ZPClassDefinition& targetClass()
{
    static ZPClassDefinition definition = makeClass("CTintaraTarget", "", &ownerConstructor<TintaraTarget, targetClass>,
                                                    &ownerDestructor<TintaraTarget, targetClass>);
    return definition;
}

const ZPStructureDefinition& rgbColorStructure()
{
    // Three doubles, 24 bytes, in the order of kRgbFields, which matches the layout of the native
    // rgbColor.
    static const ZPStructureDefinition structure = {"RGBColor", kRgbFields, 3, 3 * sizeof(double)};
    return structure;
}

// The values are text and are not derived from the native constants, so kGA_Red to kGA_Gra and the
// two kTGT_ rows have to be kept equal to those in LutorixTypes.h by hand.
const ZPConstantDefinition kLutorixConstants[] = {
    {"kGA_MonitorUNK = -1"},
    {"kGA_MonitorLCD = 0"},
    {"kGA_MonitorCRT = 1"},
    {"kGA_MonitorProjector = 2"},
    {"kGA_MonitorLaptop = 3"},
    {"kGA_ColorTint = 4"},
    {"kGA_Red = 0"},
    {"kGA_Grn = 1"},
    {"kGA_Blu = 2"},
    {"kGA_Gra = 3"},
    {"kGA_LumVisual = 0"},
    {"kGA_LumMeasured = 1"},
    {"kTypeUnspecified = 0"},
    {"kTypeDesktop = 1"},
    {"kTypeLaptop = 2"},
    {"kTypeFrontProjector = 3"},
    {"kTypeRearProjector = 4"},
    {"kTypeDigitalFrame = 5"},
    {"kTechnologyUnspecified = 0"},
    {"kTechnologyCRT = 1"},
    {"kTechnologyLCD = 2"},
    {"kTechnologyDLP = 3"},
    {"kTechnologyPlasma = 4"},
    {"kBacklightUnspecified = 0"},
    {"kBacklightFlorescent = 1"},
    {"kBacklightLED = 2"},
    {"kTGT_WhitePointNative = -1"},
    {"kTGT_WhitePointXYZ = 0"},
};
const uint32_t kLutorixConstantCount = sizeof kLutorixConstants / sizeof kLutorixConstants[0];
// Adding or removing a row stops the build until this count is changed as well.
static_assert(sizeof kLutorixConstants / sizeof kLutorixConstants[0] == 28);

// Mirrors the CalKind values and has to change together with them.
const ZPConstantDefinition kTrackerConstants[] = {
    {"kGTCalNone = 0"},
    {"kGTCalG = 1"},
    {"kGTCalGB = 2"},
    {"kGTCalRGB = 3"},
};
const uint32_t kTrackerConstantCount = sizeof kTrackerConstants / sizeof kTrackerConstants[0];

// The definition selects which class's slot is returned, since a calibration object has one for
// Lutorix and one for its own class. The host must be bound before the first call; a null object
// is answered without asking it.
NativeSlot* slotOf(ZPObject* self, const ZPClassDefinition& definition)
{
    return self ? static_cast<NativeSlot*>(hostApi().objectData(self, &definition)) : nullptr;
}

// Reads the inherited slot, so one accessor serves all three calibration classes. A Lutorix
// created directly gives null, which callers must handle.
Gamma* gammaOf(ZPObject* self)
{
    NativeSlot* slot = slotOf(self, lutorixClass());
    return slot ? static_cast<Gamma*>(slot->native) : nullptr;
}

GammaTracker* trackerOf(ZPObject* self)
{
    NativeSlot* slot = slotOf(self, trackerClass());
    return slot ? static_cast<GammaTracker*>(slot->native) : nullptr;
}

TintaraTarget* targetOf(ZPObject* self)
{
    NativeSlot* slot = slotOf(self, targetClass());
    return slot ? static_cast<TintaraTarget*>(slot->native) : nullptr;
}

int liveGammaObjects() { return g_liveGammas; }

// Splits the returned structure into separate numbers for the host. The three pointers are written
// without a test and must be valid, as in the two colour wrappers below.
void Kelvin2XYZWrapper(int32_t kelvin, double* X, double* Y, double* Z)
{
    const xyzColor white = Kelvin2XYZ(kelvin);  // clamped to the 16-bit range, never wrapped
    *X = white.X;
    *Y = white.Y;
    *Z = white.Z;
}

void RBA_SetObjectWrapper(ZPObject* object) { RBA_SetObject(object); }

void RGB2XYZWrapper(double R, double G, double B, double* X, double* Y, double* Z)
{
    const xyzColor c = RGB2XYZ({R, G, B});
    *X = c.X;
    *Y = c.Y;
    *Z = c.Z;
}

void XYZ2RGBWrapper(double X, double Y, double Z, double* R, double* G, double* B)
{
    const rgbColor c = XYZ2RGB({X, Y, Z});
    *R = c.r;
    *G = c.g;
    *B = c.b;
}

// The returned number is the handle that GoBackToSleepWrapper needs to end this request; 0 means
// there is nothing to release.
uint32_t StayAwakeWrapper() { return StayAwake(); }
void GoBackToSleepWrapper(uint32_t timer) { GoBackToSleep(timer); }
int32_t UnixTimeWrapper() { return UnixTime(); }

}  // namespace zentyr::lutorix::frame
