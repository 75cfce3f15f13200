// The methods of the plug-in class Lutorix: one display's gamma object.
#include "lutorix/CMSSupport.h"
#include "lutorix/DisplayDescriptor.h"
#include "lutorix/Gamma.h"
#include "lutorix/HostCallbacks.h"
#include "lutorix/MemberTables.h"
#include "lutorix/PluginFrame.h"
#include "lutorix/TintaraTarget.h"
#include "platform/plugin/TextBuffer.h"

#include <cstring>
#include <iterator>
#include <string>

namespace zentyr::lutorix::frame {
namespace {

using Self = ZPObject*;

// Runs body on the native gamma object; an object without one answers a zero value.
template <typename Body>
auto onGamma(Self self, Body body) -> decltype(body(std::declval<Gamma&>()))
{
    using R = decltype(body(std::declval<Gamma&>()));
    // Without a native object the body never runs, so ByRef arguments keep the values the caller
    // passed in. The zero result is 0, 0.0 or false by type, and for methods that return an error
    // code it looks the same as a code of 0.
    Gamma* gamma = gammaOf(self);
    if (!gamma) {
        if constexpr (std::is_void_v<R>)
            return;
        else
            return R{};
    }
    // The body runs before this returns, which is why the lambdas below can capture their
    // arguments by reference.
    return body(*gamma);
}

// Text reaches the host through replaceString on the caller's slot; the QString form converts to
// UTF-8 first.
void putString(ZPString** slot, const std::string& text) { hostApi().replaceString(slot, text); }
void putString(ZPString** slot, const QString& text) { putString(slot, text.toUtf8().toStdString()); }
// A null host string reads as empty text, so the name setters below always pass on a valid C
// string.
std::string textOf(ZPString* string) { return string ? hostApi().stringText(string) : std::string(); }

// Measured colours.
template <xyzColor GammaState::*Field>
void getColor(Self self, xyzColor* out)
{
    // The colour is copied whole, including one not measured, which the caller recognises by a Y
    // of -1.
    onGamma(self, [&](Gamma& g) { *out = g.*Field; });
}
template <xyzColor GammaState::*Field>
void setColor(Self self, xyzColor value)
{
    // Writes the field and nothing else. Colours whose change has to go through a method of Gamma
    // have their own functions further down, and must not be registered with this one.
    onGamma(self, [&](Gamma& g) { g.*Field = value; });
}
template <xyzColor GammaState::*Field>
double luminanceOf(Self self)
{
    // Answers -1 for a colour that was not measured, but 0 when there is no native object.
    return onGamma(self, [&](Gamma& g) { return (g.*Field).Y; });
}

// Display.
void GetMonitorName(Self self, ZPString** name)
{
    // The name is looked up from the UUID on each call; it is not the stored mProfileMonitorName.
    onGamma(self, [&](Gamma& g) { putString(name, KnownDisplayForUUID(g.mDisplayDescriptor.GetDeviceUUIDString())); });
}
void GetMonitorBounds(Self self, int32_t* top, int32_t* left, int32_t* width, int32_t* height, int32_t* depth)
{
    // The descriptor gives edges while the host gets an origin and a size: left 1920 and right
    // 3840 come out as left 1920, width 1920. The five outputs share one type, so the compiler
    // would not notice a changed order.
    onGamma(self, [&](Gamma& g) {
        const DeviceBounds b = g.mDisplayDescriptor.GetDeviceBounds();
        *top = b.top;
        *left = b.left;
        *width = b.right - b.left;
        *height = b.bottom - b.top;
        *depth = g.mDisplayDescriptor.GetDisplayDepth();
    });
}
void GetDeviceUUIDString(Self self, ZPString** uuid)
{
    onGamma(self, [&](Gamma& g) { putString(uuid, g.mDisplayDescriptor.GetDeviceUUIDString()); });
}
uint32_t GetMonitorHandle(Self self)
{
    return onGamma(self, [](Gamma& g) { return g.mDisplayDescriptor.GetCGDirectDisplayID(); });
}
uint32_t GetMonitorDisplayIndex(Self self)
{
    // The result is unsigned, so an index of -1 would reach the host as 4294967295.
    return onGamma(self, [](Gamma& g) { return uint32_t(g.mDisplayDescriptor.GetDisplayIndex()); });
}

// Profiles.
void GetProfileName(Self self, ZPString** name, ZPString** extension)
{
    onGamma(self, [&](Gamma& g) {
        // Zeroed first, so that a part the lookup does not write comes out as empty text.
        char nameText[kProfilePartBufferSize] = {};
        char extensionText[kProfilePartBufferSize] = {};
        // The null stands for the full path, which is not wanted here; GetProfilePath makes the
        // opposite choice and passes null for both parts.
        GetMonitorProfileName(g.mDisplayDescriptor.GetDeviceUUIDString(), nullptr, nameText, extensionText);
        putString(name, std::string(plugin::bufferText(nameText)));
        putString(extension, std::string(plugin::bufferText(extensionText)));
    });
}
int32_t GetProfilePath(Self self, ZPString** path)
{
    return onGamma(self, [&](Gamma& g) {
        char pathText[kProfilePathBufferSize] = {};
        const int32_t result =
            GetMonitorProfileName(g.mDisplayDescriptor.GetDeviceUUIDString(), pathText, nullptr, nullptr);
        // The caller's string is replaced whatever the lookup returned, so the result code, not
        // the text, tells whether a profile was found.
        putString(path, std::string(plugin::bufferText(pathText)));
        return result;
    });
}
void GetProfileSensorSN(Self self, ZPString** sn)
{
    // A field of the gamma object rather than a query to a device. It starts as "0", so that text
    // can also mean that nothing has been stored yet.
    onGamma(self, [&](Gamma& g) { putString(sn, std::string(plugin::bufferText(g.mProfileSensorSN))); });
}
void GetProfileMonitorName(Self self, ZPString** name)
{
    // Stored text like the serial number above; it starts as "?".
    onGamma(self, [&](Gamma& g) { putString(name, std::string(plugin::bufferText(g.mProfileMonitorName))); });
}

// State and switches.
int32_t SetLinear(Self self)
{
    // This changes the display's table at once. The native code is 16 bits wide and is widened to
    // the host's 32-bit integer.
    return onGamma(self, [](Gamma& g) { return widen(g.SetLinear()); });
}
void TargetHasChanged(Self self)
{
    // Empties the corrected curves, since they were measured against the old target;
    // HasBeenValidated answers 0 from then on.
    onGamma(self, [](Gamma& g) { g.TargetHasChanged(); });
}
int32_t HasBeenValidated(Self self)
{
    // The host declaration says Integer, so the bool is passed as 0 or 1.
    return onGamma(self, [](Gamma& g) { return int32_t(g.HasBeenValidated()); });
}
int32_t HasBeenCalibrated(Self self)
{
    return onGamma(self, [](Gamma& g) { return int32_t(g.HasBeenCalibrated()); });
}
int32_t HasBeenCalibratedToTargetTemp(Self self)
{
    // Depends only on whether a corrected white is stored; it does not compare that white with the
    // target.
    return onGamma(self, [](Gamma& g) { return int32_t(g.HasBeenCalibratedToTargetTemp()); });
}
void GammaOn(Self self)
{
    // Sets a flag in the object; the display's table is not touched by this call.
    onGamma(self, [](Gamma& g) { g.GammaOn(); });
}
void GammaOff(Self self)
{
    onGamma(self, [](Gamma& g) { g.GammaOff(); });
}
int32_t GetMonitorType(Self self)
{
    return onGamma(self, [](Gamma& g) { return int32_t(g.mMonitorType); });
}
void SetMonitorType(Self self, int32_t a)
{
    // The field holds 16 bits, so only values from -32768 to 32767 come back unchanged from
    // GetMonitorType.
    onGamma(self, [&](Gamma& g) { g.mMonitorType = int16_t(a); });
}
int32_t GetRecalibrationPeriod(Self self)
{
    return onGamma(self, [](Gamma& g) { return g.mRecalibrationPeriod; });
}
void SetRecalibrationPeriod(Self self, int32_t days)
{
    // Stored as given, with no range check; a new object starts at 14.
    onGamma(self, [&](Gamma& g) { g.mRecalibrationPeriod = days; });
}
uint32_t GetCalibrationDateTime(Self self)
{
    // Mac time counts from 1904, so present-day values exceed 2147483647 and need the unsigned
    // type here and in the host declaration.
    return onGamma(self, [](Gamma& g) { return g.GetCalibrationDateTime(); });
}
void SetCalibrationDateTime(Self self)
{
    // Takes no argument: the time stored is the moment of the call.
    onGamma(self, [](Gamma& g) { g.SetCalibrationDateTime(); });
}

// Colours with behaviour of their own.
void SetCorrectedBlack(Self self, xyzColor color)
{
    // Goes through Gamma's method and not through setColor, so whatever that method does besides
    // storing the colour also happens for host calls.
    onGamma(self, [&](Gamma& g) { g.SetCorrectedBlack(color); });
}
void SetCorrectedWhite(Self self, xyzColor color)
{
    onGamma(self, [&](Gamma& g) { g.SetCorrectedWhite(color); });
}
void SetPhosphors(Self self, xyzColor red, xyzColor grn, xyzColor blu)
{
    onGamma(self, [&](Gamma& g) { g.SetPhosphors(red, grn, blu); });
}
void SetCorrectedPhosphors(Self self, xyzColor red, xyzColor grn, xyzColor blu)
{
    onGamma(self, [&](Gamma& g) { g.SetCorrectedPhosphors(red, grn, blu); });
}
void GetUnc180(Self self, xyzColor* whi, xyzColor* red, xyzColor* grn, xyzColor* blu)
{
    // White comes first, then red, green and blue, the same order as in SetUnc180, so values read
    // here can be handed straight back.
    onGamma(self, [&](Gamma& g) {
        *whi = g.mUnc180White;
        *red = g.mUnc180Red;
        *grn = g.mUnc180Green;
        *blu = g.mUnc180Blue;
    });
}
void SetUnc180(Self self, xyzColor whi, xyzColor red, xyzColor grn, xyzColor blu)
{
    onGamma(self, [&](Gamma& g) {
        g.mUnc180White = whi;
        g.mUnc180Red = red;
        g.mUnc180Green = grn;
        g.mUnc180Blue = blu;
    });
}
// The object is unused because the matrices belong to the process: the call works on an object
// without a native gamma and affects every display's conversions. The colours are ByRef for the
// host but are only read.
int32_t InitRGBXYZ(Self, xyzColor* red, xyzColor* grn, xyzColor* blu, xyzColor* whi)
{
    return widen(Gamma::InitRGB2XYZ(red, grn, blu, whi));
}
void GetWhitePointScale(Self self, int32_t* red, int32_t* grn, int32_t* blu)
{
    // Each factor is -1 until it has been set.
    onGamma(self, [&](Gamma& g) {
        *red = g.mWhitePointScaleRed;
        *grn = g.mWhitePointScaleGrn;
        *blu = g.mWhitePointScaleBlu;
    });
}
void SetWhitePointScale(Self self, int32_t red, int32_t grn, int32_t blu)
{
    onGamma(self, [&](Gamma& g) {
        // The three factors are stored unchecked and have no effect on the display until something
        // else uses them.
        g.mWhitePointScaleRed = red;
        g.mWhitePointScaleGrn = grn;
        g.mWhitePointScaleBlu = blu;
    });
}

// Luminances.
double GetTargetBlackLuminance(Self self)
{
    // Asks Gamma for the luminance in force; the value from the target file alone has its own
    // getter below.
    return onGamma(self, [](Gamma& g) { return g.GetTargetBlackLuminance(); });
}
double GetTargetWhiteLuminance(Self self)
{
    return onGamma(self, [](Gamma& g) { return g.GetTargetWhiteLuminance(); });
}
double GetTargetFileBlackLuminance(Self self)
{
    // The raw file value, which is -1 as long as none has been set.
    return onGamma(self, [](Gamma& g) { return g.GetTargetFileBlackLuminance(); });
}
double GetTargetFileWhiteLuminance(Self self)
{
    return onGamma(self, [](Gamma& g) { return g.GetTargetFileWhiteLuminance(); });
}
void SetTargetFileBlackLuminance(Self self, double val)
{
    onGamma(self, [&](Gamma& g) { g.SetTargetFileBlackLuminance(val); });
}
void SetTargetFileWhiteLuminance(Self self, double val)
{
    onGamma(self, [&](Gamma& g) { g.SetTargetFileWhiteLuminance(val); });
}
void SetUserBlackLuminance(Self self, double val)
{
    // kMethods has no getter for the user luminances, so the host can set them but not read them
    // back.
    onGamma(self, [&](Gamma& g) { g.SetUserBlackLuminance(val); });
}
void SetUserWhiteLuminance(Self self, double val)
{
    onGamma(self, [&](Gamma& g) { g.SetUserWhiteLuminance(val); });
}

// Target.
double GetTargetGamma(Self self)
{
    // Reads the stored number only. It can be 0 or -1, which name no power curve, so a caller
    // should not use it as an exponent unchecked.
    return onGamma(self, [](Gamma& g) { return g.mTargetGamma; });
}
void SetTargetGamma(Self self, double gamma)
{
    // Not a plain field write like the getter's read: a value above 0 also reshapes the target
    // curves, so a caller who wants a way back has to save them first.
    onGamma(self, [&](Gamma& g) { g.SetTargetGamma(gamma); });
}
void SetTargetGammaExt(Self self, double gamma)
{
    onGamma(self, [&](Gamma& g) { g.SetTargetGammaExt(gamma); });
}
int32_t GetTargetKelvin(Self self)
{
    // The stored kelvin value is 16 bits wide and is widened here.
    return onGamma(self, [](Gamma& g) { return int32_t(g.GetTargetKelvin()); });
}
int32_t GetTargetGray(Self self, xyzColor* color)
{
    return onGamma(self, [&](Gamma& g) { return g.GetTargetGray(color); });
}
void GetTargetWhitePoint(Self self, xyzColor* color)
{
    onGamma(self, [&](Gamma& g) { *color = g.GetTargetWhitePoint(); });
}
void SetTargetWhitePointKelvin(Self self, int32_t color)
{
    // The cast selects the kelvin overload and limits the range to 32767: 40000 would arrive as
    // -25536. This and the XYZ setter below share one host name and differ there by parameter
    // type; separate C++ names let the table take each address without a cast.
    onGamma(self, [&](Gamma& g) { g.SetTargetWhitePoint(int16_t(color)); });
}
void SetTargetWhitePointXYZ(Self self, xyzColor color)
{
    onGamma(self, [&](Gamma& g) { g.SetTargetWhitePoint(color); });
}

template <void (Gamma::*Getter)(char*) const>
void getText(Self self, ZPString** out)
{
    onGamma(self, [&](Gamma& g) {
        // The getters take no size, so the buffer must be larger than anything they write; the
        // stored path fields are 1024 bytes long.
        char text[2048] = {};
        (g.*Getter)(text);
        putString(out, std::string(plugin::bufferText(text)));
    });
}
void SetCurveName(Self self, ZPString* name)
{
    // The temporary string lives until the call returns, so the pointer is good for the length of
    // the call only.
    onGamma(self, [&](Gamma& g) { g.SetCurveName(textOf(name).c_str()); });
}
void SetTargetName(Self self, ZPString* name)
{
    onGamma(self, [&](Gamma& g) { g.SetTargetName(textOf(name).c_str()); });
}

// Correction, samples and curves.
int32_t ApplyCorrection(Self self, int32_t reportErrors, int32_t includeLuminance)
{
    // The 64-bit result is cut to 32 bits for the host. The default for includeLuminance that host
    // code sees is the one in the declaration text, because a function pointer carries no default
    // arguments.
    return onGamma(self, [&](Gamma& g) { return int32_t(g.ApplyCorrection(reportErrors, includeLuminance)); });
}
int32_t ApplyCorrectionWP(Self self, int32_t reportErrors, int32_t includeLuminance)
{
    return onGamma(self, [&](Gamma& g) { return int32_t(g.ApplyCorrectionWP(reportErrors, includeLuminance)); });
}
int32_t SetSamples(Self self, int32_t num, const void* samples)
{
    // The host passes an untyped block, which must hold num consecutive xyzColor values.
    // SetSamples is virtual, and the base version ignores the samples and answers 0, so the effect
    // depends on the calibration kind.
    return onGamma(self, [&](Gamma& g) { return widen(g.SetSamples(num, static_cast<const xyzColor*>(samples))); });
}
int32_t SetSampleLevels(Self self, int32_t num, const void* levels)
{
    // The block holds num doubles. Call this after the samples are stored, because the levels
    // describe the ramps stored last.
    return onGamma(self, [&](Gamma& g) { return widen(g.SetSampleLevels(num, static_cast<const double*>(levels))); });
}
int32_t SetCorrected(Self self, int32_t num, const void* gra)
{
    return onGamma(self, [&](Gamma& g) { return widen(g.SetCorrected(num, static_cast<const xyzColor*>(gra))); });
}

// One function for each ramp getter. A call through a member pointer still dispatches virtually,
// so an override in a calibration kind is reached. The caller must provide a block large enough
// for a stored ramp, up to kMaxRampSamples (64) xyzColor entries.
template <void (Gamma::*Getter)(int32_t*, int32_t*, xyzColor*)>
void getRamp(Self self, int32_t* count, int32_t* time, void* ramp)
{
    onGamma(self, [&](Gamma& g) { (g.*Getter)(count, time, static_cast<xyzColor*>(ramp)); });
}

// Fits the curve getters that are const and share one signature. The block must have room for
// numPoints doubles: 256 points of 8 bytes need 2048 bytes.
template <bool (Gamma::*Getter)(int64_t, int64_t, double*) const>
bool getCurve(Self self, int32_t chan, int32_t numPoints, void* points)
{
    return onGamma(self, [&](Gamma& g) { return (g.*Getter)(chan, numPoints, static_cast<double*>(points)); });
}
// Gamma's GetCorrection is not const, so it does not match the template parameter of getCurve and
// needs a function of its own.
bool GetCorrectionCurve(Self self, int32_t chan, int32_t numPoints, void* points)
{
    return onGamma(self, [&](Gamma& g) {
        return g.GetCorrection(int64_t(chan), int64_t(numPoints), static_cast<double*>(points));
    });
}
// Gives no result, so a caller who must know whether the points were taken has to read the curve
// back.
void SetTargetCurve(Self self, int32_t chan, int32_t numPoints, const void* points)
{
    onGamma(self, [&](Gamma& g) { g.SetTarget(chan, numPoints, static_cast<const double*>(points)); });
}
// The size counts doubles, not bytes. A call with size 0 writes nothing and answers the room
// needed: for a curve of 11 points that is kTargetSplineHead + 22. An answer of 0 means there is
// no curve.
int32_t GetTargetSpline(Self self, int32_t chan, int32_t size, void* data)
{
    return onGamma(self, [&](Gamma& g) { return int32_t(g.GetTargetSpline(chan, size, static_cast<double*>(data))); });
}
bool SetTargetSpline(Self self, int32_t chan, int32_t size, const void* data)
{
    // Takes the form GetTargetSpline wrote, with the size again in doubles; false means that the
    // target is as it was.
    return onGamma(self, [&](Gamma& g) { return g.SetTargetSpline(chan, size, static_cast<const double*>(data)); });
}
int32_t GammaCalibrated(Self self, double* gamma, double* fit)
{
    // The returned integer is a code; the results themselves come back through gamma and fit.
    return onGamma(self, [&](Gamma& g) { return widen(g.GammaCalibrated(gamma, fit)); });
}
int32_t GammaUncalibrated(Self self, double* gamma, double* fit)
{
    return onGamma(self, [&](Gamma& g) { return widen(g.GammaUncalibrated(gamma, fit)); });
}
int32_t CalcUncalibratedFromGray(Self self)
{
    return onGamma(self, [](Gamma& g) { return widen(g.CalcUncalibratedFromGray()); });
}
uint32_t GetRawTimeStamp(Self self, int32_t i)
{
    // The index picks the ramp: 0 red, 1 green, 2 blue, 3 gray. An answer of 0 covers an unset
    // time, an unknown channel and a missing native object alike.
    return onGamma(self, [&](Gamma& g) { return g.GetRawTimeStamp(i); });
}
void GetRawValCounts(Self self, int32_t* red, int32_t* grn, int32_t* blu, int32_t* gra)
{
    onGamma(self, [&](Gamma& g) { g.GetRawValCounts(red, grn, blu, gra); });
}

// Files: the target object's native TintaraTarget.
template <int16_t (Gamma::*Operation)(TintaraTarget&)>
int32_t fileOperation(Self self, ZPObject* target)
{
    // Both objects must have a native side. If either is missing the answer is 0 and no operation
    // runs, so 0 alone does not prove that a file was read or written.
    TintaraTarget* native = targetOf(target);
    if (!native)
        return 0;
    return onGamma(self, [&](Gamma& g) { return widen((g.*Operation)(*native)); });
}

// The name is turned into text and joined to the parameter list, so GetUncWhiLum gives
// "GetUncWhiLum( ByRef a As XYZColor )". The field must be declared in GammaState: a member
// pointer to a field of Gamma itself would not match the template parameter.
#define GET_COLOR(name, field)                                                                                         \
    {                                                                                                                  \
        fn(&getColor<&Gamma::field>), #name "( ByRef a As XYZColor )", 0                                               \
    }
// The colour is passed by value, to match the C++ function. The ambient light entries are written
// out by hand because their names and their parameter, val, do not follow this pattern.
#define SET_COLOR(name, field)                                                                                         \
    {                                                                                                                  \
        fn(&setColor<&Gamma::field>), #name "( color As XYZColor )", 0                                                 \
    }

// Each text must agree with its function in parameter order and types, since the compiler does not
// compare them: Integer and Int32 go with int32_t, Double with double, Boolean with bool, Ptr with
// a void pointer, and ByRef with a pointer to the value. The leading self parameter is left out of
// the text. Adding or removing an entry means changing the count checked after the table.
const ZPMethodDefinition kMethods[] = {
    // Display.
    {fn(&GetMonitorName), "GetMonitorName( ByRef name As String )", 0},
    {fn(&GetMonitorBounds),
     "GetMonitorBounds( ByRef top As Integer, ByRef left As Integer, ByRef width As Integer, ByRef height As Integer, "
     "ByRef depth As Integer )",
     0},
    {fn(&GetDeviceUUIDString), "GetDeviceUUIDString( ByRef uuid As String )", 0},
    {fn(&GetMonitorHandle), "GetMonitorHandle() As UInt32", 0},
    {fn(&GetMonitorDisplayIndex), "GetMonitorDisplayIndex() As UInt32", 0},
    // Profiles.
    {fn(&GetProfileName), "GetProfileName( ByRef name As String, ByRef extension As String )", 0},
    {fn(&GetProfilePath), "GetProfilePath( ByRef path As String ) As Integer", 0},
    {fn(&GetProfileSensorSN), "GetProfileSensorSN( ByRef sn As String )", 0},
    {fn(&GetProfileMonitorName), "GetProfileMonitorName( ByRef name As String )", 0},
    // State and switches.
    {fn(&SetLinear), "SetLinear() As Integer", 0},
    {fn(&TargetHasChanged), "TargetHasChanged()", 0},
    {fn(&HasBeenValidated), "HasBeenValidated() As Integer", 0},
    {fn(&HasBeenCalibrated), "HasBeenCalibrated() As Integer", 0},
    {fn(&HasBeenCalibratedToTargetTemp), "HasBeenCalibratedToTargetTemp() As Integer", 0},
    {fn(&GammaOn), "GammaOn()", 0},
    {fn(&GammaOff), "GammaOff()", 0},
    {fn(&GetMonitorType), "GetMonitorType() As Integer", 0},
    {fn(&SetMonitorType), "SetMonitorType( a As Integer )", 0},
    {fn(&GetRecalibrationPeriod), "GetRecalibrationPeriod() As Integer", 0},
    {fn(&SetRecalibrationPeriod), "SetRecalibrationPeriod( days As Integer )", 0},
    {fn(&GetCalibrationDateTime), "GetCalibrationDateTime() As UInt32", 0},
    {fn(&SetCalibrationDateTime), "SetCalibrationDateTime()", 0},
    // Measured colours.
    GET_COLOR(GetCorrectedBlack, mCorrectedBlack),
    GET_COLOR(GetCorrectedWhite, mCorrectedWhite),
    GET_COLOR(GetCorrectedGray, mCorrectedGray),
    GET_COLOR(GetUncorrectedBlack, mUncorrectedBlack),
    GET_COLOR(GetUncorrectedWhite, mUncorrectedWhite),
    GET_COLOR(GetUncWhiteTrue, mUncWhiteTrue),
    GET_COLOR(GetUncorrectedGray, mUncorrectedGray),
    GET_COLOR(GetUncWhiLum, mUncWhiLum),
    GET_COLOR(GetCorrectedRed, mCorrectedRed),
    GET_COLOR(GetCorrectedGreen, mCorrectedGreen),
    GET_COLOR(GetCorrectedBlue, mCorrectedBlue),
    GET_COLOR(GetUncorrectedRed, mUncorrectedRed),
    GET_COLOR(GetUncorrectedGreen, mUncorrectedGreen),
    GET_COLOR(GetUncorrectedBlue, mUncorrectedBlue),
    {fn(&getColor<&Gamma::mAmbientXYZ>), "GetAmbientLight( ByRef val As XYZColor )", 0},
    {fn(&SetCorrectedBlack), "SetCorrectedBlack( color As XYZColor )", 0},
    {fn(&SetCorrectedWhite), "SetCorrectedWhite( color As XYZColor )", 0},
    SET_COLOR(SetCorrectedGray, mCorrectedGray),
    SET_COLOR(SetUncorrectedBlack, mUncorrectedBlack),
    SET_COLOR(SetUncorrectedWhite, mUncorrectedWhite),
    SET_COLOR(SetUncWhiteTrue, mUncWhiteTrue),
    SET_COLOR(SetUncorrectedGray, mUncorrectedGray),
    SET_COLOR(SetUncWhiLum, mUncWhiLum),
    {fn(&setColor<&Gamma::mAmbientXYZ>), "SetAmbientLight( val As XYZColor )", 0},
    // Further colour members.
    {fn(&SetPhosphors), "SetPhosphors( red As XYZColor, grn As XYZColor, blu As XYZColor )", 0},
    {fn(&SetCorrectedPhosphors), "SetCorrectedPhosphors( red As XYZColor, grn As XYZColor, blu As XYZColor )", 0},
    {fn(&GetUnc180),
     "GetUnc180( ByRef whi As XYZColor, ByRef red As XYZColor, ByRef grn As XYZColor, ByRef blu As XYZColor )", 0},
    {fn(&SetUnc180), "SetUnc180( whi As XYZColor, red As XYZColor, grn As XYZColor, blu As XYZColor )", 0},
    {fn(&InitRGBXYZ),
     "InitRGBXYZ( ByRef red As XYZColor, ByRef grn As XYZColor, ByRef blu As XYZColor, ByRef whi As XYZColor ) As Integer",
     0},
    {fn(&GetWhitePointScale), "GetWhitePointScale( ByRef red As Integer, ByRef grn As Integer, ByRef blu As Integer )",
     0},
    {fn(&SetWhitePointScale), "SetWhitePointScale( red As Integer, grn As Integer, blu As Integer )", 0},
    // Luminances.
    {fn(&luminanceOf<&Gamma::mCorrectedBlack>), "GetCorrectedBlackLuminance() As Double", 0},
    {fn(&luminanceOf<&Gamma::mCorrectedWhite>), "GetCorrectedWhiteLuminance() As Double", 0},
    {fn(&luminanceOf<&Gamma::mUncorrectedBlack>), "GetUncorrectedBlackLuminance() As Double", 0},
    {fn(&luminanceOf<&Gamma::mUncorrectedWhite>), "GetUncorrectedWhiteLuminance() As Double", 0},
    {fn(&luminanceOf<&Gamma::mUncWhiteTrue>), "GetUncWhiteLumTrue() As Double", 0},
    {fn(&GetTargetBlackLuminance), "GetTargetBlackLuminance() As Double", 0},
    {fn(&GetTargetWhiteLuminance), "GetTargetWhiteLuminance() As Double", 0},
    {fn(&GetTargetFileBlackLuminance), "GetTargetFileBlackLuminance() As Double", 0},
    {fn(&GetTargetFileWhiteLuminance), "GetTargetFileWhiteLuminance() As Double", 0},
    {fn(&SetTargetFileBlackLuminance), "SetTargetFileBlackLuminance( val As Double )", 0},
    {fn(&SetTargetFileWhiteLuminance), "SetTargetFileWhiteLuminance( val As Double )", 0},
    {fn(&SetUserBlackLuminance), "SetUserBlackLuminance( val As Double )", 0},
    {fn(&SetUserWhiteLuminance), "SetUserWhiteLuminance( val As Double )", 0},
    // Target.
    {fn(&GetTargetGamma), "GetTargetGamma() As Double", 0},
    {fn(&SetTargetGamma), "SetTargetGamma( gamma As Double )", 0},
    {fn(&SetTargetGammaExt), "SetTargetGammaExt( gamma As Double )", 0},
    {fn(&GetTargetKelvin), "GetTargetKelvin() As Integer", 0},
    {fn(&GetTargetGray), "GetTargetGray( ByRef color As XYZColor ) As Integer", 0},
    {fn(&GetTargetWhitePoint), "GetTargetWhitePoint( ByRef color As XYZColor )", 0},
    {fn(&SetTargetWhitePointKelvin), "SetTargetWhitePoint( color As Integer )", 0},
    {fn(&SetTargetWhitePointXYZ), "SetTargetWhitePoint( color As XYZColor )", 0},
    {fn(&getText<&Gamma::GetCurveName>), "GetCurveName( ByRef name As String )", 0},
    {fn(&getText<&Gamma::GetTargetName>), "GetTargetName( ByRef name As String )", 0},
    {fn(&SetCurveName), "SetCurveName( name As String )", 0},
    {fn(&SetTargetName), "SetTargetName( name As String )", 0},
    {fn(&getText<&Gamma::GetCurvePath>), "GetCurvePath( ByRef path As String )", 0},
    {fn(&getText<&Gamma::GetTargetPath>), "GetTargetPath( ByRef path As String )", 0},
    // Correction, samples and curves.
    {fn(&ApplyCorrection), "ApplyCorrection( reportErrors As Integer, includeLuminance As Integer = 0 ) As Integer", 0},
    {fn(&ApplyCorrectionWP), "ApplyCorrectionWP( reportErrors As Integer, includeLuminance As Integer ) As Integer", 0},
    {fn(&SetSamples), "SetSamples( num As Integer, samples As Ptr ) As Integer", 0},
    {fn(&SetSampleLevels), "SetSampleLevels( num As Int32, levels As Ptr ) As Integer", 0},
    {fn(&SetCorrected), "SetCorrected( num As Int32, gra As Ptr ) As Integer", 0},
    {fn(&getRamp<&Gamma::GetCorrectedRampWhi>),
     "GetCorrectedRampWhi( ByRef count As Int32, ByRef time As Int32, ramp As Ptr )", 0},
    {fn(&getRamp<&Gamma::GetUncorrectedRampWhi>),
     "GetUncorrectedRampWhi( ByRef count As Int32, ByRef time As Int32, ramp As Ptr )", 0},
    {fn(&getRamp<&Gamma::GetUncorrectedRampRed>),
     "GetUncorrectedRampRed( ByRef count As Int32, ByRef time As Int32, ramp As Ptr )", 0},
    {fn(&getRamp<&Gamma::GetUncorrectedRampGrn>),
     "GetUncorrectedRampGrn( ByRef count As Int32, ByRef time As Int32, ramp As Ptr )", 0},
    {fn(&getRamp<&Gamma::GetUncorrectedRampBlu>),
     "GetUncorrectedRampBlu( ByRef count As Int32, ByRef time As Int32, ramp As Ptr )", 0},
    {fn(&getCurve<&Gamma::GetTarget>), "GetTarget( chan As Integer, numPoints As Integer, points As Ptr ) As Boolean",
     0},
    {fn(&getCurve<&Gamma::GetUncalibrated>),
     "GetUncalibrated( chan As Integer, numPoints As Integer, points As Ptr ) As Boolean", 0},
    {fn(&getCurve<&Gamma::GetCalibrated>),
     "GetCalibrated( chan As Integer, numPoints As Integer, points As Ptr ) As Boolean", 0},
    {fn(&GetCorrectionCurve), "GetCorrection( chan As Integer, numPoints As Integer, points As Ptr ) As Boolean", 0},
    {fn(&SetTargetCurve), "SetTarget( chan As Integer, numPoints As Integer, points As Ptr )", 0},
    {fn(&GetTargetSpline), "GetTargetSpline( chan As Integer, size As Integer, data As Ptr ) As Integer", 0},
    {fn(&SetTargetSpline), "SetTargetSpline( chan As Integer, size As Integer, data As Ptr ) As Boolean", 0},
    {fn(&GammaCalibrated), "GammaCalibrated( ByRef gamma As Double, ByRef fit As Double ) As Integer", 0},
    {fn(&GammaUncalibrated), "GammaUncalibrated( ByRef gamma As Double, ByRef fit As Double ) As Integer", 0},
    {fn(&CalcUncalibratedFromGray), "CalcUncalibratedFromGray() As Integer", 0},
    {fn(&GetRawTimeStamp), "GetRawTimeStamp( i As Integer ) As UInt32", 0},
    {fn(&GetRawValCounts),
     "GetRawValCounts( ByRef red As Integer, ByRef grn As Integer, ByRef blu As Integer, ByRef gra As Integer )", 0},
    // Files.
    {fn(&fileOperation<&Gamma::OpenCurveFile>), "OpenCurveFile( target As CTintaraTarget ) As Integer", 0},
    {fn(&fileOperation<&Gamma::OpenTargetFile>), "OpenTargetFile( target As CTintaraTarget ) As Integer", 0},
    {fn(&fileOperation<&Gamma::SaveCurveFile>), "SaveCurveFile( target As CTintaraTarget ) As Integer", 0},
    {fn(&fileOperation<&Gamma::SaveTargetFile>), "SaveTargetFile( target As CTintaraTarget ) As Integer", 0},
};
// The library's own members, the two that give the curve windows a target curve whole and
// the one that hands the gray ramp's painted levels over.
static_assert(std::size(kMethods) == 106);

#undef GET_COLOR
#undef SET_COLOR

}  // namespace

// Hands out a pointer to the table, not a copy; the array is static, so it stays valid for as long
// as the plug-in is loaded. The count is taken from the array itself.
MethodTable lutorixMethods() { return {kMethods, uint32_t(std::size(kMethods))}; }

}  // namespace zentyr::lutorix::frame
