#include "common/plugins/GammaObject.h"

#include "common/plugins/PluginDeclarations.h"
#include "platform/plugin/AbiStructures.h"

#include <array>

namespace zentyr::plugins {
namespace {

using Field = store::RecordGamma::Field;
namespace d = declarations;
using Abi = plugin::XYZColor;
using O = ZPObject*;

// The registered property of each record field.
const char* propertyName(Field field)
{
    switch (field) {
    case Field::mDisplayType: return "mDisplayType";
    case Field::mDisplayTechnology: return "mDisplayTechnology";
    case Field::mBacklightTechnology: return "mBacklightTechnology";
    case Field::mCalibrateThisDisplay: return "mCalibrateThisDisplay";
    case Field::mCertifyThisDisplay: return "mCertifyThisDisplay";
    case Field::mHasBrightness: return "mHasBrightness";
    case Field::mHasContrast: return "mHasContrast";
    case Field::mHasBacklight: return "mHasBacklight";
    case Field::mHasKelvinPresets: return "mHasKelvinPresets";
    case Field::mHasKelvinSlider: return "mHasKelvinSlider";
    case Field::mHasRGBSliders: return "mHasRGBSliders";
    }
    return "";
}

QString fromHost(const plugin::StringRef& string) { return QString::fromStdString(string.text()); }
Abi toAbi(const colour::XYZColor& c) { return {c.X, c.Y, c.Z}; }
colour::XYZColor fromAbi(const Abi& c) { return {c.X, c.Y, c.Z}; }

}  // namespace

struct GammaObject::Entries {
    template <typename Fn>
    struct Entry {
        Fn fn = nullptr;
        void resolve(const plugin::PluginHost& host, const ZPObject* object, const char* declaration)
        {
            fn = object ? reinterpret_cast<Fn>(host.findMethod(object, declaration)) : nullptr;
        }
    };
    using SetColor = Entry<void (*)(O, Abi)>;
    using GetColor = Entry<void (*)(O, Abi*)>;
    using SetThree = Entry<void (*)(O, Abi, Abi, Abi)>;
    using GetText = Entry<void (*)(O, ZPString**)>;
    using Ramp = Entry<int32_t (*)(O, int32_t, const void*)>;
    using GetDouble = Entry<double (*)(O)>;
    using SetDouble = Entry<void (*)(O, double)>;

    Entry<int32_t (*)(O)> getMonitorType;
    Entry<void (*)(O, int32_t)> setMonitorType;
    Entry<uint32_t (*)(O)> getMonitorHandle;
    Entry<void (*)(O, int32_t*, int32_t*, int32_t*, int32_t*, int32_t*)> getMonitorBounds;
    GetText getDeviceUUIDString, getTargetName, getProfileMonitorName, getProfileSensorSN;
    GetColor getAmbientLight, getUncorrectedWhite, getCorrectedWhite, getTargetWhitePoint, getCorrectedGray,
        getCorrectedBlack, getUncorrectedRed, getUncorrectedGreen, getUncorrectedBlue, getUncorrectedBlack,
        getUncorrectedGray, getCorrectedRed, getCorrectedGreen, getCorrectedBlue;
    using GetRamp = Entry<void (*)(O, int32_t*, int32_t*, void*)>;
    std::array<GetRamp, 5> getRamps;  // by StoredRamp - 1
    Entry<void (*)(O, ZPString**, ZPString**)> getProfileName;
    Entry<int32_t (*)(O, ZPString**)> getProfilePath;
    SetColor setAmbientLight, setUncorrectedBlack, setUncorrectedGray, setUncorrectedWhite, setUncWhiteTrue,
        setCorrectedBlack, setCorrectedGray, setCorrectedWhite;
    GetDouble getCorrectedWhiteLuminance, getCorrectedBlackLuminance, getTargetGamma, getTargetBlackLuminance,
        getTargetWhiteLuminance, getUncWhiteLumTrue, getUncorrectedBlackLuminance;
    SetDouble setTargetGamma, setUserBlackLuminance, setUserWhiteLuminance, setTargetFileWhiteLuminance;
    // A global method of the library taking the object first.
    int32_t (*saveProfileQV02)(O, ZPString*, ZPString*, int32_t, bool) = nullptr;
    SetThree setPhosphors, setCorrectedPhosphors;
    Entry<int32_t (*)(O, Abi*, Abi*, Abi*, Abi*)> initRGBXYZ;
    Ramp setSamples, setCorrected, calGSetSamples, calGBSetSamplesG, setSampleLevels;
    Entry<int32_t (*)(O, int32_t, const void*, const void*, const void*, const void*)> calGBSetSamplesRGBG;
    Entry<int32_t (*)(O, int32_t, int32_t)> applyCorrection, applyCorrectionWP;
    Entry<bool (*)(O, int32_t, int32_t, void*)> getCorrection;
    Entry<int32_t (*)(O)> setLinear, getTargetKelvin;
    Entry<int32_t (*)(O, double*, double*)> gammaCalibrated, gammaUncalibrated;
    Entry<int32_t (*)(O)> hasBeenCalibrated, hasBeenCalibratedToTargetTemp, hasBeenValidated;
    Entry<void (*)(O)> setCalibrationDateTime, gammaOn, gammaOff, targetHasChanged;
    Entry<uint32_t (*)(O, int32_t)> getRawTimeStamp;
    Entry<void (*)(O, int32_t, int32_t, int32_t)> setWhitePointScale;
    Entry<void (*)(O, int32_t)> setTargetWhitePointKelvin;
    SetDouble setTargetFileBlackLuminance;
    Entry<void (*)(O, ZPString*)> setTargetName;
    Entry<int32_t (*)(O, Abi*)> getTargetGray;

    Entries(const plugin::PluginHost& host, const ZPObject* object)
    {
        auto r = [&](auto& entry, const char* declaration) { entry.resolve(host, object, declaration); };
        r(getMonitorType, d::kGetMonitorType);
        r(setMonitorType, d::kSetMonitorType);
        r(getMonitorHandle, d::kGetMonitorHandle);
        r(getMonitorBounds, d::kGetMonitorBounds);
        r(getDeviceUUIDString, d::kGetDeviceUUIDString);
        r(getTargetName, d::kGetTargetName);
        r(getProfileMonitorName, d::kGetProfileMonitorName);
        r(getProfileSensorSN, d::kGetProfileSensorSN);
        r(getAmbientLight, d::kGetAmbientLight);
        r(setAmbientLight, d::kSetAmbientLight);
        r(getUncorrectedWhite, d::kGetUncorrectedWhite);
        r(getCorrectedWhite, d::kGetCorrectedWhite);
        r(getCorrectedGray, d::kGetCorrectedGray);
        r(getCorrectedBlack, d::kGetCorrectedBlack);
        r(getUncorrectedRed, d::kGetUncorrectedRed);
        r(getUncorrectedGreen, d::kGetUncorrectedGreen);
        r(getUncorrectedBlue, d::kGetUncorrectedBlue);
        r(getTargetWhitePoint, d::kGetTargetWhitePoint);
        r(getProfileName, d::kGetProfileName);
        r(getProfilePath, d::kGetProfilePath);
        r(setUncorrectedBlack, d::kSetUncorrectedBlack);
        r(setUncorrectedGray, d::kSetUncorrectedGray);
        r(setUncorrectedWhite, d::kSetUncorrectedWhite);
        r(setUncWhiteTrue, d::kSetUncWhiteTrue);
        r(setCorrectedBlack, d::kSetCorrectedBlack);
        r(setCorrectedGray, d::kSetCorrectedGray);
        r(setCorrectedWhite, d::kSetCorrectedWhite);
        r(getCorrectedWhiteLuminance, d::kGetCorrectedWhiteLuminance);
        r(getCorrectedBlackLuminance, d::kGetCorrectedBlackLuminance);
        r(gammaCalibrated, d::kGammaCalibrated);
        r(gammaUncalibrated, d::kGammaUncalibrated);
        r(hasBeenCalibrated, d::kHasBeenCalibrated);
        r(hasBeenCalibratedToTargetTemp, d::kHasBeenCalibratedToTargetTemp);
        r(hasBeenValidated, d::kHasBeenValidated);
        r(getUncWhiteLumTrue, d::kGetUncWhiteLumTrue);
        r(getUncorrectedBlackLuminance, d::kGetUncorrectedBlackLuminance);
        r(getCorrectedRed, d::kGetCorrectedRed);
        r(getCorrectedGreen, d::kGetCorrectedGreen);
        r(getCorrectedBlue, d::kGetCorrectedBlue);
        r(getTargetGamma, d::kGetTargetGamma);
        r(getTargetBlackLuminance, d::kGetTargetBlackLuminance);
        r(getTargetWhiteLuminance, d::kGetTargetWhiteLuminance);
        r(setTargetGamma, d::kSetTargetGamma);
        r(setUserBlackLuminance, d::kSetUserBlackLuminance);
        r(setUserWhiteLuminance, d::kSetUserWhiteLuminance);
        r(setTargetFileWhiteLuminance, d::kSetTargetFileWhiteLuminance);
        saveProfileQV02 = reinterpret_cast<decltype(saveProfileQV02)>(host.findGlobalMethod(d::kSaveProfileToDiskQV02));
        r(setPhosphors, d::kSetPhosphors);
        r(setCorrectedPhosphors, d::kSetCorrectedPhosphors);
        r(initRGBXYZ, d::kInitRGBXYZ);
        r(setSamples, d::kSetSamples);
        r(setSampleLevels, d::kSetSampleLevels);
        r(setCorrected, d::kSetCorrected);
        r(calGSetSamples, d::kCalGSetSamples);
        r(calGBSetSamplesG, d::kCalGBSetSamplesG);
        r(calGBSetSamplesRGBG, d::kCalGBSetSamplesRGBG);
        r(applyCorrection, d::kApplyCorrection);
        r(applyCorrectionWP, d::kApplyCorrectionWP);
        r(getCorrection, d::kGetCorrection);
        r(setLinear, d::kSetLinear);
        r(gammaOn, d::kGammaOn);
        r(gammaOff, d::kGammaOff);
        r(getTargetKelvin, d::kGetTargetKelvin);
        r(setCalibrationDateTime, d::kSetCalibrationDateTime);
        r(targetHasChanged, d::kTargetHasChanged);
        r(getRawTimeStamp, d::kGetRawTimeStamp);
        r(setWhitePointScale, d::kSetWhitePointScale);
        r(setTargetWhitePointKelvin, d::kSetTargetWhitePointKelvin);
        r(setTargetFileBlackLuminance, d::kSetTargetFileBlackLuminance);
        r(setTargetName, d::kSetTargetName);
        r(getTargetGray, d::kGetTargetGray);
        r(getUncorrectedBlack, d::kGetUncorrectedBlack);
        r(getUncorrectedGray, d::kGetUncorrectedGray);
        const char* const ramps[] = {d::kGetUncorrectedRampRed, d::kGetUncorrectedRampGrn, d::kGetUncorrectedRampBlu,
                                     d::kGetUncorrectedRampWhi, d::kGetCorrectedRampWhi};
        for (size_t i = 0; i < getRamps.size(); ++i)
            r(getRamps[i], ramps[i]);
    }
};

GammaObject::GammaObject(const plugin::PluginHost& host, plugin::ObjectRef object)
    : m_host(&host), m_object(std::move(object)), m_kind(kindOf(host, m_object.get())),
      m_entries(std::make_shared<const Entries>(host, m_object.get()))
{
}

GammaKind GammaObject::kindOf(const plugin::PluginHost& host, const ZPObject* object)
{
    // Up the class chain: a subclass of a calibration kind is of that kind.
    for (const ZPClassDefinition* c = object ? plugin::PluginHost::classOf(object) : nullptr; c;
         c = c->superName && *c->superName ? host.findClass(c->superName) : nullptr) {
        const std::string_view name(c->name);
        if (name == d::kCalGClass)
            return GammaKind::CalG;
        if (name == d::kCalGBClass)
            return GammaKind::CalGB;
        if (name == d::kCalRGBClass)
            return GammaKind::CalRGB;
    }
    return GammaKind::Lutorix;
}

int64_t GammaObject::property(const char* name) const
{
    const ZPPropertyDefinition* definition = m_host->findProperty(d::kLutorixClass, name);
    if (!definition || !definition->getter || !m_object)
        return 0;
    return reinterpret_cast<int32_t (*)(ZPObject*)>(definition->getter)(m_object.get());
}

void GammaObject::setProperty(const char* name, int64_t value)
{
    const ZPPropertyDefinition* definition = m_host->findProperty(d::kLutorixClass, name);
    if (definition && definition->setter && m_object)
        reinterpret_cast<void (*)(ZPObject*, int32_t)>(definition->setter)(m_object.get(), static_cast<int32_t>(value));
}

namespace {

template <typename Entry>
QString textOf(const Entry& entry, ZPObject* object)
{
    plugin::StringRef value(std::string_view{});
    if (entry.fn)
        entry.fn(object, value.out());
    return fromHost(value);
}

template <typename Entry>
colour::XYZColor colorOf(const Entry& entry, ZPObject* object, Abi fallback = {})
{
    if (entry.fn)
        entry.fn(object, &fallback);
    return fromAbi(fallback);
}

template <typename Entry>
void setColor(const Entry& entry, ZPObject* object, const colour::XYZColor& color)
{
    if (entry.fn)
        entry.fn(object, toAbi(color));
}

template <typename Entry>
void setThree(const Entry& entry, ZPObject* object, const colour::XYZColor& a, const colour::XYZColor& b,
              const colour::XYZColor& c)
{
    if (entry.fn)
        entry.fn(object, toAbi(a), toAbi(b), toAbi(c));
}

template <typename Entry>
int32_t ramp(const Entry& entry, ZPObject* object, int32_t count, const SampleBlock& block)
{
    return entry.fn ? entry.fn(object, count, block.data()) : kMemberMissing;
}

template <typename Entry, typename R>
R valueOf(const Entry& entry, ZPObject* object, R fallback)
{
    return entry.fn ? entry.fn(object) : fallback;
}

template <typename Entry, typename... Args>
void callIf(const Entry& entry, ZPObject* object, Args... args)
{
    if (entry.fn)
        entry.fn(object, args...);
}

}  // namespace

int64_t GammaObject::mDI_Index() const { return property("mDI_Index"); }
void GammaObject::setDI_Index(int64_t index) { setProperty("mDI_Index", index); }
int64_t GammaObject::field(Field field) const { return property(propertyName(field)); }
void GammaObject::setField(Field field, int64_t value) { setProperty(propertyName(field), value); }

int64_t GammaObject::GetMonitorType() const
{
    return valueOf(m_entries->getMonitorType, m_object.get(), int32_t(store::gamma_codes::kGA_MonitorUNK));
}

void GammaObject::SetMonitorType(int64_t code)
{
    callIf(m_entries->setMonitorType, m_object.get(), static_cast<int32_t>(code));
}

display::DisplayId GammaObject::GetMonitorHandle() const
{
    return valueOf(m_entries->getMonitorHandle, m_object.get(), uint32_t(0));
}

store::MonitorBounds GammaObject::GetMonitorBounds() const
{
    int32_t top = 0, left = 0, width = 0, height = 0, depth = 0;
    callIf(m_entries->getMonitorBounds, m_object.get(), &top, &left, &width, &height, &depth);
    return {top, left, width, height, depth};
}

QString GammaObject::GetDeviceUUIDString() const { return textOf(m_entries->getDeviceUUIDString, m_object.get()); }
QString GammaObject::GetTargetName() const { return textOf(m_entries->getTargetName, m_object.get()); }
QString GammaObject::GetProfileMonitorName() const { return textOf(m_entries->getProfileMonitorName, m_object.get()); }
QString GammaObject::GetProfileSensorSN() const { return textOf(m_entries->getProfileSensorSN, m_object.get()); }

double GammaObject::GetAmbientLightY() const
{
    return colorOf(m_entries->getAmbientLight, m_object.get(), Abi{-1, -1, -1}).Y;
}

IGamma::XYZ GammaObject::GetAmbientLight() const
{
    return colorOf(m_entries->getAmbientLight, m_object.get(), Abi{-1, -1, -1});
}

void GammaObject::SetAmbientLight(const XYZ& reading) { setColor(m_entries->setAmbientLight, m_object.get(), reading); }

void GammaObject::GetProfileName(QString& name, QString& extension) const
{
    if (!m_entries->getProfileName.fn) {
        name = QStringLiteral("unknown");
        extension.clear();
        return;
    }
    plugin::StringRef nameText(std::string_view{}), extensionText(std::string_view{});
    m_entries->getProfileName.fn(m_object.get(), nameText.out(), extensionText.out());
    name = fromHost(nameText);
    extension = fromHost(extensionText);
}

QString GammaObject::GetProfilePath() const
{
    if (!m_entries->getProfilePath.fn)
        return QStringLiteral("unknown");
    plugin::StringRef path(std::string_view{});
    m_entries->getProfilePath.fn(m_object.get(), path.out());
    return fromHost(path);
}

void GammaObject::SetUncorrectedBlack(const XYZ& c) { setColor(m_entries->setUncorrectedBlack, m_object.get(), c); }
void GammaObject::SetUncorrectedGray(const XYZ& c) { setColor(m_entries->setUncorrectedGray, m_object.get(), c); }
void GammaObject::SetUncorrectedWhite(const XYZ& c) { setColor(m_entries->setUncorrectedWhite, m_object.get(), c); }
void GammaObject::SetUncWhiteTrue(const XYZ& c) { setColor(m_entries->setUncWhiteTrue, m_object.get(), c); }
void GammaObject::SetCorrectedBlack(const XYZ& c) { setColor(m_entries->setCorrectedBlack, m_object.get(), c); }
void GammaObject::SetCorrectedGray(const XYZ& c) { setColor(m_entries->setCorrectedGray, m_object.get(), c); }
void GammaObject::SetCorrectedWhite(const XYZ& c) { setColor(m_entries->setCorrectedWhite, m_object.get(), c); }
IGamma::XYZ GammaObject::GetUncorrectedWhite() const { return colorOf(m_entries->getUncorrectedWhite, m_object.get()); }
IGamma::XYZ GammaObject::GetCorrectedWhite() const { return colorOf(m_entries->getCorrectedWhite, m_object.get()); }
IGamma::XYZ GammaObject::GetCorrectedGray() const { return colorOf(m_entries->getCorrectedGray, m_object.get()); }
IGamma::XYZ GammaObject::GetCorrectedBlack() const { return colorOf(m_entries->getCorrectedBlack, m_object.get()); }
IGamma::XYZ GammaObject::GetUncorrectedRed() const { return colorOf(m_entries->getUncorrectedRed, m_object.get()); }
IGamma::XYZ GammaObject::GetUncorrectedGreen() const { return colorOf(m_entries->getUncorrectedGreen, m_object.get()); }
IGamma::XYZ GammaObject::GetUncorrectedBlue() const { return colorOf(m_entries->getUncorrectedBlue, m_object.get()); }
IGamma::XYZ GammaObject::GetTargetWhitePoint() const { return colorOf(m_entries->getTargetWhitePoint, m_object.get()); }

int32_t GammaObject::GetTargetGray(XYZ& gray) const
{
    Abi value = toAbi(gray);
    if (!m_entries->getTargetGray.fn)
        return kMemberMissing;
    const int32_t neutral = m_entries->getTargetGray.fn(m_object.get(), &value);
    gray = fromAbi(value);
    return neutral;
}

double GammaObject::GetCorrectedWhiteLuminance() const
{
    return valueOf(m_entries->getCorrectedWhiteLuminance, m_object.get(), 0.0);
}

double GammaObject::GetCorrectedBlackLuminance() const
{
    return valueOf(m_entries->getCorrectedBlackLuminance, m_object.get(), 0.0);
}

namespace {

// A gamma fit: both results 0 unless the library fits one.
template <typename Entry>
int32_t fittedGamma(const Entry& entry, ZPObject* object, double& gamma, double& fit)
{
    gamma = 0;
    fit = 0;
    return entry.fn ? entry.fn(object, &gamma, &fit) : kMemberMissing;
}

}  // namespace

int32_t GammaObject::GammaCalibrated(double& gamma, double& fit) const
{
    return fittedGamma(m_entries->gammaCalibrated, m_object.get(), gamma, fit);
}

int32_t GammaObject::GammaUncalibrated(double& gamma, double& fit) const
{
    return fittedGamma(m_entries->gammaUncalibrated, m_object.get(), gamma, fit);
}

int32_t GammaObject::HasBeenCalibrated() const { return valueOf(m_entries->hasBeenCalibrated, m_object.get(), 0); }
int32_t GammaObject::HasBeenCalibratedToTargetTemp() const
{
    return valueOf(m_entries->hasBeenCalibratedToTargetTemp, m_object.get(), 0);
}
int32_t GammaObject::HasBeenValidated() const { return valueOf(m_entries->hasBeenValidated, m_object.get(), 0); }
double GammaObject::GetUncWhiteLumTrue() const { return valueOf(m_entries->getUncWhiteLumTrue, m_object.get(), 0.0); }
double GammaObject::GetUncorrectedBlackLuminance() const
{
    return valueOf(m_entries->getUncorrectedBlackLuminance, m_object.get(), 0.0);
}
IGamma::XYZ GammaObject::GetUncorrectedBlack() const { return colorOf(m_entries->getUncorrectedBlack, m_object.get()); }
IGamma::XYZ GammaObject::GetUncorrectedGray() const { return colorOf(m_entries->getUncorrectedGray, m_object.get()); }
IGamma::XYZ GammaObject::GetCorrectedRed() const { return colorOf(m_entries->getCorrectedRed, m_object.get()); }
IGamma::XYZ GammaObject::GetCorrectedGreen() const { return colorOf(m_entries->getCorrectedGreen, m_object.get()); }
IGamma::XYZ GammaObject::GetCorrectedBlue() const { return colorOf(m_entries->getCorrectedBlue, m_object.get()); }

void GammaObject::GetRamp(StoredRamp ramp, int32_t& count, int32_t& time, std::byte* buffer) const
{
    const auto index = static_cast<size_t>(ramp) - 1;
    count = -1;
    time = 0;
    if (index < m_entries->getRamps.size() && m_entries->getRamps[index].fn)
        m_entries->getRamps[index].fn(m_object.get(), &count, &time, buffer);
}

void GammaObject::SetPhosphors(const XYZ& red, const XYZ& green, const XYZ& blue)
{
    setThree(m_entries->setPhosphors, m_object.get(), red, green, blue);
}

void GammaObject::SetCorrectedPhosphors(const XYZ& red, const XYZ& green, const XYZ& blue)
{
    setThree(m_entries->setCorrectedPhosphors, m_object.get(), red, green, blue);
}

int32_t GammaObject::InitRGBXYZ(XYZ& red, XYZ& green, XYZ& blue, XYZ& white)
{
    if (!m_entries->initRGBXYZ.fn)
        return kMemberMissing;
    Abi r = toAbi(red), g = toAbi(green), b = toAbi(blue), w = toAbi(white);
    const int32_t status = m_entries->initRGBXYZ.fn(m_object.get(), &r, &g, &b, &w);
    red = fromAbi(r), green = fromAbi(g), blue = fromAbi(b), white = fromAbi(w);
    return status;
}

int32_t GammaObject::SetSamples(int32_t count, const SampleBlock& samples)
{
    return ramp(m_entries->setSamples, m_object.get(), count, samples);
}

int32_t GammaObject::SetCorrected(int32_t count, const SampleBlock& gray)
{
    return ramp(m_entries->setCorrected, m_object.get(), count, gray);
}

int32_t GammaObject::CalG_SetSamples(int32_t count, const SampleBlock& gray)
{
    return ramp(m_entries->calGSetSamples, m_object.get(), count, gray);
}

int32_t GammaObject::SetSampleLevels(const std::vector<double>& levels)
{
    const auto& entry = m_entries->setSampleLevels;
    return entry.fn ? entry.fn(m_object.get(), int32_t(levels.size()), levels.data()) : kMemberMissing;
}

int32_t GammaObject::CalGB_SetSamplesG(int32_t count, const SampleBlock& gray)
{
    return ramp(m_entries->calGBSetSamplesG, m_object.get(), count, gray);
}

int32_t GammaObject::CalGB_SetSamplesRGBG(int32_t count, const SampleBlock& red, const SampleBlock& green,
                                          const SampleBlock& blue, const SampleBlock& gray)
{
    const auto& entry = m_entries->calGBSetSamplesRGBG;
    return entry.fn ? entry.fn(m_object.get(), count, red.data(), green.data(), blue.data(), gray.data())
                    : kMemberMissing;
}

int32_t GammaObject::ApplyCorrection(int32_t reportErrors, int32_t includeLuminance)
{
    const auto& entry = m_entries->applyCorrection;
    return entry.fn ? entry.fn(m_object.get(), reportErrors, includeLuminance) : kMemberMissing;
}

int32_t GammaObject::ApplyCorrectionWP(int32_t reportErrors, int32_t includeLuminance)
{
    const auto& entry = m_entries->applyCorrectionWP;
    return entry.fn ? entry.fn(m_object.get(), reportErrors, includeLuminance) : kMemberMissing;
}

bool GammaObject::GetCorrection(int32_t channel, std::vector<double>& points) const
{
    const auto& entry = m_entries->getCorrection;
    return entry.fn && !points.empty() &&
        entry.fn(m_object.get(), channel, static_cast<int32_t>(points.size()), points.data());
}

int32_t GammaObject::SetLinear() { return valueOf(m_entries->setLinear, m_object.get(), kMemberMissing); }
void GammaObject::SetCalibrationDateTime() { callIf(m_entries->setCalibrationDateTime, m_object.get()); }
void GammaObject::TargetHasChanged() { callIf(m_entries->targetHasChanged, m_object.get()); }
void GammaObject::GammaOn() { callIf(m_entries->gammaOn, m_object.get()); }
void GammaObject::GammaOff() { callIf(m_entries->gammaOff, m_object.get()); }
int64_t GammaObject::mAmbientLight() const { return property(d::kAmbientLightProperty); }
int64_t GammaObject::mGrayBalanced() const { return property(d::kGrayBalancedProperty); }
int64_t GammaObject::mIsAppleDisplay() const { return property(d::kIsAppleDisplayProperty); }
void GammaObject::setAppleDisplay(int64_t on) { setProperty(d::kIsAppleDisplayProperty, on); }

void GammaObject::SetTargetFileWhiteLuminance(double value)
{
    callIf(m_entries->setTargetFileWhiteLuminance, m_object.get(), value);
}

int32_t GammaObject::SaveProfileToDisk(const QString& name, const QString& qv02Text, int32_t singlePointGamma,
                                       bool setSysProfile)
{
    if (!m_entries->saveProfileQV02)
        return kMemberMissing;
    const plugin::StringRef nameText(name.toStdString()), qv02(qv02Text.toStdString());
    return m_entries->saveProfileQV02(m_object.get(), nameText.get(), qv02.get(), singlePointGamma, setSysProfile);
}

uint32_t GammaObject::GetRawTimeStamp(int32_t ramp) const
{
    const auto& entry = m_entries->getRawTimeStamp;
    return entry.fn ? entry.fn(m_object.get(), ramp) : 0;
}

void GammaObject::SetWhitePointScale(int32_t red, int32_t green, int32_t blue)
{
    callIf(m_entries->setWhitePointScale, m_object.get(), red, green, blue);
}

double GammaObject::GetTargetGamma() const { return valueOf(m_entries->getTargetGamma, m_object.get(), 0.0); }
void GammaObject::SetTargetGamma(double gamma) { callIf(m_entries->setTargetGamma, m_object.get(), gamma); }
int32_t GammaObject::GetTargetKelvin() const { return valueOf(m_entries->getTargetKelvin, m_object.get(), -1); }

double GammaObject::GetTargetBlackLuminance() const
{
    return valueOf(m_entries->getTargetBlackLuminance, m_object.get(), -1.0);
}

double GammaObject::GetTargetWhiteLuminance() const
{
    return valueOf(m_entries->getTargetWhiteLuminance, m_object.get(), -1.0);
}

void GammaObject::SetUserBlackLuminance(double value)
{
    callIf(m_entries->setUserBlackLuminance, m_object.get(), value);
}

void GammaObject::SetUserWhiteLuminance(double value)
{
    callIf(m_entries->setUserWhiteLuminance, m_object.get(), value);
}

void GammaObject::SetTargetWhitePoint(int32_t kelvin)
{
    callIf(m_entries->setTargetWhitePointKelvin, m_object.get(), kelvin);
}

void GammaObject::SetTargetFileBlackLuminance(double value)
{
    callIf(m_entries->setTargetFileBlackLuminance, m_object.get(), value);
}

void GammaObject::SetTargetName(const QString& name)
{
    // The library keeps at most 1023 bytes of the system's text encoding.
    const plugin::StringRef text(name.toLocal8Bit().toStdString());
    callIf(m_entries->setTargetName, m_object.get(), text.get());
}

std::vector<GammaObject> GammaObject::trackerObjects(const plugin::PluginHost& host, ZPObject* tracker)
{
    std::vector<GammaObject> objects;
    if (!tracker)
        return objects;
    auto count = reinterpret_cast<int32_t (*)(O)>(host.findMethod(tracker, d::kGetCount));
    auto at = reinterpret_cast<O (*)(O, int32_t)>(host.findMethod(tracker, d::kGetGammaObject));
    if (!count || !at)
        return objects;
    const int32_t n = count(tracker);
    for (int32_t i = 0; i < n; ++i)
        if (ZPObject* object = at(tracker, i))  // the library added a reference for us
            objects.emplace_back(host, plugin::ObjectRef(object));
    return objects;
}

}  // namespace zentyr::plugins
