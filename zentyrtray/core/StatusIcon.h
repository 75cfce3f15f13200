#pragma once
// The status item's picture and tooltip: four reporters give their level (0 all well, 1 the
// colorimeter out of reach, 2 attention needed) and the item shows the worst. The item is a
// small interface (picture, tooltip, click); the real one over QSystemTrayIcon comes with the
// program's start-up. Linux has no highlight mode, click mask or process serial number: those
// calls do nothing and the process counts as not visible.
#include "zentyrtray/core/TrayPictures.h"
#include "zentyrtray/core/UtilityState.h"

#include <QImage>
#include <QString>

#include <functional>

namespace zentyr::tray {

class StatusItem {
public:
    virtual ~StatusItem() = default;
    virtual void setIcon(const QImage& picture) = 0;
    virtual void setToolTip(const QString& text) = 0;
    virtual void setClickHandler(std::function<void()> handler) = 0;
};

class StatusIcon {
public:
    StatusIcon(UtilityState& state, TrayPictures& pictures) : m_state(state), m_pictures(pictures) {}

    // -1 leaves a level as it is.
    void DoSetMenuIcon(int64_t ambient, int64_t lut, int64_t recal, int64_t certified);
    void DoSetToolTip();
    void DoMakeCocoaMenuClickActionAvailable() {}
    bool IsMyProcessVisible() const { return false; }
    void DoSetVisibility(bool) {}

    // What the item shows without a picture: the letters "ZA".
    static QImage lettersIcon();

private:
    PictureRef pictureFor(int64_t code);

    UtilityState& m_state;
    TrayPictures& m_pictures;
};

}  // namespace zentyr::tray
