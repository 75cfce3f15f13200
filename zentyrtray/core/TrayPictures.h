#pragma once
// The utility's five pictures (our own SVG drawings, each with a double-resolution form),
// loaded once and kept, and its click sound, looked up once in the resources folder.
#include <QImage>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace zentyr::tray {

struct TrayPicture {
    QImage normal;
    QImage doubled;  ///< twice the size, device pixel ratio 2
};
using PictureRef = std::shared_ptr<const TrayPicture>;

class TrayPictures {
public:
    // resourcesFolder: asked once, by the first click() call.
    explicit TrayPictures(std::function<QString()> resourcesFolder);

    PictureRef ZentyrCUtilityIcon() { return load("ZentyrCUtilityIcon", {64, 64}, m_icon); }
    PictureRef ZCUtilitySplash() { return load("ZCUtilitySplash", {694, 232}, m_splash); }
    PictureRef ZentyrCTrayIconOK() { return load("ZentyrCTrayIconOK", {22, 22}, m_ok); }
    PictureRef ZentyrCTrayIconDisconnected() { return load("ZentyrCTrayIconDisconnected", {22, 22}, m_disconnected); }
    PictureRef ZentyrCTrayIconWarning() { return load("ZentyrCTrayIconWarning", {22, 22}, m_warning); }

    // "click.wav" of the resources folder; nothing for good when it was missing at the first call.
    std::optional<QString> click();

private:
    // A failed load holds nothing and is tried again next time.
    static PictureRef load(const char* name, QSize size, PictureRef& held);

    std::function<QString()> m_resourcesFolder;
    PictureRef m_icon, m_splash, m_ok, m_disconnected, m_warning;
    bool m_clickLookedUp = false;
    std::optional<QString> m_click;
};

}  // namespace zentyr::tray
