#pragma once
// The display plug-in's six operations the profile window calls (the two lists, the window's
// display, its profile, the switch, and the word that a profile file was removed or renamed),
// with the profile folders of the three domains, as one small interface: the program answers it
// from colordevice and the display services, tests from temporary folders and simulated displays.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace zentyr::colordevice {
class ColorDevice;
}
namespace zentyr::display {
class DisplayServices;
}

namespace zentyr::tray {

class DisplayProfilePlugin {
public:
    virtual ~DisplayProfilePlugin() = default;

    // Full paths in the order that becomes the list's order.
    virtual QStringList GetInstalledProfilePathsArray() = 0;
    virtual QStringList GetAssociatedProfilePathsArray(uint32_t displayId) = 0;
    // The display that shows the rectangle.
    virtual uint32_t DisplayIDForWindow(int64_t left, int64_t top, int64_t width, int64_t height) = 0;
    // The display's current profile; empty when it has none.
    virtual QString GetProfilePath(uint32_t displayId) = 0;
    // True when the file has become the display's profile; else why not, in refusal.
    virtual bool SetProfile(uint32_t displayId, const QString& profilePath, QString& refusal) = 0;
    // UtilityApp.DoGetSystemProfilesFolder: the folder of a domain code; none for another code.
    virtual std::optional<QString> profilesFolder(int64_t domain) = 0;
    // A profile file the window removed or renamed: the system's colour manager forgets it too;
    // what the user is told when the desktop's colour service could not be told, else empty.
    virtual QString profileFileRemoved(const QString& profilePath)
    {
        (void)profilePath;
        return {};
    }
    // After SetProfile: what the user is told when the desktop's colour service was not told of
    // the display's new profile; empty when there is nothing to tell.
    virtual QString desktopNotToldNotice(uint32_t displayId)
    {
        (void)displayId;
        return {};
    }
};

class ColorDeviceProfilePlugin : public DisplayProfilePlugin {
public:
    ColorDeviceProfilePlugin(colordevice::ColorDevice& device, display::DisplayServices& displays)
        : m_device(device), m_displays(displays)
    {
    }
    QStringList GetInstalledProfilePathsArray() override;
    QStringList GetAssociatedProfilePathsArray(uint32_t displayId) override;
    uint32_t DisplayIDForWindow(int64_t left, int64_t top, int64_t width, int64_t height) override;
    QString GetProfilePath(uint32_t displayId) override;
    bool SetProfile(uint32_t displayId, const QString& profilePath, QString& refusal) override;
    std::optional<QString> profilesFolder(int64_t domain) override;
    QString profileFileRemoved(const QString& profilePath) override;
    QString desktopNotToldNotice(uint32_t displayId) override;

private:
    colordevice::ColorDevice& m_device;
    display::DisplayServices& m_displays;
};

}  // namespace zentyr::tray
