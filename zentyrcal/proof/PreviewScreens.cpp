/*
 * Turns Qt's list of screens into plain rectangle pairs behind one shared object that holds no
 * state, so a caller may keep the reference while displays change.
 */
#include "zentyrcal/proof/PreviewScreens.h"

#include <QGuiApplication>
#include <QScreen>

namespace zentyr::proof {
namespace {

class QtPreviewScreens : public PreviewScreens {
public:
    QVector<PreviewScreen> screens() const override
    {
        QVector<PreviewScreen> list;
        for (const QScreen* screen : QGuiApplication::screens())
            list.append({screen->geometry(), screen->availableGeometry()});
        return list;
    }
};

}  // namespace

const PreviewScreens& qtPreviewScreens()
{
    static const QtPreviewScreens screens;
    return screens;
}

}  // namespace zentyr::proof
