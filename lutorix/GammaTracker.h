#pragma once
// The list of display objects: one gamma object per active display (at most 64), each a host
// object of the calibration class that the display's current profile records (gray balanced
// when it records none, or a kind outside 1-3), with a current entry. The tracker holds one
// reference to each host object it lists.
#include "platform/plugin/PluginAbi.h"

#include <QString>

#include <cstdint>

namespace zentyr::lutorix {

class Gamma;

constexpr int kMaxGammaObjects = 64;

class GammaTracker {
public:
    GammaTracker() = default;
    GammaTracker(const GammaTracker&) = delete;
    GammaTracker& operator=(const GammaTracker&) = delete;
    virtual ~GammaTracker();

    virtual int16_t Initialize(int32_t stream);
    virtual ZPObject* GetGammaObjectHost(int32_t index) const;
    virtual void SetCurrentGammaObject(int32_t index);
    virtual void SetCurrentGammaObject(const Gamma* gamma);
    virtual void SetCurrentGammaObjectHost(const ZPObject* host);
    virtual int32_t GetCurrentGammaIndex() const { return mCurrent; }
    virtual void Finish() { SetCurrentGammaObject(mCurrent); }
    // Appends one entry per active display; 0, or the no-display code as a 16-bit value.
    virtual int16_t CreateDefault();
    virtual Gamma* GetGammaObject(int32_t index) const;
    virtual void DeleteGammaObject(const Gamma* gamma);

    void AddGammaObject(Gamma* gamma, ZPObject* host, bool atFront);
    // Replaces the current entry by an object of another kind carrying the same state; a kind
    // outside 1-3 changes nothing.
    void ReplaceCurrent(int32_t kind);
    int32_t GetCount() const { return mCount; }
    Gamma* GetFirstGammaObject() const { return GetGammaObject(0); }
    ZPObject* GetFirstGammaObjectHost() const { return GetGammaObjectHost(0); }
    Gamma* GetNextGammaObject(const Gamma* gamma) const;
    ZPObject* GetNextGammaObjectHost(const ZPObject* host) const;
    Gamma* GetCurrentGammaObject() const { return GetGammaObject(mCurrent); }
    ZPObject* GetCurrentGammaObjectHost() const { return GetGammaObjectHost(mCurrent); }
    int32_t GetKind(int32_t index) const { return inList(index) ? mKinds[index] : 0; }

    int16_t InitializeGammaTracker() { return 0; }
    int16_t DeleteGammaTracker() { return 0; }
    GammaTracker* GetGammaTrackerObject() { return this; }
    void SetGammaTrackerObject(GammaTracker*) {}

private:
    bool inList(int32_t index) const { return index >= 0 && index < mCount; }

    uint32_t mSignature = 0x474D544B;  // 'GMTK'
    uint32_t mFormat = 2;
    int32_t mCount = 0;
    int32_t mCurrent = 0;
    int32_t mKinds[kMaxGammaObjects] = {};
    Gamma* mGammas[kMaxGammaObjects] = {};
    ZPObject* mHosts[kMaxGammaObjects] = {};
};

// The calibration kind the display's current profile records: 2 unless its private record
// (version 3 or later, byte order set) names 1, 2 or 3. Returns the last system error met.
int16_t GetProfileFlavor(const QString& uuid, int32_t* kind);
// A new host object of the kind's calibration class (one reference, for the caller) and its
// gamma object; nullptr for a kind outside 1-3.
Gamma* NewGammaObj(int32_t kind, ZPObject** host);

}  // namespace zentyr::lutorix
