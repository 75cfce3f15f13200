#pragma once
// The displays as the device preview fits itself to them: each display's full rectangle and its
// available area (less the bands the system reserves), in list order, in the framework's global
// coordinates. The program hands in Qt's screens; tests hand in their own.
#include <QRect>
#include <QVector>

namespace zentyr::proof {

struct PreviewScreen {
    QRect full;
    QRect available;
};

class PreviewScreens {
public:
    virtual ~PreviewScreens() = default;
    virtual QVector<PreviewScreen> screens() const = 0;
};

// QGuiApplication's screens, read afresh on every call (displays come and go).
const PreviewScreens& qtPreviewScreens();

}  // namespace zentyr::proof
