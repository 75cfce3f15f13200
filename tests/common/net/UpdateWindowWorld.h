#pragma once
// The update windows as the program builds them: the plain, shared and update kinds, the
// catalogue's texts, our pictures and a splash picture of its own colour.
#include "common/net/windows/SoftwareUpdateUpgrade.h"
#include "common/texts/Catalogue.h"
#include "common/ui/DialogContext.h"
#include "common/ui/ZentyrIcon.h"
#include "common/ui/builder/KindRegistry.h"

#include <QPixmap>

namespace zentyr::test {

inline QColor splashColour() { return QColor(0x12, 0x34, 0x56); }

struct UpdateWindowWorld {
    UpdateWindowWorld()
    {
        ui::registerSharedKinds(kinds);
        net::registerUpdateWindowKinds(kinds);
        context.build = {&kinds, &catalogue, &pictures, nullptr};
    }
    static std::optional<QString> catalogue(QStringView key) { return texts::textForKey(key); }
    static QPixmap picture(const QString& name)
    {
        if (name != QLatin1String("IdentityBackdrop"))
            return ui::sharedPicture(name);
        QPixmap splash(660, 249);
        splash.fill(splashColour());
        return splash;
    }

    ui::builder::KindRegistry kinds = ui::builder::KindRegistry::withPlainKinds();
    ui::builder::PictureCache pictures{&picture};
    ui::DialogContext context;
};

}  // namespace zentyr::test
