/*
 * Holds the texts by which proxies find plug-in classes, methods and properties at run time. In
 * GammaTarget.cpp a class name goes to newInstance or leads a class lookup, a full declaration
 * goes to findMethod and a bare member name to findProperty. The address found is cast to a
 * hand-written function pointer, so a text and its pointer type must change together. There
 * Integer becomes int32_t, Boolean bool, Ptr an untyped pointer, String ZPString* and ByRef String
 * ZPString**, with the object itself as an added first argument.
 */
#pragma once
// The plug-in classes and members the programs call, by the names and declaration texts the
// libraries register (lutorix/GammaMembers.cpp, ClassMembers.cpp, GlobalMembers.cpp,
// photrix/PluginTables.cpp). One table, so that a library's texts change in one place;
// tests/common/plugins resolves every row against the loaded libraries. The callback object's methods
// are in platform/plugin/CallbackDeclarations.h, shared with the libraries.
namespace zentyr::plugins::declarations {

// Classes.
inline constexpr char kLutorixClass[] = "Lutorix";
inline constexpr char kTrackerClass[] = "LutorixTracker";
inline constexpr char kSensorClass[] = "Photrix";
// A model class of the sensor library; GetSensorType answers 1 for such an object and 0 for a base
// Photrix one.
inline constexpr char kZentyrCClass[] = "CZentyrC";
inline constexpr char kCallbackClass[] = "RB_Access";
// The calibration kinds of a display object (subclasses of Lutorix).
inline constexpr char kCalGClass[] = "CCalG";
// A kind's own members, listed further down, are looked up on an object of that kind; the IGamma
// calls for them answer kMemberMissing on another.
inline constexpr char kCalGBClass[] = "CCalGB";
inline constexpr char kCalRGBClass[] = "CCalRGB";

// Global methods.
inline constexpr char kRBA_SetObject[] = "RBA_SetObject( obj As Object )";
// This and the text above are global methods with no class to tell them apart, so the suffix alone
// separates the two libraries' versions.
inline constexpr char kRBA_SetObject_Photrix[] = "RBA_SetObject_Photrix( obj As Object )";
inline constexpr char kLoadLUTFromProfile[] = "LoadLUTFromProfile( gammaObj As Lutorix ) As Integer";
// Takes the tracker, where LoadLUTFromProfile takes a single display object.
inline constexpr char kLoadAllLUTs[] = "LoadAllLUTs( tracker As LutorixTracker ) As Integer";
// The analysis program keeps the system awake while it measures.
inline constexpr char kStayAwake[] = "StayAwake() As UInteger";
// The parameter has the type StayAwake returns, so the caller keeps that result until measuring
// ends.
inline constexpr char kGoBackToSleep[] = "GoBackToSleep( timer As UInteger )";
// Two methods carry this name and differ in the QV02String parameter, so the name alone does not
// identify one. The compiler joins the adjacent literals as they stand: the space before the first
// closing quote belongs to the text, and without it the text would read ")As Integer".
inline constexpr char kSaveProfileToDisk[] =
    "SaveProfileToDisk( gammaObj As Lutorix, name As String, singlePointGamma As Integer, setSysProfile As Boolean ) "
    "As Integer";
// The display profile with the private QV02 text.
inline constexpr char kSaveProfileToDiskQV02[] =
    "SaveProfileToDisk( gammaObj As Lutorix, name As String, QV02String As String, singlePointGamma As Integer, "
    "setSysProfile As Boolean ) As Integer";

// CTintaraTarget: a profile's private data.
inline constexpr char kTintaraTargetClass[] = "CTintaraTarget";
// Must be called on a new CTintaraTarget before the target is handed to OpenCurveFile, as
// GammaTargetObject::OpenCurveFile does. The style says how to read the path: 0 for "/a/b", 1 for
// the colon-separated form.
inline constexpr char kSetFSSpec[] = "SetFSSpec( spec As String, pathStyle As Integer )";
inline constexpr char kOpenTarget[] = "OpenTarget() As Integer";
inline constexpr char kReadTarget[] = "ReadTarget() As Integer";
inline constexpr char kPD_GetVersion[] = "PD_GetVersion() As Integer";
inline constexpr char kPD_GetTargetName[] = "PD_GetTargetName( ByRef str As String )";
inline constexpr char kCloseTarget[] = "CloseTarget() As Integer";

// LutorixTracker.
inline constexpr char kTrackerInitialize[] = "Initialize( i As Integer )";
// Declared with the base class, so the object that comes back may also be one of the calibration
// kinds.
inline constexpr char kGetCurrentGammaObject[] = "GetCurrentGammaObject() As Lutorix";
inline constexpr char kGetCurrentGammaIndex[] = "GetCurrentGammaIndex() As Integer";
// The constant says Index but the registered method is SetCurrentGammaObject; search the library
// for the quoted name. Its argument is still an index, not an object.
inline constexpr char kSetCurrentGammaIndex[] = "SetCurrentGammaObject( index As Integer )";
inline constexpr char kGetCount[] = "GetCount() As Integer";
inline constexpr char kGetGammaObject[] = "GetGammaObject( index As Integer ) As Lutorix";
inline constexpr char kReplaceCurrent[] = "ReplaceCurrent( type As Integer )";
inline constexpr char kGetFirstGammaObject[] = "GetFirstGammaObject() As Lutorix";
// Takes the object to continue from, not an index: a walk starts with GetFirstGammaObject and
// passes each result back in here.
inline constexpr char kGetNextGammaObject[] = "GetNextGammaObject( object As Lutorix ) As Lutorix";

// Lutorix: display, profile, record and white members.
inline constexpr char kGetMonitorHandle[] = "GetMonitorHandle() As UInt32";
inline constexpr char kGetMonitorName[] = "GetMonitorName( ByRef name As String )";
// Top comes before left, but width before height. All five are ByRef Integer, so a swapped pair
// still compiles: a 1920 by 1080 display at the origin gives 0, 0, 1920, 1080 and then the depth.
inline constexpr char kGetMonitorBounds[] =
    "GetMonitorBounds( ByRef top As Integer, ByRef left As Integer, ByRef width As Integer, ByRef height As Integer, "
    "ByRef depth As Integer )";
inline constexpr char kGetDeviceUUIDString[] = "GetDeviceUUIDString( ByRef uuid As String )";
inline constexpr char kGetMonitorType[] = "GetMonitorType() As Integer";
inline constexpr char kSetMonitorType[] = "SetMonitorType( a As Integer )";
inline constexpr char kGetTargetName[] = "GetTargetName( ByRef name As String )";
inline constexpr char kGetAmbientLight[] = "GetAmbientLight( ByRef val As XYZColor )";
inline constexpr char kSetAmbientLight[] = "SetAmbientLight( val As XYZColor )";
// Name and extension come back in two separate strings, so the caller supplies two holders.
inline constexpr char kGetProfileName[] = "GetProfileName( ByRef name As String, ByRef extension As String )";
inline constexpr char kGetProfilePath[] = "GetProfilePath( ByRef path As String ) As Integer";
// Getters of this form fill a colour through a pointer, while the matching setters take the colour
// by value; the pointer types for the two are not interchangeable.
inline constexpr char kGetCorrectedWhite[] = "GetCorrectedWhite( ByRef a As XYZColor )";
inline constexpr char kSetCorrectedWhite[] = "SetCorrectedWhite( color As XYZColor )";
inline constexpr char kGetCorrectedWhiteLuminance[] = "GetCorrectedWhiteLuminance() As Double";
inline constexpr char kGetCorrectedBlackLuminance[] = "GetCorrectedBlackLuminance() As Double";
// The gamma fitted to the corrected gray ramp of the last validation or profiling run.
inline constexpr char kGammaCalibrated[] = "GammaCalibrated( ByRef gamma As Double, ByRef fit As Double ) As Integer";
// The gamma fitted to the uncorrected gray ramp of the last calibration run.
inline constexpr char kGammaUncalibrated[] =
    "GammaUncalibrated( ByRef gamma As Double, ByRef fit As Double ) As Integer";
// Which readings the object holds: before correction, after it, a corrected white.
inline constexpr char kHasBeenCalibrated[] = "HasBeenCalibrated() As Integer";
// These three questions are answered as Integer, not Boolean, so their function pointers return
// int32_t.
inline constexpr char kHasBeenCalibratedToTargetTemp[] = "HasBeenCalibratedToTargetTemp() As Integer";
inline constexpr char kHasBeenValidated[] = "HasBeenValidated() As Integer";
inline constexpr char kGetUncWhiteLumTrue[] = "GetUncWhiteLumTrue() As Double";
inline constexpr char kGetUncorrectedBlackLuminance[] = "GetUncorrectedBlackLuminance() As Double";
inline constexpr char kGetProfileMonitorName[] = "GetProfileMonitorName( ByRef name As String )";
inline constexpr char kGetProfileSensorSN[] = "GetProfileSensorSN( ByRef sn As String )";

// Lutorix: measured colours and the hand-over of readings.
inline constexpr char kSetUncorrectedBlack[] = "SetUncorrectedBlack( color As XYZColor )";
inline constexpr char kSetUncorrectedGray[] = "SetUncorrectedGray( color As XYZColor )";
inline constexpr char kSetUncorrectedWhite[] = "SetUncorrectedWhite( color As XYZColor )";
inline constexpr char kGetUncorrectedWhite[] = "GetUncorrectedWhite( ByRef a As XYZColor )";
inline constexpr char kGetUncorrectedRed[] = "GetUncorrectedRed( ByRef a As XYZColor )";
inline constexpr char kGetUncorrectedGreen[] = "GetUncorrectedGreen( ByRef a As XYZColor )";
inline constexpr char kGetUncorrectedBlue[] = "GetUncorrectedBlue( ByRef a As XYZColor )";
inline constexpr char kGetCorrectedBlack[] = "GetCorrectedBlack( ByRef a As XYZColor )";
inline constexpr char kGetCorrectedGray[] = "GetCorrectedGray( ByRef a As XYZColor )";
inline constexpr char kGetCorrectedRed[] = "GetCorrectedRed( ByRef a As XYZColor )";
inline constexpr char kGetCorrectedGreen[] = "GetCorrectedGreen( ByRef a As XYZColor )";
inline constexpr char kGetCorrectedBlue[] = "GetCorrectedBlue( ByRef a As XYZColor )";
inline constexpr char kSetUncWhiteTrue[] = "SetUncWhiteTrue( color As XYZColor )";
// What a usage report reads of the readings besides: the uncorrected black and gray and the
// stored ramps.
inline constexpr char kGetUncorrectedBlack[] = "GetUncorrectedBlack( ByRef a As XYZColor )";
inline constexpr char kGetUncorrectedGray[] = "GetUncorrectedGray( ByRef a As XYZColor )";
// Count and time are written back through Int32 references, and ramp is a buffer the caller owns.
// A Ptr carries no length, so neither side can check that the buffer is large enough.
inline constexpr char kGetUncorrectedRampRed[] =
    "GetUncorrectedRampRed( ByRef count As Int32, ByRef time As Int32, ramp As Ptr )";
inline constexpr char kGetUncorrectedRampGrn[] =
    "GetUncorrectedRampGrn( ByRef count As Int32, ByRef time As Int32, ramp As Ptr )";
inline constexpr char kGetUncorrectedRampBlu[] =
    "GetUncorrectedRampBlu( ByRef count As Int32, ByRef time As Int32, ramp As Ptr )";
inline constexpr char kGetUncorrectedRampWhi[] =
    "GetUncorrectedRampWhi( ByRef count As Int32, ByRef time As Int32, ramp As Ptr )";
// The one corrected ramp in this table; the uncorrected ones come as red, green, blue and white.
inline constexpr char kGetCorrectedRampWhi[] =
    "GetCorrectedRampWhi( ByRef count As Int32, ByRef time As Int32, ramp As Ptr )";
inline constexpr char kSetCorrectedBlack[] = "SetCorrectedBlack( color As XYZColor )";
inline constexpr char kSetCorrectedGray[] = "SetCorrectedGray( color As XYZColor )";
inline constexpr char kSetPhosphors[] = "SetPhosphors( red As XYZColor, grn As XYZColor, blu As XYZColor )";
inline constexpr char kSetCorrectedPhosphors[] =
    "SetCorrectedPhosphors( red As XYZColor, grn As XYZColor, blu As XYZColor )";
// All four colours are ByRef, in the order red, green, blue, white.
inline constexpr char kInitRGBXYZ[] =
    "InitRGBXYZ( ByRef red As XYZColor, ByRef grn As XYZColor, ByRef blu As XYZColor, ByRef whi As XYZColor ) As Integer";
// The num argument counts records, not bytes: a full SampleBlock is 32 records of 24 bytes, 768 in
// all, and passes 32. CCalG registers the same method name with Int32 for num, hence its separate
// text below.
inline constexpr char kSetSamples[] = "SetSamples( num As Integer, samples As Ptr ) As Integer";
// Levels belong to the ramps handed over last, so this call follows the hand-over, with one drive
// value per reading in the same order.
inline constexpr char kSetSampleLevels[] = "SetSampleLevels( num As Int32, levels As Ptr ) As Integer";
inline constexpr char kSetCorrected[] = "SetCorrected( num As Int32, gra As Ptr ) As Integer";
// The "= 0" is part of the text only. A call through a function pointer has no default arguments,
// so C++ code has to pass both values.
inline constexpr char kApplyCorrection[] =
    "ApplyCorrection( reportErrors As Integer, includeLuminance As Integer = 0 ) As Integer";
inline constexpr char kApplyCorrectionWP[] =
    "ApplyCorrectionWP( reportErrors As Integer, includeLuminance As Integer ) As Integer";
// The same shape serves the response and target curves: a channel, a number of evenly spaced
// inputs and a buffer for that many doubles. A false result means the buffer holds no curve to
// use.
inline constexpr char kGetCorrection[] =
    "GetCorrection( chan As Integer, numPoints As Integer, points As Ptr ) As Boolean";
// The measured response before and after correction (the curve windows).
inline constexpr char kGetUncalibrated[] =
    "GetUncalibrated( chan As Integer, numPoints As Integer, points As Ptr ) As Boolean";
inline constexpr char kGetCalibrated[] =
    "GetCalibrated( chan As Integer, numPoints As Integer, points As Ptr ) As Boolean";
inline constexpr char kSetLinear[] = "SetLinear() As Integer";
// Neither this text nor GammaOff has an "As" part, so the pointer type returns void and the caller
// learns nothing about the outcome.
inline constexpr char kGammaOn[] = "GammaOn()";
inline constexpr char kGammaOff[] = "GammaOff()";
// A property is named without parentheses or type, and is looked up as a property, not as a
// method.
inline constexpr char kAmbientLightProperty[] = "mAmbientLight";
inline constexpr char kGrayBalancedProperty[] = "mGrayBalanced";
inline constexpr char kSetCalibrationDateTime[] = "SetCalibrationDateTime()";
// The index selects the ramp whose time is wanted; the result is unsigned, unlike the Int32 time
// the ramp getters write back.
inline constexpr char kGetRawTimeStamp[] = "GetRawTimeStamp( i As Integer ) As UInt32";
inline constexpr char kTargetHasChanged[] = "TargetHasChanged()";
inline constexpr char kSetWhitePointScale[] = "SetWhitePointScale( red As Integer, grn As Integer, blu As Integer )";

// Lutorix: the target.
inline constexpr char kGetTargetGamma[] = "GetTargetGamma() As Double";
// Sets the number without rebuilding the target curve; kSetTargetGammaExt is the separate entry
// the target popups use. Both take the same codes: 2.2 is a power law, 0 means no tone-curve
// correction.
inline constexpr char kSetTargetGamma[] = "SetTargetGamma( gamma As Double )";
// The answer is a code before it is a temperature: 6500 is read as kelvin, whereas 0 sends the
// caller to GetTargetWhitePoint for the stored colour.
inline constexpr char kGetTargetKelvin[] = "GetTargetKelvin() As Integer";
inline constexpr char kGetTargetWhitePoint[] = "GetTargetWhitePoint( ByRef color As XYZColor )";
inline constexpr char kGetTargetGray[] = "GetTargetGray( ByRef color As XYZColor ) As Integer";
inline constexpr char kGetTargetBlackLuminance[] = "GetTargetBlackLuminance() As Double";
inline constexpr char kGetTargetWhiteLuminance[] = "GetTargetWhiteLuminance() As Double";
inline constexpr char kSetUserBlackLuminance[] = "SetUserBlackLuminance( val As Double )";
inline constexpr char kSetUserWhiteLuminance[] = "SetUserWhiteLuminance( val As Double )";
// Lutorix: the target as the display-type defaults and the target popups write it.
inline constexpr char kSetTargetGammaExt[] = "SetTargetGammaExt( gamma As Double )";
// Shares its method name and even its parameter name with the next text; only the type differs.
// This one takes a code such as 6500, the next a colour by value, so exchanging the two constants
// would call a function with the wrong kind of argument.
inline constexpr char kSetTargetWhitePointKelvin[] = "SetTargetWhitePoint( color As Integer )";
inline constexpr char kSetTargetWhitePointXYZ[] = "SetTargetWhitePoint( color As XYZColor )";
inline constexpr char kSetTargetFileBlackLuminance[] = "SetTargetFileBlackLuminance( val As Double )";
inline constexpr char kSetTargetFileWhiteLuminance[] = "SetTargetFileWhiteLuminance( val As Double )";
inline constexpr char kSetTargetName[] = "SetTargetName( name As String )";
// The text is returned through the ByRef argument and there is no result code, so an empty string
// is the only sign of a missing name.
inline constexpr char kGetCurveName[] = "GetCurveName( ByRef name As String )";
inline constexpr char kGetCurvePath[] = "GetCurvePath( ByRef path As String )";
inline constexpr char kGetTargetPath[] = "GetTargetPath( ByRef path As String )";
// Registered as plain GetTarget, and its partner as SetTarget. The getter reports success as
// Boolean while the setter returns nothing, so a refused curve goes unreported.
inline constexpr char kGetTargetCurve[] =
    "GetTarget( chan As Integer, numPoints As Integer, points As Ptr ) As Boolean";
inline constexpr char kSetTargetCurve[] = "SetTarget( chan As Integer, numPoints As Integer, points As Ptr )";
// Serves two calls: size 0 with a null pointer returns the number of doubles needed, then the same
// call with a buffer of that size fills it and returns the size again.
inline constexpr char kGetTargetSpline[] =
    "GetTargetSpline( chan As Integer, size As Integer, data As Ptr ) As Integer";
// Takes the block GetTargetSpline produced, with the same size; unlike SetTarget it reports
// whether the library accepted it.
inline constexpr char kSetTargetSpline[] =
    "SetTargetSpline( chan As Integer, size As Integer, data As Ptr ) As Boolean";
inline constexpr char kSetCurveName[] = "SetCurveName( name As String )";
// The argument is an object, not a path: the target must already have been given its file through
// SetFSSpec.
inline constexpr char kOpenCurveFile[] = "OpenCurveFile( target As CTintaraTarget ) As Integer";
// Looked up on the Lutorix class, so finding it does not prove that there is an object to set it
// on.
inline constexpr char kLuminanceModeProperty[] = "mLuminanceMode";
// Lutorix: 1 for the platform maker's own displays (the make-and-model page).
inline constexpr char kIsAppleDisplayProperty[] = "mIsAppleDisplay";

// CCalG and CCalGB: the raw ramps.
inline constexpr char kCalGSetSamples[] = "SetSamples( num As Int32, gra As Ptr ) As Integer";
// Hands over the gray ramp alone; the next text takes red, green, blue and gray together, with one
// num that covers all four blocks.
inline constexpr char kCalGBSetSamplesG[] = "SetSamplesG( num As Int32, gra As Ptr ) As Integer";
inline constexpr char kCalGBSetSamplesRGBG[] =
    "SetSamplesRGBG( num As Int32, red As Ptr, grn As Ptr, blu As Ptr, gra As Ptr ) As Integer";

// Photrix (base class; the model classes inherit or override them).
inline constexpr char kDeviceIsPresent[] = "DeviceIsPresent\t\t() As Boolean";
// The tabs in the sensor texts are part of what the library registers, and their number varies
// from one text to the next. Keep them, even where they look like mere alignment.
inline constexpr char kGetDeviceInformation[] =
    "GetDeviceInformation\t( ByRef a As String, ByRef b As String ) As Integer";
inline constexpr char kGetSensorType[] = "GetSensorType\t\t() As Integer";
// The port the preferences dialog shows: its number, its four-character kind and its name.
inline constexpr char kGetSensorPort[] = "GetSensorPort\t\t() As Integer";
// Returns its String as the function result, whereas GetPortName writes through a ByRef argument,
// so the two need different pointer types.
inline constexpr char kGetPortType[] = "GetPortType\t\t() As String";
inline constexpr char kGetPortName[] = "GetPortName\t\t( ByRef a As String )";
// Here "as" before XYZColor is in lower case, and in the other reading methods too; it is copied
// as registered, so do not tidy it.
inline constexpr char kReadAmbientLight[] = "ReadAmbientLight\t( ByRef a as XYZColor ) As Integer";
inline constexpr char kReadLuminance[] = "ReadLuminance\t\t( ByRef a as Double ) As Integer";
inline constexpr char kReadXYZ[] =
    "ReadXYZ\t\t\t( ByRef color as XYZColor, display As Integer, darkCounts As Integer ) As Integer";
// The second ReadXYZ, with the duration ahead of the colour. Because the first argument changes
// from a pointer to an integer, each overload needs its own function pointer type.
inline constexpr char kReadXYZForDuration[] =
    "ReadXYZ\t\t\t( duration As Integer, ByRef color as XYZColor, display As Integer, darkCounts As Integer ) As Integer";
inline constexpr char kResetCalibration[] = "ResetCalibration\t( a As Integer )";
inline constexpr char kSetColor[] = "SetColor\t\t( red As Integer, blu As Integer, grn As Integer )";
// The base class's opening (a model class answers kZentyrCInitialize first) and attached flag.
inline constexpr char kPhotrixInitialize[] = "Initialize\t\t( a As Integer, b As Integer ) As Integer";
// No space stands before the closing parenthesis, unlike in the neighbouring texts. The flag goes
// in as Integer, though Attached reads it back as Boolean.
inline constexpr char kSetAttached[] = "SetAttached\t\t( a As Integer)";
inline constexpr char kAttached[] = "Attached\t\t() As Boolean";
// The analysis program's sensor wrapper: dark calibration and the indicator light.
inline constexpr char kNeedsBlackCalibration[] = "NeedsBlackCalibration\t() As Boolean";
inline constexpr char kDoBlackCalibration[] = "DoBlackCalibration\t() As Integer";
// The mode takes the ISensor codes, so 1 makes the light breathe; an Integer code comes back.
inline constexpr char kSetLED[] = "SetLED\t\t\t( mode As Integer, rate As Integer ) As Integer";
// CZentyrC: opening and closing the device.
inline constexpr char kZentyrCInitialize[] =
    "Initialize\t\t( zentyrVersion As Integer, reportErrors As Integer ) As Integer";
// Listed with the CZentyrC texts, not the Photrix ones, so a lookup on another sensor object has
// to allow for a null result.
inline constexpr char kRelease[] = "Release\t\t\t() As Integer";

}  // namespace zentyr::plugins::declarations
