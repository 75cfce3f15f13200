#pragma once
// The identity of the display a gamma object calibrates: its ID and UUID, its place in the
// active-display list, its bounds on the desktop and a name for people.
#include <QString>

#include <cstdint>

namespace zentyr::lutorix {

struct DeviceBounds {
    int16_t top = 0;
    int16_t left = 0;
    int16_t bottom = 0;
    int16_t right = 0;
    bool operator==(const DeviceBounds&) const = default;
};

class DisplayDescriptor {
public:
    DisplayDescriptor() = default;
    DisplayDescriptor(const DisplayDescriptor&) = default;
    DisplayDescriptor& operator=(const DisplayDescriptor&) = default;
    virtual ~DisplayDescriptor() = default;

    // Describes the main display; throws LutorixException{kQVINoDisplays} when there is none.
    virtual void CreateDefault();
    void SetDisplayInformation(const QString& uuid, uint64_t index);
    void UpdateDisplayInformation();

    uint32_t GetCGDirectDisplayID() const { return mDisplayID; }
    const QString& GetDeviceUUIDString() const { return mDisplayUUID; }
    uint64_t GetDisplayIndex() const { return mDisplayIndex; }
    DeviceBounds GetDeviceBounds() const { return mDeviceBounds; }
    void SetDeviceBounds(const DeviceBounds& bounds) { mDeviceBounds = bounds; }
    int64_t GetDisplayRefNum() const { return mRefNum; }
    void SetDisplayRefNum(int64_t refNum) { mRefNum = refNum; }
    int16_t GetDisplayDepth() const { return mDepth; }
    void GetDisplayName(char* buffer) const;  // at least 256 bytes
    void GetSystemName(char* buffer) const;
    void SetDisplayName(const char* name);

private:
    void* mGDHandle = nullptr;
    uint64_t mDisplayIndex = 0;
    uint32_t mDisplayID = 0;
    QString mDisplayUUID;
    DeviceBounds mDeviceBounds;
    int64_t mRefNum = 0;
    int16_t mDepth = 0;
    char mDisplayName[256] = {};
    char mSystemName[256] = {};
};

}  // namespace zentyr::lutorix
