/*
 * Describes the four sensor classes and one global method to the plug-in host as static tables,
 * then hands them over. Each method row pairs the address of a member template, instantiated for
 * one class, with the declaration text the host knows it by. Each class record ties such a list to
 * a constructor, a destructor and one SensorSlot of instance data. PluginEntry is the way in: it
 * registers Photrix before the three models that name it as their base, and the global method
 * last.
 */
#include "photrix/PluginTables.h"

#include "photrix/PluginSurface.h"

#include <iterator>

namespace zentyr::photrix {
namespace {

using SC = SensorClass;
using namespace members;

// Erases the function type so that members with different signatures fit one table. The cast also
// ends type checking: the declaration text in the same row has to match the C++ parameters after
// self in order and width, for instance int32_t for an Integer and int32_t* for a ByRef Integer.
template <typename F>
void* fn(F* function)
{
    return reinterpret_cast<void*>(function);
}

constexpr SC P = SC::Photrix;
// These rows fetch the native object from the Photrix slot. A model object holds its native
// pointer there too, so a Photrix method called on a model still reaches the model's virtual
// operation. The two ReadXYZ rows share one host name and differ by the leading duration; in C++
// the second has its own name, because fn could not deduce F from an overloaded one.
const ZPMethodDefinition kPhotrixMethods[] = {
    {fn(&DeviceIsPresent<P>), "DeviceIsPresent\t\t() As Boolean", 0},
    {fn(&NeedsDetectFrequency<P>), "NeedsDetectFrequency\t() As Boolean", 0},
    {fn(&NeedsBlackCalibration<P>), "NeedsBlackCalibration\t() As Boolean", 0},
    {fn(&Attached<P>), "Attached\t\t() As Boolean", 0},
    {fn(&SetAttached<P>), "SetAttached\t\t( a As Integer)", 0},
    {fn(&Release<P>), "Release\t\t\t() As Integer", 0},
    {fn(&Initialize<P>), "Initialize\t\t( a As Integer, b As Integer ) As Integer", 0},
    {fn(&ResetCalibration<P>), "ResetCalibration\t( a As Integer )", 0},
    {fn(&DoDetectFrequency<P>), "DoDetectFrequency\t() As Integer", 0},
    {fn(&DoBlackCalibration<P>), "DoBlackCalibration\t() As Integer", 0},
    {fn(&SetSampleTime<P>), "SetSampleTime\t\t( a As Integer ) As Integer", 0},
    {fn(&SetLED<P>), "SetLED\t\t\t( mode As Integer, rate As Integer ) As Integer", 0},
    {fn(&ReadXYZ<P>), "ReadXYZ\t\t\t( ByRef color as XYZColor, display As Integer, darkCounts As Integer ) As Integer",
     0},
    {fn(&ReadXYZForDuration<P>),
     "ReadXYZ\t\t\t( duration As Integer, ByRef color as XYZColor, display As Integer, darkCounts As Integer ) As Integer",
     0},
    {fn(&ReadLuminance<P>), "ReadLuminance\t\t( ByRef a as Double ) As Integer", 0},
    {fn(&GetSensorType<P>), "GetSensorType\t\t() As Integer", 0},
    {fn(&GetSensorPort<P>), "GetSensorPort\t\t() As Integer", 0},
    {fn(&GetVersion<P>), "GetVersion\t\t() As Integer", 0},
    {fn(&GetFlags_UINT8<P>), "GetFlags_UINT8\t\t( selector as Integer, ByRef val as UInt8 ) As Integer", 0},
    {fn(&GetDeviceFlags<P>), "GetDeviceFlags\t\t( ByRef a as Integer ) As Integer", 0},
    {fn(&GetDeviceInformation<P>), "GetDeviceInformation\t( ByRef a As String, ByRef b As String ) As Integer", 0},
    {fn(&GetPortType<P>), "GetPortType\t\t() As String", 0},
    {fn(&GetPortName<P>), "GetPortName\t\t( ByRef a As String )", 0},
    {fn(&SetColor<P>), "SetColor\t\t( red As Integer, blu As Integer, grn As Integer )", 0},
    {fn(&ReadAmbientLight<P>), "ReadAmbientLight\t( ByRef a as XYZColor ) As Integer", 0},
    {fn(&IsDisplayTypeSupported<P>), "IsDisplayTypeSupported\t( display As Integer ) As Boolean", 0},
};
// PluginTables.h states the same count, so adding or removing a row means changing both places.
static_assert(std::size(kPhotrixMethods) == 26);

// Names and values are plain text here, so the compiler does not compare them with enum
// SensorType; a changed enumerator needs the same change in this list.
const ZPConstantDefinition kPhotrixConstants[] = {
    // Sensor types.
    {"kNoSensor = 0"},
    {"kZentyrCUSB = 1"},
    {"kZentyrDUSB = 2"},
    {"kZentyrFUSB = 3"},
    {"kGrayLine = 5"},
    {"kXRiteDTP92USB = 6"},
    {"kXRiteDTP92SER = 7"},
    {"kCA100 = 8"},
    {"kGretag = 9"},
    {"CS_CRTCapable = 1"},
    {"CS_LCDCapable = 2"},
    // LED modes of SetLED.
    {"QV_LED_OFF = 0"},
    {"QV_LED_BREATHE = 1"},
    {"QV_LED_ON = 2"},
    // Calibration types of ResetCalibration.
    {"kZB_TOKYOBLUE = 1"},
    {"kZB_STANDARD = 2"},
    {"kZB_NG_CCFL = 3"},
    {"kZB_WG_CCFL = 4"},
    {"kZB_NG_WLED = 5"},
    {"kZB_WG_RGBLED = 6"},
    {"kZB_NG_CCFL2 = 7"},
};
static_assert(std::size(kPhotrixConstants) == 21);

// One list for the three model classes; the last row is ZentyrF's alone.
template <SC C>
const ZPMethodDefinition kModelMethods[] = {
    {fn(&Release<C>), "Release\t\t\t() As Integer", 0},
    {fn(&Initialize<C>),
     C == SC::ZentyrC ? "Initialize\t\t( zentyrVersion As Integer, reportErrors As Integer ) As Integer"
                      : "Initialize\t\t( trimFlag As Integer, reportErrors As Integer ) As Integer",
     0},
    {fn(&ResetCalibration<C>), "ResetCalibration\t( calType As Integer )", 0},
    {fn(&GetSensorType<C>), "GetSensorType\t\t() As Integer", 0},
    {fn(&DoDetectFrequency<C>), "DoDetectFrequency\t() As Integer", 0},
    {fn(&SetLED<C>), "SetLED\t\t\t( mode As Integer, rate As Integer ) As Integer", 0},
    {fn(&ReadXYZ<C>), "ReadXYZ\t\t\t( ByRef color as XYZColor, display As Integer, darkCounts As Integer ) As Integer",
     0},
    {fn(&ReadXYZForDuration<C>),
     "ReadXYZ\t\t\t( duration As Integer, ByRef color as XYZColor, display As Integer, darkCounts As Integer ) As Integer",
     0},
    {fn(&ReadLuminance<C>), "ReadLuminance\t\t( ByRef luminance as Double ) As Integer", 0},
    {fn(&GetFlags_UINT8<C>), "GetFlags_UINT8\t\t( selector as Integer, ByRef val as UInt8 ) As Integer", 0},
    {fn(&GetDeviceFlags<C>), "GetDeviceFlags\t\t( ByRef flags as Integer ) As Integer", 0},
    {fn(&GetDeviceInformation<C>),
     "GetDeviceInformation\t( ByRef version As String, ByRef serial As String ) As Integer", 0},
    {fn(&GetPortType<C>), "GetPortType\t\t() As String", 0},
    {fn(&GetPortName<C>), "GetPortName\t\t( ByRef name As String )", 0},
    {fn(&GetVersion<C>), "GetVersion\t\t() As Integer", 0},
    {fn(&ReadAmbient<C>), "ReadAmbient\t\t() As Integer", 0},
    {fn(&IsDisplayTypeSupported<C>), "IsDisplayTypeSupported\t( display As Integer ) As Boolean", 0},
};
// The number of rows shared by all three models. It cuts the list from the end, so a new shared
// row goes before IsDisplayTypeSupported and raises this count, while a row for ZentyrF alone goes
// after the shared ones.
constexpr uint32_t kModelMethodCount = 16;

// The root of the hierarchy: the base name is nullptr. The constants hang on this record alone,
// and the model records pass none.
const ZPClassDefinition kPhotrixClass = {ZP_INTERFACE_VERSION,
                                         "Photrix",
                                         nullptr,
                                         sizeof(SensorSlot),
                                         &constructPhotrix,
                                         &destroyPhotrix,
                                         nullptr,
                                         0,
                                         kPhotrixMethods,
                                         std::size(kPhotrixMethods),
                                         kPhotrixConstants,
                                         std::size(kPhotrixConstants)};

// Takes constructor, destructor and method rows from the one argument C, so a record cannot mix
// classes. The base name must stay equal to the name in kPhotrixClass. The slot size is requested
// again because a model object has its own slot besides the Photrix one.
template <SC C>
ZPClassDefinition modelClass(const char* name, uint32_t methodCount)
{
    return {ZP_INTERFACE_VERSION,
            name,
            "Photrix",
            sizeof(SensorSlot),
            &constructModel<C>,
            &destroyModel<C>,
            nullptr,
            0,
            kModelMethods<C>,
            methodCount,
            nullptr,
            0};
}
const ZPClassDefinition kZentyrCClass = modelClass<SC::ZentyrC>("CZentyrC", kModelMethodCount);
const ZPClassDefinition kZentyrDClass = modelClass<SC::ZentyrD>("CZentyrD", kModelMethodCount);
const ZPClassDefinition kZentyrFClass = modelClass<SC::ZentyrF>("CZentyrF", kModelMethodCount + 1);
// Every instantiation of the list has the same 17 rows, so checking ZentyrF's also proves that a
// count of 16 drops exactly the last row for the other two.
static_assert(std::size(kModelMethods<SC::ZentyrF>) == kModelMethodCount + 1);

const ZPMethodDefinition kUtilityMethods[] = {
    {fn(&RBA_SetObject_Photrix), "RBA_SetObject_Photrix( obj As Object )", 0},
};

}  // namespace

// The enumerator and the record in each of these four calls must belong together, since slotOf
// later finds a host object's slot by that enumerator.
void PluginEntrySensor() { registerSensorClass(SC::Photrix, kPhotrixClass); }
void PluginEntryZentyrC() { registerSensorClass(SC::ZentyrC, kZentyrCClass); }
void PluginEntryZentyrD() { registerSensorClass(SC::ZentyrD, kZentyrDClass); }
void PluginEntryZentyrF() { registerSensorClass(SC::ZentyrF, kZentyrFClass); }

void PluginEntryUtility()
{
    // The loop variable is a reference, so the host receives the address of the table row itself,
    // which has static storage, and not that of a copy that ends with the iteration.
    for (const ZPMethodDefinition& method : kUtilityMethods)
        libraryHost().registerMethod(&method);
}

void PluginEntry()
{
    PluginEntrySensor();
    PluginEntryZentyrC();
    PluginEntryZentyrD();
    PluginEntryZentyrF();
    PluginEntryUtility();
}

}  // namespace zentyr::photrix
