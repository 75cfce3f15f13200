#pragma once
// The plug-in frame: the class definition records of the six plug-in classes, the per-object
// pointer slot that ties each host object to its native object, the constructors and
// destructors of the object model, the registered structures and constants, and the global
// method wrappers. The module's registration functions fill the member tables into these
// records and register them in order.
#include "platform/plugin/PluginAbi.h"

#include <cstdint>

namespace zentyr::lutorix {
class Gamma;
struct GammaState;
class GammaTracker;
class TintaraTarget;
}  // namespace zentyr::lutorix

namespace zentyr::lutorix::frame {

constexpr double LutorixVersionNumber = 5.4;
extern const char LutorixVersionString[];

// One pointer per class of an object's chain.
struct NativeSlot {
    void* native;
};

ZPClassDefinition& lutorixClass();
ZPClassDefinition& trackerClass();
ZPClassDefinition& calGClass();
ZPClassDefinition& calGBClass();
ZPClassDefinition& calRGBClass();
ZPClassDefinition& targetClass();

const ZPStructureDefinition& rgbColorStructure();

extern const ZPConstantDefinition kLutorixConstants[];
extern const uint32_t kLutorixConstantCount;
extern const ZPConstantDefinition kTrackerConstants[];
extern const uint32_t kTrackerConstantCount;

// The native gamma object of a Lutorix object (any of its calibration classes), or nullptr.
Gamma* gammaOf(ZPObject* self);
// The slot of a class in an object's chain, or nullptr when the host gives none.
NativeSlot* slotOf(ZPObject* self, const ZPClassDefinition& definition);

// The native object of a LutorixTracker or CTintaraTarget object, or nullptr.
GammaTracker* trackerOf(ZPObject* self);
TintaraTarget* targetOf(ZPObject* self);

// Native gamma objects alive in this copy of the library (one per calibration-class object).
int liveGammaObjects();

// Global method wrappers (Utility group).
void Kelvin2XYZWrapper(int32_t kelvin, double* X, double* Y, double* Z);
void RBA_SetObjectWrapper(ZPObject* object);
void RGB2XYZWrapper(double R, double G, double B, double* X, double* Y, double* Z);
void XYZ2RGBWrapper(double X, double Y, double Z, double* R, double* G, double* B);
uint32_t StayAwakeWrapper();
void GoBackToSleepWrapper(uint32_t timer);
int32_t UnixTimeWrapper();

}  // namespace zentyr::lutorix::frame

namespace zentyr::lutorix::frame {

// Integer property accessors of Lutorix: one field of the native gamma object each; an object
// without a native object reads 0 and ignores writes.
template <int32_t GammaState::*Field>
int32_t getProperty(ZPObject* self);
template <int32_t GammaState::*Field>
void setProperty(ZPObject* self, int32_t value);

}  // namespace zentyr::lutorix::frame
