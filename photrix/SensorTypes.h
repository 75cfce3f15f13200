#pragma once
// The records and codes shared by the sensor classes and the plug-in members.
#include "platform/plugin/AbiStructures.h"

#include <cstdint>

namespace zentyr::photrix {

// The host's XYZColor, passed by reference and written in place.
using xyzColor = plugin::XYZColor;

struct RGBColour {
    uint16_t red;
    uint16_t green;
    uint16_t blue;
};

// Parameter record of GetParam/SetParam and of the model operations that take a request block.
struct CS_Param {
    uint32_t selector;
    int32_t value;
    uint8_t realValue[16];  ///< a single-precision value in the first four bytes, when the selector carries one
    void* request;          ///< request block of GetReadings and GetXYZEx
    float real() const;
    void setReal(float v);
};

struct DateTimeRec {
    int16_t year;
    int16_t month;
    int16_t day;
    int16_t hour;
    int16_t minute;
    int16_t second;
    int16_t dayOfWeek;
};

// Sensor types (GetSensorType); only kNoSensor to kZentyrFUSB have classes.
enum SensorType : int32_t {
    kNoSensor = 0,
    kZentyrCUSB = 1,
    kZentyrDUSB = 2,
    kZentyrFUSB = 3,
    kGrayLine = 5,
    kXRiteDTP92USB = 6,
    kXRiteDTP92SER = 7,
    kCA100 = 8,
    kGretag = 9,
};

// Result codes of a sensor without a device.
constexpr int32_t kNoReadingXYZ = -9898;
constexpr int32_t kNoReadingAdaptive = -8989;
constexpr int32_t kNoReadingAmbient = -7676;
constexpr int32_t kParamNotSupported = -43;

// The sensor texts (device information, port name) are written into buffers of this size.
constexpr int kSensorTextSize = 256;

// Four characters packed into an integer, first character in the lowest byte.
constexpr uint64_t packPortType(const char (&text)[5])
{
    return uint64_t(uint8_t(text[0])) | uint64_t(uint8_t(text[1])) << 8 | uint64_t(uint8_t(text[2])) << 16 |
        uint64_t(uint8_t(text[3])) << 24;
}

}  // namespace zentyr::photrix
