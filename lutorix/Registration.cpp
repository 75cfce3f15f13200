// The registration tables of the module. Each registration function fills its class record's
// tables immediately before registering it; members gain rows here as they are built.
#include "lutorix/Registration.h"

#include "lutorix/HostCallbacks.h"
#include "lutorix/PluginFrame.h"
#include "lutorix/PluginProperties.h"

#include <iterator>

namespace zentyr::lutorix {
namespace {

using frame::getProperty;
using frame::setProperty;

template <typename Fn>
void* fn(Fn function)
{
    return reinterpret_cast<void*>(function);
}

#define LUTORIX_PROPERTY(field) \
    {#field, "Integer", fn(&getProperty<&Gamma::field>), fn(&setProperty<&Gamma::field>)}

const ZPPropertyDefinition kLutorixProperties[] = {
    LUTORIX_PROPERTY(mDI_Index),
    LUTORIX_PROPERTY(mCalibrateThisDisplay),
    LUTORIX_PROPERTY(mHasRGBSliders),
    LUTORIX_PROPERTY(mHasKelvinSlider),
    LUTORIX_PROPERTY(mHasKelvinPresets),
    LUTORIX_PROPERTY(mHasBacklight),
    LUTORIX_PROPERTY(mHasBrightness),
    LUTORIX_PROPERTY(mHasContrast),
    LUTORIX_PROPERTY(mGrayBalanced),
    LUTORIX_PROPERTY(mAmbientLight),
    LUTORIX_PROPERTY(mLuminanceMode),
    LUTORIX_PROPERTY(mDisplayType),
    LUTORIX_PROPERTY(mDisplayTechnology),
    LUTORIX_PROPERTY(mBacklightTechnology),
    LUTORIX_PROPERTY(mCertifyThisDisplay),
    LUTORIX_PROPERTY(mIterativeGrayBalance),
    LUTORIX_PROPERTY(mWhiteLuminanceThrottle),
    LUTORIX_PROPERTY(mIsAppleDisplay),
    LUTORIX_PROPERTY(mIsGBRGammaOrderDisplay),
};
static_assert(std::size(kLutorixProperties) == 19);
#undef LUTORIX_PROPERTY

// The global methods of the Utility group supplied so far, in their registered order.
const ZPMethodDefinition kUtilityMethods[] = {
    {fn(&frame::Kelvin2XYZWrapper), "Kelvin2XYZ( kelvin As Integer, ByRef X As Double, ByRef Y As Double, ByRef Z As Double )", 0},
    {fn(&frame::RBA_SetObjectWrapper), "RBA_SetObject( obj As Object )", 0},
    {fn(&frame::RGB2XYZWrapper),
     "RGB2XYZ( R As Double, G As Double, B As Double, ByRef X As Double, ByRef Y As Double, ByRef Z As Double )", 0},
    {fn(&frame::XYZ2RGBWrapper),
     "XYZ2RGB( X As Double, Y As Double, Z As Double, ByRef R As Double, ByRef G As Double, ByRef B As Double )", 0},
    {fn(&frame::StayAwakeWrapper), "StayAwake() As UInteger", 0},
    {fn(&frame::GoBackToSleepWrapper), "GoBackToSleep( timer As UInteger )", 0},
    {fn(&frame::UnixTimeWrapper), "UnixTime() As Integer", 0},
};

void registerClass(ZPClassDefinition& definition, const ZPPropertyDefinition* properties, uint32_t propertyCount,
                   const ZPMethodDefinition* methods, uint32_t methodCount, const ZPConstantDefinition* constants,
                   uint32_t constantCount)
{
    definition.properties = properties;
    definition.propertyCount = propertyCount;
    definition.methods = methods;
    definition.methodCount = methodCount;
    definition.constants = constants;
    definition.constantCount = constantCount;
    hostApi().registerClass(&definition);
}

}  // namespace

void PluginEntryGamma()
{
    hostApi().registerStructure(&frame::rgbColorStructure());
    hostApi().registerStructure(&frame::xyzColorStructure());
    registerClass(frame::lutorixClass(), kLutorixProperties, std::size(kLutorixProperties), nullptr, 0,
                  frame::kLutorixConstants, frame::kLutorixConstantCount);
}

void PluginEntryGammaTracker()
{
    registerClass(frame::trackerClass(), nullptr, 0, nullptr, 0, frame::kTrackerConstants, frame::kTrackerConstantCount);
}

void PluginEntryCalG() { registerClass(frame::calGClass(), nullptr, 0, nullptr, 0, nullptr, 0); }
void PluginEntryCalGB() { registerClass(frame::calGBClass(), nullptr, 0, nullptr, 0, nullptr, 0); }
void PluginEntryCalRGB() { registerClass(frame::calRGBClass(), nullptr, 0, nullptr, 0, nullptr, 0); }

void PluginEntryUtility()
{
    for (const ZPMethodDefinition& method : kUtilityMethods)
        hostApi().registerMethod(&method);
}

void PluginEntryCMSSupport() {}

void PluginEntryTintaraTarget() { registerClass(frame::targetClass(), nullptr, 0, nullptr, 0, nullptr, 0); }

void PluginEntry()
{
    PluginEntryGamma();
    PluginEntryGammaTracker();
    PluginEntryCalG();
    PluginEntryCalGB();
    PluginEntryCalRGB();
    PluginEntryUtility();
    PluginEntryCMSSupport();
    PluginEntryTintaraTarget();
}

}  // namespace zentyr::lutorix
