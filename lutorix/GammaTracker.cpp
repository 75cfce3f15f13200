/*
 * Builds and keeps the list of gamma objects for the active displays. The list is three parallel
 * arrays, where one index names a gamma object, its host object and its kind; slots from mCount on
 * are null. CreateDefault takes each display's kind from GetProfileFlavor, gets an object from
 * NewGammaObj, fills it from the profile and passes it to AddGammaObject. From then on the list
 * owns that host reference, until deletion, replacement or the destructor gives it back. Selecting
 * an entry also sets up the colour transforms shared by all gamma objects.
 */
#include "lutorix/GammaTracker.h"

#include "lutorix/Displays.h"
#include "lutorix/Gamma.h"
#include "lutorix/HostCallbacks.h"
#include "lutorix/PluginFrame.h"
#include "lutorix/PrivateTags.h"
#include "lutorix/TintaraTarget.h"
#include "platform/colordevice/ColorDevice.h"

#include <algorithm>

namespace zentyr::lutorix {
namespace {

// Indexed by kind. Slot 0 is a filler because kinds start at 1, so validKind has to pass before
// the lookup.
const char* const kKindClasses[] = {nullptr, "CCalG", "CCalGB", "CCalRGB"};

bool validKind(int32_t kind) { return kind >= kGTCalG && kind <= kGTCalRGB; }

// Names that mark a display of the operating system's maker.
bool isAppleName(const char* name)
{
    // The name is lowered once and the words are lower case already, so "Color LCD" matches "color
    // lcd" anywhere in the name.
    const QString lower = QString::fromUtf8(name).toLower();
    for (const char* word : {"apple", "cinema", "imac", "color lcd"})
        if (lower.contains(QLatin1String(word)))
            return true;
    return false;
}

}  // namespace

Gamma* NewGammaObj(int32_t kind, ZPObject** host)
{
    *host = nullptr;
    if (!validKind(kind))
        return nullptr;
    // A new instance comes with one reference: the one its new owner holds.
    ZPObject* object = hostApi().newInstance(kKindClasses[kind]);
    Gamma* gamma = frame::gammaOf(object);
    // An object without a gamma is of no use to the caller, so its one reference is given back
    // here and *host stays null.
    if (!gamma) {
        if (object)
            hostApi().unlockObject(object);
        return nullptr;
    }
    *host = object;
    return gamma;
}

int16_t GetProfileFlavor(const QString& uuid, int32_t* kind)
{
    *kind = kGTCalGB;
    colordevice::ColorDevice& device = colorDevice();
    const base::Result<QString> path = device.currentProfile(uuid);
    if (!path.ok())
        return static_cast<int16_t>(path.error().code);
    int16_t status = 0;
    std::unique_ptr<ProfileElements> profile = ProfileElements::open(path.value(), &status);
    if (!profile)
        return status;
    TintaraTarget target;
    if (const int16_t code = target.SetProfileRef(std::move(profile)))
        return code;
    // The lambda limits the lifetime of quiet to ReadTarget; it has ended before closeWith closes
    // the target.
    const int16_t read = [&] {
        QuietHost quiet;
        return target.ReadTarget();
    }();
    const auto closeWith = [&](int16_t code) {
        target.CloseTarget();
        return code;
    };
    if (read != 0)
        return closeWith(read);
    // The null test comes last but still guards the dereference below. An older version or an
    // unset byte order is no error: the default kind stands and the result is 0.
    if (target.PD_GetVersion() < 3 || target.PD_GetByteOrder() == 0 || !target.PD_GetPrivateData())
        return closeWith(0);
    // A kind the record cannot mean (a damaged or foreign record) keeps the default.
    const int32_t recorded = recordField<int32_t>(*target.PD_GetPrivateData(), tcpt::kCalType);
    if (validKind(recorded))
        *kind = recorded;
    return closeWith(0);
}

GammaTracker::~GammaTracker()
{
    for (int i = 0; i < kMaxGammaObjects; ++i)
        if (mGammas[i] && mHosts[i])
            hostApi().unlockObject(mHosts[i]);
}

int16_t GammaTracker::Initialize(int32_t)
{
    CreateDefault();
    return 0;
}

int16_t GammaTracker::CreateDefault()
{
    const QVector<display::DisplayInfo> active = displays()->activeDisplays();
    if (active.isEmpty())
        return static_cast<int16_t>(kQVINoDisplays);
    for (int i = 0; i < active.size(); ++i) {
        // The list has room for 64; displays beyond it are not listed.
        if (mCount >= kMaxGammaObjects)
            break;
        const QString uuid = active[i].uuid;
        int32_t kind = kGTCalGB;
        GetProfileFlavor(uuid, &kind);
        ZPObject* host = nullptr;
        Gamma* gamma = NewGammaObj(kind, &host);
        // A display without an object is skipped, so list index and display index can differ: if
        // the second of three fails in an empty list, the third sits at index 1 but its descriptor
        // gets 2.
        if (!gamma)
            continue;
        gamma->CreateDefault();
        gamma->mDisplayDescriptor.SetDisplayInformation(uuid, uint64_t(i));
        char name[256];
        gamma->mDisplayDescriptor.GetDisplayName(name);
        if (isAppleName(name))
            gamma->mIsAppleDisplay = 1;
        gamma->LoadFromProfile(uuid);
        gamma->GammaOn();
        gamma->CalcSamples(nullptr);
        gamma->CalcCorrected();
        gamma->CalcCorrection(nullptr, 0);
        AddGammaObject(gamma, host, false);
    }
    return 0;
}

void GammaTracker::AddGammaObject(Gamma* gamma, ZPObject* host, bool atFront)
{
    // The host reference is taken over in every case: a full list releases it at once, so the
    // caller must not use the host object afterwards.
    if (mCount >= kMaxGammaObjects) {
        if (host)
            hostApi().unlockObject(host);
        return;
    }
    mGammas[mCount] = gamma;
    mHosts[mCount] = host;
    mKinds[mCount] = gamma ? gamma->GetCalType() : 0;
    // The new entry swaps places with the first instead of shifting the rest: adding D at the
    // front of A, B, C gives D, B, C, A.
    if (atFront && mCount > 0) {
        std::swap(mGammas[0], mGammas[mCount]);
        std::swap(mHosts[0], mHosts[mCount]);
        std::swap(mKinds[0], mKinds[mCount]);
    }
    ++mCount;
}

void GammaTracker::DeleteGammaObject(const Gamma* gamma)
{
    const auto found = std::find(std::begin(mGammas), std::end(mGammas), gamma);
    // Empty slots are null, so a null argument would match one of them; the test on gamma rules
    // that out.
    if (gamma && found != std::end(mGammas)) {
        const int at = int(found - std::begin(mGammas));
        ZPObject* host = mHosts[at];
        for (int i = at; i + 1 < kMaxGammaObjects; ++i) {
            mGammas[i] = mGammas[i + 1];
            mHosts[i] = mHosts[i + 1];
            mKinds[i] = mKinds[i + 1];
        }
        --mCount;
        // The shift does not write the last slot, so with 64 entries it would keep a second copy
        // of the final one. Clearing the tail prevents a double release in the destructor.
        for (int i = mCount; i < kMaxGammaObjects; ++i) {
            mGammas[i] = nullptr;
            mHosts[i] = nullptr;
            mKinds[i] = 0;
        }
        if (host)
            hostApi().unlockObject(host);
    }
    // This runs even if nothing was found. With an empty list index 0 is outside it, and the
    // getters return nullptr.
    mCurrent = 0;
}

void GammaTracker::ReplaceCurrent(int32_t kind)
{
    if (!inList(mCurrent))
        return;
    ZPObject* newHost = nullptr;
    Gamma* fresh = NewGammaObj(kind, &newHost);
    if (!fresh)
        return;  // no class for that kind: the entry stays as it is
    *fresh = mGammas[mCurrent];
    // The kind is set after the assignment, which brings over the state of the old object.
    fresh->SetCalType(kind);
    ZPObject* oldHost = mHosts[mCurrent];
    mGammas[mCurrent] = fresh;
    mHosts[mCurrent] = newHost;
    mKinds[mCurrent] = kind;
    // The old host is released last, because the assignment above still reads from its gamma
    // object.
    if (oldHost)
        hostApi().unlockObject(oldHost);
}

Gamma* GammaTracker::GetGammaObject(int32_t index) const { return inList(index) ? mGammas[index] : nullptr; }
ZPObject* GammaTracker::GetGammaObjectHost(int32_t index) const { return inList(index) ? mHosts[index] : nullptr; }

void GammaTracker::SetCurrentGammaObject(int32_t index)
{
    if (index < 0 || index >= mCount || index >= kMaxGammaObjects)
        return;
    mCurrent = index;
    Gamma* gamma = mGammas[index];
    // InitRGB2XYZ is called on the class, not on the entry: the transforms follow the current
    // display, so a change of entry must set them again from its primaries and white.
    if (gamma && gamma->CanCreateCalibration())
        Gamma::InitRGB2XYZ(&gamma->mUncorrectedRed, &gamma->mUncorrectedGreen, &gamma->mUncorrectedBlue,
                           &gamma->mUncorrectedWhite);
}

void GammaTracker::SetCurrentGammaObject(const Gamma* gamma)
{
    const auto found = std::find(std::begin(mGammas), std::end(mGammas), gamma);
    if (gamma && found != std::end(mGammas))
        SetCurrentGammaObject(int32_t(found - std::begin(mGammas)));
}

void GammaTracker::SetCurrentGammaObjectHost(const ZPObject* host)
{
    const auto found = std::find(std::begin(mHosts), std::end(mHosts), host);
    if (host && found != std::end(mHosts))
        SetCurrentGammaObject(int32_t(found - std::begin(mHosts)));
}

Gamma* GammaTracker::GetNextGammaObject(const Gamma* gamma) const
{
    // The slot behind the last entry is null, which ends a walk through the list. The loop stops
    // one slot early so that i + 1 stays inside the array.
    for (int i = 0; gamma && i < kMaxGammaObjects - 1; ++i)
        if (mGammas[i] == gamma)
            return mGammas[i + 1];
    return nullptr;
}

ZPObject* GammaTracker::GetNextGammaObjectHost(const ZPObject* host) const
{
    for (int i = 0; host && i < kMaxGammaObjects - 1; ++i)
        if (mHosts[i] == host)
            return mHosts[i + 1];
    return nullptr;
}

}  // namespace zentyr::lutorix
