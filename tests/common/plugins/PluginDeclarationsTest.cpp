// Every row of the declaration table resolves in the libraries as they are loaded, so that a
// library's changed text fails here and not in a run.
#include "common/plugins/PluginDeclarations.h"
#include "tests/common/plugins/PluginsFixture.h"

using namespace zentyr;
using namespace zentyr::test;
namespace d = zentyr::plugins::declarations;

namespace {

using PluginDeclarationsTest = PluginsFixture;

// The declarations are plain strings that are matched only at run time, so the compiler cannot
// notice when one no longer fits its library; a failed lookup shows as a null pointer. The checks
// are EXPECT and not ASSERT, so one run lists every row that fails to resolve instead of stopping
// at the first.
TEST_F(PluginDeclarationsTest, EveryRowResolvesInTheLoadedLibraries)
{
    // Classes are found by name alone. The proxies and their tests create objects from these same
    // names, so a failure here explains failures there.
    for (const char* name : {d::kLutorixClass, d::kTrackerClass, d::kSensorClass, d::kZentyrCClass, d::kCalGClass,
                             d::kCalGBClass, d::kCalRGBClass})
        EXPECT_NE(host.findClass(name), nullptr) << name;
    // These functions belong to no class and are looked up by declaration alone, unlike the
    // methods in the table below, which need a class name as well.
    for (const char* declaration :
         {d::kRBA_SetObject, d::kRBA_SetObject_Photrix, d::kLoadLUTFromProfile, d::kLoadAllLUTs, d::kStayAwake,
          d::kGoBackToSleep, d::kSaveProfileToDisk, d::kSaveProfileToDiskQV02})
        EXPECT_NE(host.findGlobalMethod(declaration), nullptr) << declaration;
    // Methods are looked up per class, so the same declaration may stand in several rows:
    // d::kDeviceIsPresent is asked of both d::kSensorClass and d::kZentyrCClass, and each lookup
    // must succeed on its own. The initialising declarations differ, d::kPhotrixInitialize for the
    // one and d::kZentyrCInitialize for the other. A declaration added to the table of constants
    // is covered only once it is also entered here, under each class it is called on.
    const struct {
        const char* className;
        std::vector<const char*> declarations;
    } rows[] = {
        {d::kTrackerClass,
         {d::kTrackerInitialize, d::kGetCurrentGammaObject, d::kGetCurrentGammaIndex, d::kSetCurrentGammaIndex,
          d::kGetCount, d::kGetGammaObject, d::kReplaceCurrent, d::kGetFirstGammaObject, d::kGetNextGammaObject}},
        {d::kLutorixClass,
         {d::kGetMonitorHandle,
          d::kGetMonitorBounds,
          d::kGetDeviceUUIDString,
          d::kGetMonitorType,
          d::kSetMonitorType,
          d::kGetTargetName,
          d::kGetAmbientLight,
          d::kSetAmbientLight,
          d::kGetProfileName,
          d::kGetProfilePath,
          d::kGetCorrectedWhite,
          d::kSetCorrectedWhite,
          d::kGetCorrectedWhiteLuminance,
          d::kGetCorrectedBlackLuminance,
          d::kGammaCalibrated,
          d::kGammaUncalibrated,
          d::kHasBeenCalibrated,
          d::kHasBeenCalibratedToTargetTemp,
          d::kHasBeenValidated,
          d::kGetUncWhiteLumTrue,
          d::kGetUncorrectedBlackLuminance,
          d::kGetCorrectedRed,
          d::kGetCorrectedGreen,
          d::kGetCorrectedBlue,
          d::kGetProfileMonitorName,
          d::kGetProfileSensorSN,
          d::kSetUncorrectedBlack,
          d::kSetUncorrectedGray,
          d::kSetUncorrectedWhite,
          d::kGetUncorrectedWhite,
          d::kSetUncWhiteTrue,
          d::kGetUncorrectedBlack,
          d::kGetUncorrectedGray,
          d::kGetUncorrectedRampRed,
          d::kGetUncorrectedRampGrn,
          d::kGetUncorrectedRampBlu,
          d::kGetUncorrectedRampWhi,
          d::kGetCorrectedRampWhi,
          d::kSetCorrectedBlack,
          d::kSetCorrectedGray,
          d::kSetPhosphors,
          d::kSetCorrectedPhosphors,
          d::kInitRGBXYZ,
          d::kSetSamples,
          d::kSetSampleLevels,
          d::kSetCorrected,
          d::kApplyCorrection,
          d::kApplyCorrectionWP,
          d::kGetCorrection,
          d::kGetUncalibrated,
          d::kGetCalibrated,
          d::kSetLinear,
          d::kGammaOn,
          d::kGammaOff,
          d::kSetCalibrationDateTime,
          d::kGetRawTimeStamp,
          d::kSetWhitePointScale,
          d::kTargetHasChanged,
          d::kGetTargetGamma,
          d::kSetTargetGamma,
          d::kGetTargetKelvin,
          d::kGetTargetWhitePoint,
          d::kGetTargetGray,
          d::kGetTargetBlackLuminance,
          d::kGetTargetWhiteLuminance,
          d::kSetUserBlackLuminance,
          d::kSetUserWhiteLuminance,
          d::kSetTargetGammaExt,
          d::kSetTargetWhitePointKelvin,
          d::kSetTargetWhitePointXYZ,
          d::kSetTargetFileBlackLuminance,
          d::kSetTargetFileWhiteLuminance,
          d::kSetTargetName,
          d::kGetCurveName,
          d::kGetCurvePath,
          d::kGetTargetPath,
          d::kGetTargetCurve,
          d::kSetTargetCurve,
          d::kGetTargetSpline,
          d::kSetTargetSpline,
          d::kSetCurveName,
          d::kOpenCurveFile}},
        {d::kTintaraTargetClass, {d::kSetFSSpec}},
        {d::kCalGClass, {d::kCalGSetSamples}},
        {d::kCalGBClass, {d::kCalGBSetSamplesG, d::kCalGBSetSamplesRGBG}},
        // The model classes reach the base declarations too.
        {d::kSensorClass,
         {d::kDeviceIsPresent, d::kGetDeviceInformation, d::kGetSensorType, d::kReadAmbientLight, d::kReadLuminance,
          d::kReadXYZ, d::kReadXYZForDuration, d::kResetCalibration, d::kSetColor, d::kPhotrixInitialize,
          d::kSetAttached, d::kGetSensorPort, d::kGetPortType, d::kGetPortName, d::kAttached}},
        {d::kZentyrCClass,
         {d::kDeviceIsPresent, d::kGetDeviceInformation, d::kGetSensorType, d::kReadAmbientLight, d::kReadLuminance,
          d::kReadXYZ, d::kReadXYZForDuration, d::kResetCalibration, d::kSetColor, d::kZentyrCInitialize,
          d::kNeedsBlackCalibration, d::kDoBlackCalibration, d::kSetLED, d::kGetSensorPort, d::kGetPortType,
          d::kGetPortName}},
    };
    // The message names class and declaration together, because a declaration that appears under
    // two classes would not tell by itself which lookup failed.
    for (const auto& row : rows)
        for (const char* declaration : row.declarations)
            EXPECT_NE(host.findMethod(row.className, declaration), nullptr) << row.className << " " << declaration;
    // Properties are found by their bare name, without a type, so this loop proves that they exist
    // and says nothing about their type or their setter. The proxy test for the luminance mode
    // goes further for one of them and writes through its setter. All sixteen names are asked of
    // d::kLutorixClass: twelve are written out here and four come from the shared constants, where
    // a changed name has to be corrected for the callers as well.
    for (const char* property :
         {"mDI_Index", "mDisplayType", "mDisplayTechnology", "mBacklightTechnology", "mCalibrateThisDisplay",
          "mCertifyThisDisplay", "mHasBrightness", "mHasContrast", "mHasBacklight", "mHasKelvinPresets",
          "mHasKelvinSlider", "mHasRGBSliders", d::kAmbientLightProperty, d::kGrayBalancedProperty,
          d::kLuminanceModeProperty, d::kIsAppleDisplayProperty})
        EXPECT_NE(host.findProperty(d::kLutorixClass, property), nullptr) << property;
}

}  // namespace
