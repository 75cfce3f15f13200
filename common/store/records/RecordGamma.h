#pragma once
// The members of a display's gamma object (the calibration library's per-display object)
// that the display records read and write. The library's typed proxy implements it; tests
// use a fake.
#include "platform/display/DisplayServices.h"

#include <QString>

#include <cstdint>

namespace zentyr::store {

// Classification codes of the gamma object.
namespace gamma_codes {
inline constexpr int64_t kTypeUnspecified = 0, kTypeDesktop = 1, kTypeLaptop = 2, kTypeFrontProjector = 3,
                         kTypeRearProjector = 4, kTypeDigitalFrame = 5;
inline constexpr int64_t kTechnologyUnspecified = 0, kTechnologyCRT = 1, kTechnologyLCD = 2, kTechnologyDLP = 3,
                         kTechnologyPlasma = 4;
inline constexpr int64_t kGA_MonitorUNK = -1, kGA_MonitorLCD = 0, kGA_MonitorCRT = 1, kGA_MonitorProjector = 2,
                         kGA_MonitorLaptop = 3;
}  // namespace gamma_codes

struct MonitorBounds {
    int64_t top = 0, left = 0, width = 0, height = 0, depth = 0;
};

class RecordGamma {
public:
    // The integer properties the records carry, in the order linking copies them.
    enum class Field {
        mDisplayType,
        mDisplayTechnology,
        mBacklightTechnology,
        mCalibrateThisDisplay,
        mCertifyThisDisplay,
        mHasBrightness,
        mHasContrast,
        mHasBacklight,
        mHasKelvinPresets,
        mHasKelvinSlider,
        mHasRGBSliders,
    };

    virtual ~RecordGamma() = default;
    virtual int64_t mDI_Index() const = 0;
    virtual void setDI_Index(int64_t index) = 0;
    virtual int64_t field(Field field) const = 0;
    virtual void setField(Field field, int64_t value) = 0;
    virtual int64_t GetMonitorType() const = 0;
    virtual void SetMonitorType(int64_t code) = 0;
    virtual display::DisplayId GetMonitorHandle() const = 0;
    virtual MonitorBounds GetMonitorBounds() const = 0;
    virtual QString GetDeviceUUIDString() const = 0;
    virtual QString GetTargetName() const = 0;
    // The Y of the ambient light the object holds (-1 without a measurement).
    virtual double GetAmbientLightY() const = 0;
    // "unknown" and "" without a current profile.
    virtual void GetProfileName(QString& name, QString& extension) const = 0;
    // "unknown" without a current profile.
    virtual QString GetProfilePath() const = 0;
};

}  // namespace zentyr::store
