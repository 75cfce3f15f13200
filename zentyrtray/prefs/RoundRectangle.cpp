/*
 * Paints the rounded frame and registers its factory under the kind name that the dialog's control
 * table uses.
 */
#include "zentyrtray/prefs/RoundRectangle.h"

#include "common/ui/builder/KindRegistry.h"

#include <QPainter>

namespace zentyr::tray {

void RoundRectangle::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A pen 1 wide extends half a pixel to each side of its path, so the rectangle is inset by 0.5
    // to keep the border inside the widget.
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(fill());
    // The ovals' radii are half their width and height.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_ovalWidth / 2.0, m_ovalHeight / 2.0);
}

void registerPreferencesKinds(ui::builder::KindRegistry& kinds)
{
    kinds.add(QString::fromLatin1(RoundRectangle::kKind),
              [](QWidget* parent, const ui::builder::ControlSpec&, const ui::builder::BuildContext&) -> QObject* {
                  return new RoundRectangle(parent);
              });
}

}  // namespace zentyr::tray
