#pragma once
// The identity of the display a gamma object calibrates: its ID and UUID, its place in the
// active-display list, its bounds on the desktop and a name for people ("<product>-<unit + 1>").
#include <QString>
#include <QUrl>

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
    // Every field.
    DisplayDescriptor& operator=(const DisplayDescriptor&) = default;
    // Handle, bounds, reference number, depth and names only: not index, ID or UUID.
    DisplayDescriptor& operator=(const DisplayDescriptor* other);
    virtual ~DisplayDescriptor() = default;

    // Describes the main display; throws LutorixException{kQVINoDisplays} when there is none.
    virtual void CreateDefault();
    void SetDisplayInformation(const QString& uuid, uint64_t index);
    void UpdateDisplayInformation();
    // Same system name, reference number, depth and bounds; index, ID and UUID are not compared.
    bool DisplayIsEqual(const DisplayDescriptor& other) const;

    uint32_t GetCGDirectDisplayID() const { return mDisplayID; }
    const QString& GetCFUUIDRef() const { return mDisplayUUID; }
    QString GetDeviceUUIDString() const { return mDisplayUUID; }
    uint64_t GetDisplayIndex() const { return mDisplayIndex; }
    void* GetGDHandle() const { return mGDHandle; }
    DeviceBounds GetDeviceBounds() const { return mDeviceBounds; }
    void SetDeviceBounds(const DeviceBounds& bounds) { mDeviceBounds = bounds; }
    int64_t GetDisplayRefNum() const { return mRefNum; }
    void SetDisplayRefNum(int64_t refNum) { mRefNum = refNum; }
    int16_t GetDisplayDepth() const { return mDepth; }
    void GetDisplayName(char* buffer) const;  // at least 256 bytes
    void GetSystemName(char* buffer) const;
    void SetDisplayName(const char* name);  // at most 255 bytes kept; nullptr changes nothing
    int32_t GetDisplaySResource() const { return 0; }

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

// The product name of a display ("UNKNOWN" when it gives none), without a unit suffix.
QString KnownDisplayForUUID(const QString& uuid);
QString KnownDisplayForID(uint32_t displayId);
QString DisplayNameForID(uint32_t displayId);
// The display's current profile as a file URL; empty when it has none, and then why in cause.
QUrl ProfilePathForDisplay(uint32_t displayId, QString* cause = nullptr);

}  // namespace zentyr::lutorix
