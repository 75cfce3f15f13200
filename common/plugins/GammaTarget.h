#pragma once
// The calibration target of one display object as the target popups and their dialogs read
// and write it: tone curve or gamma, white point, white luminance and the target's name.
// GammaTargetObject is the library's proxy (over GammaObject for the members it has); names
// and paths pass as UTF-8.
#include "common/colour/Types.h"
#include "platform/plugin/PluginHost.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace zentyr::plugins {

class IGammaTarget {
public:
    using XYZ = colour::XYZColor;
    virtual ~IGammaTarget() = default;

    // Lutorix.GetMonitorType: -1 unknown, 0 LCD, 1 CRT, 2 projector, 3 laptop.
    virtual int64_t GetMonitorType() const = 0;
    virtual uint32_t GetMonitorHandle() const = 0;

    // 0 no tone-curve correction, -1 a curve file, else a power-law gamma.
    virtual double GetTargetGamma() const = 0;
    virtual void SetTargetGammaExt(double gamma) = 0;
    virtual QString GetCurveName() const = 0;
    // The colon-separated form the library keeps.
    virtual QString GetCurvePath() const = 0;
    // A CTintaraTarget given the path in the path style (0 POSIX, 1 colon-separated), loaded as
    // the curve: 0, else the code of the step that failed.
    virtual int32_t OpenCurveFile(const QString& path, int32_t pathStyle) = 0;

    virtual QString GetTargetName() const = 0;
    // The target's name-and-path field: a colon-separated path once a file was loaded.
    virtual QString GetTargetPath() const = 0;
    // A channel's target curve (0 red, 1 green, 2 blue) at points.size() evenly spaced inputs;
    // false when the library has none.
    virtual bool GetTargetCurve(int32_t channel, std::vector<double>& points) const = 0;
    virtual void SetTargetCurve(int32_t channel, const std::vector<double>& points) = 0;
    virtual void SetTargetName(const QString& name) = 0;

    // The target white code: -1 not adjusted, below -1 a D illuminant, 0 the stored XYZ, else kelvin.
    virtual int32_t GetTargetKelvin() const = 0;
    virtual XYZ GetTargetWhitePoint() const = 0;
    virtual void SetTargetWhitePoint(int32_t code) = 0;
    virtual void SetTargetWhitePoint(const XYZ& white) = 0;

    // cd/m², -1 when none is set.
    virtual double GetTargetWhiteLuminance() const = 0;
    // 0 kGA_LumVisual, 1 kGA_LumMeasured.
    virtual int64_t mLuminanceMode() const = 0;
    virtual void setLuminanceMode(int64_t mode) = 0;
    virtual void SetUserWhiteLuminance(double value) = 0;
    virtual void SetUserBlackLuminance(double value) = 0;
    virtual void SetTargetFileWhiteLuminance(double value) = 0;
    virtual void SetTargetFileBlackLuminance(double value) = 0;
};

class GammaTargetObject : public IGammaTarget {
public:
    GammaTargetObject(plugin::PluginHost& host, plugin::ObjectRef object);
    ~GammaTargetObject() override;

    int64_t GetMonitorType() const override;
    uint32_t GetMonitorHandle() const override;
    double GetTargetGamma() const override;
    void SetTargetGammaExt(double gamma) override;
    QString GetCurveName() const override;
    QString GetCurvePath() const override;
    int32_t OpenCurveFile(const QString& path, int32_t pathStyle) override;
    QString GetTargetName() const override;
    QString GetTargetPath() const override;
    bool GetTargetCurve(int32_t channel, std::vector<double>& points) const override;
    void SetTargetCurve(int32_t channel, const std::vector<double>& points) override;
    void SetTargetName(const QString& name) override;
    int32_t GetTargetKelvin() const override;
    XYZ GetTargetWhitePoint() const override;
    void SetTargetWhitePoint(int32_t code) override;
    void SetTargetWhitePoint(const XYZ& white) override;
    double GetTargetWhiteLuminance() const override;
    int64_t mLuminanceMode() const override;
    void setLuminanceMode(int64_t mode) override;
    void SetUserWhiteLuminance(double value) override;
    void SetUserBlackLuminance(double value) override;
    void SetTargetFileWhiteLuminance(double value) override;
    void SetTargetFileBlackLuminance(double value) override;

    // The gamma alone, no target curve rebuilt (the display-matching settings copy a target).
    void SetTargetGamma(double gamma);
    // The curve name, in the field that holds the curve file's path; empty clears it.
    void SetCurveName(const QString& name);
    // A channel's target curve whole (its kind, points and range), to be put back exactly as it
    // was: empty without a curve. Set: false when the library takes no such form.
    std::vector<double> GetTargetSpline(int32_t channel) const;
    bool SetTargetSpline(int32_t channel, const std::vector<double>& data);

    struct Entries;  // the resolved members

private:
    plugin::PluginHost* m_host;
    plugin::ObjectRef m_object;
    std::unique_ptr<const Entries> m_entries;
};

}  // namespace zentyr::plugins
