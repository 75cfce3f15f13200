#pragma once
// The device preview's pictures by resource name: its tool and full-screen buttons' icons (our
// own drawings), and the shared pictures (the product picture "ZentyrCIcon") for the rest.
#include <QPixmap>
#include <QString>

namespace zentyr::proof {

QPixmap softProofPicture(const QString& name);

}  // namespace zentyr::proof
