// The registration of the module. Each registration function fills its class record's tables
// (the member tables sit beside their wrappers in the core) immediately before registering it.
#include "lutorix/Registration.h"

#include "lutorix/HostCallbacks.h"
#include "lutorix/MemberTables.h"
#include "lutorix/PluginFrame.h"
#include "lutorix/PluginProperties.h"
#include "platform/plugin/AbiStructures.h"

#include <iterator>

namespace zentyr::lutorix {
namespace {

using frame::getProperty;
using frame::setProperty;

using frame::fn;
using frame::MethodTable;

// The field's name becomes the property's name as text, so renaming a field in Gamma also renames
// the property the host sees. Getter and setter are instantiated from the same member pointer and
// so cannot refer to different fields.
#define LUTORIX_PROPERTY(field)                                                                                        \
    {                                                                                                                  \
#field, "Integer", fn(&getProperty <&Gamma::field>), fn(&setProperty <&Gamma::field>)                          \
    }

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
// Adding or dropping a row stops the build until this count is changed with it.
static_assert(std::size(kLutorixProperties) == 19);
#undef LUTORIX_PROPERTY

// Completes the class record and hands its address to the host. The record must be filled before
// the call, since the host receives nothing but that pointer. A class without properties or
// constants passes null with a count of 0.
void registerClass(ZPClassDefinition& definition, const ZPPropertyDefinition* properties, uint32_t propertyCount,
                   MethodTable methods, const ZPConstantDefinition* constants, uint32_t constantCount)
{
    definition.properties = properties;
    definition.propertyCount = propertyCount;
    definition.methods = methods.rows;
    definition.methodCount = methods.count;
    definition.constants = constants;
    definition.constantCount = constantCount;
    hostApi().registerClass(&definition);
}

// Global methods one by one, in their table's order.
void registerGlobals(MethodTable methods)
{
    // The host takes global methods singly, so each row's own address is passed, without a class
    // record.
    for (uint32_t i = 0; i < methods.count; ++i)
        hostApi().registerMethod(&methods.rows[i]);
}

}  // namespace

// Both structures are registered ahead of the class, so they are already known to the host when
// the class's methods arrive.
void PluginEntryGamma()
{
    hostApi().registerStructure(&frame::rgbColorStructure());
    hostApi().registerStructure(&plugin::xyzColorStructure());
    registerClass(frame::lutorixClass(), kLutorixProperties, std::size(kLutorixProperties), frame::lutorixMethods(),
                  frame::kLutorixConstants, frame::kLutorixConstantCount);
}

// The tracker has constants but no properties.
void PluginEntryGammaTracker()
{
    registerClass(frame::trackerClass(), nullptr, 0, frame::trackerMethods(), frame::kTrackerConstants,
                  frame::kTrackerConstantCount);
}

// The calibration classes consist of methods alone, so both other tables are empty.
void PluginEntryCalG() { registerClass(frame::calGClass(), nullptr, 0, frame::calGMethods(), nullptr, 0); }
void PluginEntryCalGB() { registerClass(frame::calGBClass(), nullptr, 0, frame::calGBMethods(), nullptr, 0); }
void PluginEntryCalRGB() { registerClass(frame::calRGBClass(), nullptr, 0, frame::calRGBMethods(), nullptr, 0); }

// These two have no class; their rows become global methods.
void PluginEntryUtility() { registerGlobals(frame::utilityMethods()); }
void PluginEntryCMSSupport() { registerGlobals(frame::cmsSupportMethods()); }

void PluginEntryTintaraTarget() { registerClass(frame::targetClass(), nullptr, 0, frame::targetMethods(), nullptr, 0); }

void PluginEntry()
{
    // Each step calls through hostApi(), so the host's callbacks have to be in place before this
    // runs. Nothing here checks a result: a step does not depend on the outcome of the one before
    // it.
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
