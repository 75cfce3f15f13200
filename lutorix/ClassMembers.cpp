// The methods of LutorixTracker, of the three calibration classes and of CTintaraTarget.
#include "lutorix/CalKinds.h"
#include "lutorix/GammaTracker.h"
#include "lutorix/HostCallbacks.h"
#include "lutorix/MemberTables.h"
#include "lutorix/PluginFrame.h"
#include "lutorix/PrivateTags.h"
#include "lutorix/TintaraTarget.h"

#include <QDir>

#include <iterator>

namespace zentyr::lutorix::frame {
namespace {

using Self = ZPObject*;

// Runs body on the native object, or does nothing when the host object has none. Every wrapper
// below that reaches a native object goes through here, so the bodies can take a reference and
// need no null test. The return type is whatever body returns, which lets one helper serve void
// methods, numbers and object pointers.
template <typename Native, typename Body>
auto onNative(Native* native, Body body) -> decltype(body(*native))
{
    using R = decltype(body(*native));
    if (!native) {
        // R{} does not compile for void, so that case needs its own branch. For the other types
        // the result is 0, false or nullptr.
        if constexpr (std::is_void_v<R>)
            return;
        else
            return R{};
    }
    return body(*native);
}

// A host object handed to the caller carries a reference of its own.
ZPObject* handOut(ZPObject* object)
{
    // A null object, such as one from a lookup that found nothing, is passed on without a lock.
    if (object)
        hostApi().lockObject(object);
    return object;
}

// The host passes a bare address without a size, so the memory must hold at least num xyzColor
// values in a row, in the layout of that struct. A null address stays null; for the RGB kind,
// storeRGBRamps refuses it when num is above 0.
const xyzColor* samples(const void* p) { return static_cast<const xyzColor*>(p); }

// LutorixTracker.
ZPObject* GetFirstGammaObject(Self self)
{
    return onNative(trackerOf(self), [](GammaTracker& t) { return handOut(t.GetFirstGammaObjectHost()); });
}
int32_t GetCurrentGammaIndex(Self self)
{
    return onNative(trackerOf(self), [](GammaTracker& t) { return t.GetCurrentGammaIndex(); });
}
ZPObject* GetCurrentGammaObject(Self self)
{
    return onNative(trackerOf(self), [](GammaTracker& t) { return handOut(t.GetCurrentGammaObjectHost()); });
}
ZPObject* GetNextGammaObject(Self self, ZPObject* object)
{
    return onNative(trackerOf(self), [&](GammaTracker& t) { return handOut(t.GetNextGammaObjectHost(object)); });
}
void Initialize(Self self, int32_t i)
{
    onNative(trackerOf(self), [&](GammaTracker& t) { t.Initialize(i); });
}
void ReplaceCurrent(Self self, int32_t type)
{
    onNative(trackerOf(self), [&](GammaTracker& t) { t.ReplaceCurrent(type); });
}
ZPObject* GetGammaObject(Self self, int32_t index)
{
    return onNative(trackerOf(self), [&](GammaTracker& t) { return handOut(t.GetGammaObjectHost(index)); });
}
void SetCurrentGammaIndex(Self self, int32_t index)
{
    onNative(trackerOf(self), [&](GammaTracker& t) { t.SetCurrentGammaObject(index); });
}
void SetCurrentGammaHost(Self self, ZPObject* object)
{
    onNative(trackerOf(self), [&](GammaTracker& t) { t.SetCurrentGammaObjectHost(object); });
}
int32_t GetCount(Self self)
{
    return onNative(trackerOf(self), [](GammaTracker& t) { return t.GetCount(); });
}

// Each entry ties a function address to the declaration that scripts see. The compiler cannot
// compare the two, so parameter types and order must be changed in both places together. The two
// declarations of SetCurrentGammaObject differ just in their parameter and lead to separate
// functions, one by index and one by object.
const ZPMethodDefinition kTrackerMethods[] = {
    {fn(&GetFirstGammaObject), "GetFirstGammaObject() As Lutorix", 0},
    {fn(&GetCurrentGammaIndex), "GetCurrentGammaIndex() As Integer", 0},
    {fn(&GetCurrentGammaObject), "GetCurrentGammaObject() As Lutorix", 0},
    {fn(&GetNextGammaObject), "GetNextGammaObject( object As Lutorix ) As Lutorix", 0},
    {fn(&Initialize), "Initialize( i As Integer )", 0},
    {fn(&ReplaceCurrent), "ReplaceCurrent( type As Integer )", 0},
    {fn(&GetGammaObject), "GetGammaObject( index As Integer ) As Lutorix", 0},
    {fn(&SetCurrentGammaIndex), "SetCurrentGammaObject( index As Integer )", 0},
    {fn(&SetCurrentGammaHost), "SetCurrentGammaObject( object As Lutorix )", 0},
    {fn(&GetCount), "GetCount() As Integer", 0},
};
// Adding or dropping an entry stops the build here until the expected count is changed as well.
static_assert(std::size(kTrackerMethods) == 10);

// The calibration classes: each reaches its native object through its own slot.
template <typename Kind, ZPClassDefinition& (*Own)()>
Kind* own(Self self)
{
    // Own supplies the class definition by which slotOf finds the slot. Kind must be the class
    // that belongs to Own, because static_cast makes no check at run time. A missing slot gives
    // nullptr, which onNative then handles.
    NativeSlot* slot = slotOf(self, Own());
    return slot ? static_cast<Kind*>(slot->native) : nullptr;
}

// Passing the class as template arguments gives each calibration class a plain function of its
// own, whose address can go in a method table. The script cannot supply a matrix, so nullptr is
// passed; CCalRGB ignores the argument and works from its stored primaries and white.
template <typename Kind, ZPClassDefinition& (*Own)()>
int32_t CalcSamples(Self self)
{
    return onNative(own<Kind, Own>(self), [](Kind& k) { return widen(k.CalcSamples(nullptr)); });
}
template <typename Kind, ZPClassDefinition& (*Own)()>
int32_t CalcSamplesRGB(Self self)
{
    return onNative(own<Kind, Own>(self), [](Kind& k) { return widen(k.CalcSamplesRGB(nullptr)); });
}
template <typename Kind, ZPClassDefinition& (*Own)()>
bool CanCreateCalibration(Self self)
{
    return onNative(own<Kind, Own>(self), [](Kind& k) { return k.CanCreateCalibration(); });
}
template <typename Kind, ZPClassDefinition& (*Own)()>
int32_t SetSamples(Self self, int32_t num, const void* gra)
{
    return onNative(own<Kind, Own>(self), [&](Kind& k) { return widen(k.SetSamples(num, samples(gra))); });
}
// For CCalRGB this stores the readings and builds no curves; the script has to call CalcSamples
// next.
template <typename Kind, ZPClassDefinition& (*Own)()>
int32_t SetSamplesRGB(Self self, int32_t num, const void* red, const void* grn, const void* blu)
{
    return onNative(own<Kind, Own>(self),
                    [&](Kind& k) { return widen(k.SetSamplesRGB(num, samples(red), samples(grn), samples(blu))); });
}
// Unlike SetSamplesRGB, for CCalRGB this also rebuilds the corrected curves, so the returned code
// may come from either step.
template <typename Kind, ZPClassDefinition& (*Own)()>
int32_t SetCorrectedRGB(Self self, int32_t num, const void* red, const void* grn, const void* blu)
{
    return onNative(own<Kind, Own>(self),
                    [&](Kind& k) { return widen(k.SetCorrectedRGB(num, samples(red), samples(grn), samples(blu))); });
}
// The gray ramp is measured separately here, in contrast to storeRGBRamps, which derives it by
// adding the three channels.
int32_t SetSamplesRGBG(Self self, int32_t num, const void* red, const void* grn, const void* blu, const void* gra)
{
    return onNative(own<CCalGB, calGBClass>(self), [&](CCalGB& k) {
        return widen(k.SetSamplesRGBG(num, samples(red), samples(grn), samples(blu), samples(gra)));
    });
}
int32_t SetSamplesG(Self self, int32_t num, const void* gra)
{
    return onNative(own<CCalGB, calGBClass>(self), [&](CCalGB& k) { return widen(k.SetSamplesG(num, samples(gra))); });
}

// These declarations are shared by the tables below, so an edit to one changes it for each class
// that lists it.
constexpr const char* kCalcSamples = "CalcSamples() As Integer";
constexpr const char* kCalcSamplesRGB = "CalcSamplesRGB() As Integer";
constexpr const char* kCanCreate = "CanCreateCalibration() As Boolean";
constexpr const char* kSetSamples = "SetSamples( num As Int32, gra As Ptr ) As Integer";
constexpr const char* kSetSamplesRGB = "SetSamplesRGB( num As Int32, red As Ptr, grn As Ptr, blu As Ptr ) As Integer";
constexpr const char* kSetCorrectedRGB =
    "SetCorrectedRGB( num As Int32, red As Ptr, grn As Ptr, blu As Ptr ) As Integer";

const ZPMethodDefinition kCalGMethods[] = {
    {fn(&CalcSamples<CCalG, calGClass>), kCalcSamples, 0},
    {fn(&CalcSamplesRGB<CCalG, calGClass>), kCalcSamplesRGB, 0},
    {fn(&CanCreateCalibration<CCalG, calGClass>), kCanCreate, 0},
    {fn(&SetSamples<CCalG, calGClass>), kSetSamples, 0},
    {fn(&SetSamplesRGB<CCalG, calGClass>), kSetSamplesRGB, 0},
};
// A table lists just the methods its class offers to scripts. This one has no CalcSamples entry,
// for example, although the template could produce one.
const ZPMethodDefinition kCalGBMethods[] = {
    {fn(&CanCreateCalibration<CCalGB, calGBClass>), kCanCreate, 0},
    {fn(&SetCorrectedRGB<CCalGB, calGBClass>), kSetCorrectedRGB, 0},
    {fn(&SetSamplesRGBG), "SetSamplesRGBG( num As Int32, red As Ptr, grn As Ptr, blu As Ptr, gra As Ptr ) As Integer",
     0},
    {fn(&SetSamplesG), "SetSamplesG( num As Int32, gra As Ptr ) As Integer", 0},
};
const ZPMethodDefinition kCalRGBMethods[] = {
    {fn(&CalcSamples<CCalRGB, calRGBClass>), kCalcSamples, 0},
    {fn(&CanCreateCalibration<CCalRGB, calRGBClass>), kCanCreate, 0},
    {fn(&SetSamplesRGB<CCalRGB, calRGBClass>), kSetSamplesRGB, 0},
    {fn(&SetCorrectedRGB<CCalRGB, calRGBClass>), kSetCorrectedRGB, 0},
};
static_assert(std::size(kCalGMethods) == 5 && std::size(kCalGBMethods) == 4 && std::size(kCalRGBMethods) == 4);

// CTintaraTarget.
template <int16_t (TintaraTarget::*Operation)(Gamma*)>
int32_t gammaFile(Self self, ZPObject* gamma)
{
    return onNative(targetOf(self), [&](TintaraTarget& t) { return widen((t.*Operation)(gammaOf(gamma))); });
}

// A path in the given style (0 POSIX, 1 HFS with colons, 2 Windows with backslashes) as a local path.
QString localPath(const QString& spec, int32_t pathStyle)
{
    switch (pathStyle) {
    case 1: {
        // The colon form writes a colon inside a name as a slash (TintaraTarget::GetTargetPath).
        QStringList parts = spec.split(':');
        // The split has to come before this replacement, or the colons it brings back would be
        // taken for separators. "Disk:Jobs:a/b" gives the parts Disk, Jobs and a/b, and ends as
        // "/Disk/Jobs/a:b", with the volume name as the first folder.
        for (QString& part : parts)
            part.replace('/', ':');
        return "/" + parts.join('/');
    }
    // fromNativeSeparators converts backslashes just on Windows, so they are replaced by hand
    // first to get the same result on every platform: "C:\Jobs\a" becomes "C:/Jobs/a". The copy is
    // needed because replace works in place and spec is const.
    case 2: return QDir::fromNativeSeparators(QString(spec).replace('\\', '/'));
    default: return spec;
    }
}

void SetPath(Self self, ZPString* spec, int32_t pathStyle)
{
    const std::string text = spec ? hostApi().stringText(spec) : std::string();
    // A null or empty string leaves the target's present path in place.
    if (text.empty())
        return;
    onNative(targetOf(self), [&](TintaraTarget& t) {
        // fromStdString reads the bytes as UTF-8. The result goes in as a file URL, whichever path
        // style it came from.
        t.SetCFURL(QUrl::fromLocalFile(localPath(QString::fromStdString(text), pathStyle)));
    });
}

template <int16_t (TintaraTarget::*Operation)()>
int32_t targetCode(Self self)
{
    return onNative(targetOf(self), [](TintaraTarget& t) { return widen((t.*Operation)()); });
}
int32_t PD_GetVersion(Self self)
{
    return onNative(targetOf(self), [](TintaraTarget& t) { return int32_t(t.PD_GetVersion()); });
}
// Hands the name back through str. A record that is absent or too short gives an empty name, but
// str is still replaced; without a native target the body does not run and str keeps its old
// value.
void PD_GetTargetName(Self self, ZPString** str)
{
    onNative(targetOf(self), [&](TintaraTarget& t) {
        const QByteArray* record = t.PD_GetPrivateData();
        std::string name;
        // The whole 256-byte field must lie inside the record, so one that ends a byte early
        // counts as having no name. The sum is done in 64 bits so that it cannot wrap.
        if (record && uint64_t(tcpt::kTargetName) + 256 <= uint64_t(record->size())) {
            const char* p = record->constData() + tcpt::kTargetName;
            // The name ends at its first zero byte. A name that fills the field has none, and
            // strnlen then stops at 256.
            name.assign(p, strnlen(p, 256));
        }
        hostApi().replaceString(str, name);
    });
}
// The ByRef parameters arrive as pointers to the caller's structures, so xyzColor must keep the
// layout of the script's XYZColor. Without a native target the four are left untouched.
int32_t PD_GetRGBW(Self self, xyzColor* r, xyzColor* g, xyzColor* b, xyzColor* w)
{
    return onNative(targetOf(self), [&](TintaraTarget& t) { return widen(t.PD_GetRGBW(r, g, b, w)); });
}

// SetFSSpec and SetPath are two script names for one function and take the same path styles.
const ZPMethodDefinition kTargetMethods[] = {
    {fn(&gammaFile<&TintaraTarget::SaveCurveFile>), "SaveCurveFile( gamma As Lutorix ) As Integer", 0},
    {fn(&gammaFile<&TintaraTarget::SaveTargetFile>), "SaveTargetFile( gamma As Lutorix ) As Integer", 0},
    {fn(&SetPath), "SetFSSpec( spec As String, pathStyle As Integer )", 0},
    {fn(&SetPath), "SetPath( spec As String, pathStyle As Integer )", 0},
    {fn(&targetCode<&TintaraTarget::OpenTarget>), "OpenTarget() As Integer", 0},
    {fn(&targetCode<&TintaraTarget::ReadTarget>), "ReadTarget() As Integer", 0},
    {fn(&targetCode<&TintaraTarget::CloseTarget>), "CloseTarget() As Integer", 0},
    {fn(&PD_GetVersion), "PD_GetVersion() As Integer", 0},
    {fn(&PD_GetTargetName), "PD_GetTargetName( ByRef str As String )", 0},
    {fn(&PD_GetRGBW),
     "PD_GetRGBW( ByRef r As XYZColor, ByRef g As XYZColor, ByRef b As XYZColor, ByRef w As XYZColor ) As Integer", 0},
};
static_assert(std::size(kTargetMethods) == 10);

}  // namespace

// The tables have static storage, so the pointers handed out here stay valid after the call. Each
// count is taken from its array and follows any change to it.
MethodTable trackerMethods() { return {kTrackerMethods, uint32_t(std::size(kTrackerMethods))}; }
MethodTable calGMethods() { return {kCalGMethods, uint32_t(std::size(kCalGMethods))}; }
MethodTable calGBMethods() { return {kCalGBMethods, uint32_t(std::size(kCalGBMethods))}; }
MethodTable calRGBMethods() { return {kCalRGBMethods, uint32_t(std::size(kCalRGBMethods))}; }
MethodTable targetMethods() { return {kTargetMethods, uint32_t(std::size(kTargetMethods))}; }

}  // namespace zentyr::lutorix::frame
