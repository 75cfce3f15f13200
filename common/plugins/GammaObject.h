#pragma once
// The typed proxy of one Lutorix display object. Its members are resolved once, by
// declaration, when the proxy is made (the object's class decides which kind members it
// finds), then called through their entries. Holds one reference to the object. A member the
// library lacks answers as an object without a display would (0, empty texts, "unknown"), or
// kMemberMissing where the library answers a status.
#include "common/plugins/IGamma.h"
#include "platform/plugin/PluginHost.h"

#include <memory>
#include <vector>

namespace zentyr::plugins {

class GammaObject : public IGamma {
public:
    GammaObject(const plugin::PluginHost& host, plugin::ObjectRef object);

    ZPObject* object() const { return m_object.get(); }
    // The library class of an object (nullptr counts as plain Lutorix).
    static GammaKind kindOf(const plugin::PluginHost& host, const ZPObject* object);

    int64_t mDI_Index() const override;
    void setDI_Index(int64_t index) override;
    int64_t field(Field field) const override;
    void setField(Field field, int64_t value) override;
    int64_t GetMonitorType() const override;
    void SetMonitorType(int64_t code) override;
    display::DisplayId GetMonitorHandle() const override;
    store::MonitorBounds GetMonitorBounds() const override;
    QString GetDeviceUUIDString() const override;
    QString GetTargetName() const override;
    double GetAmbientLightY() const override;
    void GetProfileName(QString& name, QString& extension) const override;
    QString GetProfilePath() const override;

    GammaKind kind() const override { return m_kind; }
    void SetUncorrectedBlack(const XYZ& color) override;
    void SetUncorrectedGray(const XYZ& color) override;
    void SetUncorrectedWhite(const XYZ& color) override;
    XYZ GetUncorrectedWhite() const override;
    void SetUncWhiteTrue(const XYZ& color) override;
    void SetCorrectedBlack(const XYZ& color) override;
    void SetCorrectedGray(const XYZ& color) override;
    void SetCorrectedWhite(const XYZ& color) override;
    XYZ GetCorrectedWhite() const override;
    XYZ GetCorrectedGray() const override;
    XYZ GetCorrectedBlack() const override;
    XYZ GetUncorrectedRed() const override;
    XYZ GetUncorrectedGreen() const override;
    XYZ GetUncorrectedBlue() const override;
    double GetCorrectedWhiteLuminance() const override;
    void SetPhosphors(const XYZ& red, const XYZ& green, const XYZ& blue) override;
    void SetCorrectedPhosphors(const XYZ& red, const XYZ& green, const XYZ& blue) override;
    int32_t InitRGBXYZ(XYZ& red, XYZ& green, XYZ& blue, XYZ& white) override;
    int32_t SetSamples(int32_t count, const SampleBlock& samples) override;
    int32_t SetCorrected(int32_t count, const SampleBlock& gray) override;
    int32_t CalG_SetSamples(int32_t count, const SampleBlock& gray) override;
    int32_t SetSampleLevels(const std::vector<double>& levels) override;
    int32_t CalGB_SetSamplesG(int32_t count, const SampleBlock& gray) override;
    int32_t CalGB_SetSamplesRGBG(int32_t count, const SampleBlock& red, const SampleBlock& green,
                                 const SampleBlock& blue, const SampleBlock& gray) override;
    int32_t ApplyCorrection(int32_t reportErrors, int32_t includeLuminance = 0) override;
    int32_t ApplyCorrectionWP(int32_t reportErrors, int32_t includeLuminance) override;
    bool GetCorrection(int32_t channel, std::vector<double>& points) const override;
    int32_t SetLinear() override;
    void SetCalibrationDateTime() override;
    uint32_t GetRawTimeStamp(int32_t ramp) const override;
    void SetWhitePointScale(int32_t red, int32_t green, int32_t blue) override;
    int64_t mLuminanceMode() const override { return property("mLuminanceMode"); }
    double GetTargetGamma() const override;
    void SetTargetGamma(double gamma) override;
    int32_t GetTargetKelvin() const override;
    XYZ GetTargetWhitePoint() const override;
    int32_t GetTargetGray(XYZ& gray) const override;
    double GetTargetBlackLuminance() const override;
    double GetTargetWhiteLuminance() const override;
    void SetUserBlackLuminance(double value) override;
    void SetUserWhiteLuminance(double value) override;
    QString GetProfileMonitorName() const override;
    QString GetProfileSensorSN() const override;
    int64_t mAmbientLight() const override;
    int64_t mGrayBalanced() const override;
    void SetTargetFileWhiteLuminance(double value) override;
    int32_t SaveProfileToDisk(const QString& name, const QString& qv02Text, int32_t singlePointGamma,
                              bool setSysProfile) override;

    // What a validation run left, as the check-calibration summary reads it (not on IGamma:
    // nothing else asks). GammaCalibrated answers the library's code; gamma and fit stay 0
    // without a corrected gray ramp.
    int32_t GammaCalibrated(double& gamma, double& fit) const;
    double GetCorrectedBlackLuminance() const;

    // What the information window and the usage report read besides (not on IGamma: nothing
    // else asks). The flags are 1 or 0; luminances and readings are -1 where none was taken.
    int32_t GammaUncalibrated(double& gamma, double& fit) const;
    int32_t HasBeenCalibrated() const;
    int32_t HasBeenCalibratedToTargetTemp() const;
    int32_t HasBeenValidated() const;
    double GetUncWhiteLumTrue() const;
    double GetUncorrectedBlackLuminance() const;
    XYZ GetUncorrectedBlack() const override;
    XYZ GetUncorrectedGray() const;
    XYZ GetCorrectedRed() const;
    XYZ GetCorrectedGreen() const;
    XYZ GetCorrectedBlue() const;
    // The ramp getters, by the report's selector 1 to 5 (red, green, blue, white uncorrected;
    // white corrected): count -1 without readings; with a buffer, count records of
    // kSampleRecordBytes copied into it.
    enum class StoredRamp { UncorrectedRed = 1, UncorrectedGreen, UncorrectedBlue, UncorrectedWhite, CorrectedWhite };
    void GetRamp(StoredRamp ramp, int32_t& count, int32_t& time, std::byte* buffer) const;

    // The correction flag: asked by the shell only, so not on IGamma.
    void GammaOn();
    void GammaOff();

    // The defaults of a display type: the target white point (kelvin, -1 the display's own),
    // the target file's black luminance (-1 none), the target's name, and the gray-balance,
    // room-light and luminance-mode switches.
    void SetTargetWhitePoint(int32_t kelvin);
    void SetTargetFileBlackLuminance(double value);
    void SetTargetName(const QString& name);
    void setGrayBalanced(int64_t on) { setProperty("mGrayBalanced", on); }
    void setAmbientLight(int64_t on) { setProperty("mAmbientLight", on); }
    void setLuminanceMode(int64_t mode) { setProperty("mLuminanceMode", mode); }
    int64_t mIsAppleDisplay() const;
    void setAppleDisplay(int64_t on);

    // The room-light reading the object keeps (Y in lux; -1, -1, -1 without the member) and the
    // discard of the correction computed for the previous target.
    XYZ GetAmbientLight() const;
    void SetAmbientLight(const XYZ& reading);
    void TargetHasChanged();

    // Every display object of the tracker, in its order.
    static std::vector<GammaObject> trackerObjects(const plugin::PluginHost& host, ZPObject* tracker);

    struct Entries;  // the resolved members

private:
    int64_t property(const char* name) const;
    void setProperty(const char* name, int64_t value);

    const plugin::PluginHost* m_host;
    plugin::ObjectRef m_object;
    GammaKind m_kind = GammaKind::Lutorix;
    std::shared_ptr<const Entries> m_entries;
};

}  // namespace zentyr::plugins
