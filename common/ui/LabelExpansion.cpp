/*
 * Measures a label's text with font metrics and, where it overflows both the width on one line and
 * the height when wrapped, turns on word wrap, adds one line of height and shifts the label. The
 * same delta then goes to the controls named by the label's dynamic properties, so that label and
 * control stay aligned. A label whose text fits is left untouched, and so are its controls.
 */
#include "common/ui/LabelExpansion.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QVariant>

#include <climits>

namespace zentyr::ui {
namespace {

// The system font at the label's size and style.
QFont measuringFont(const QLabel* label)
{
    QFont font = QApplication::font();
    const QFont& own = label->font();
    // pointSizeF() is -1 for a font sized in pixels, so the size is carried over in whichever unit
    // the label uses.
    if (own.pointSizeF() > 0)
        font.setPointSizeF(own.pointSizeF());
    else
        font.setPixelSize(own.pixelSize());
    font.setBold(own.bold());
    font.setItalic(own.italic());
    font.setUnderline(own.underline());
    return font;
}

bool isLinked(const QWidget* control, const QString& linkName, int linkIndex)
{
    if (control->objectName().compare(linkName, Qt::CaseInsensitive) != 0)
        return false;
    if (linkIndex < 0)
        return true;
    bool ok = false;
    // A control without the property fails the conversion, so a label that names an index never
    // moves it.
    const int index = control->property("controlIndex").toInt(&ok);
    return ok && index == linkIndex;
}

void moveLinkedControls(QLabel* label, int delta)
{
    const QVariant link = label->property("LinkCtl");
    if (!link.isValid())
        return;  // not a linked label
    const QString linkName = link.toString();
    bool ok = false;
    int linkIndex = label->property("LinkCtlIndex").toInt(&ok);
    if (!ok)
        linkIndex = -1;
    for (QWidget* control : label->window()->findChildren<QWidget*>()) {
        if (control != label && isLinked(control, linkName, linkIndex))
            control->move(control->x(), control->y() - delta);
    }
}

}  // namespace

void ExpandStaticText(QLabel* label, bool moveDown)
{
    const QFontMetrics metrics(measuringFont(label));
    const QString text = label->text();
    const int wrappedHeight =
        metrics.boundingRect(QRect(0, 0, label->width(), INT_MAX / 2), Qt::TextWordWrap, text).height();
    if (metrics.horizontalAdvance(text) <= label->width() || wrappedHeight <= label->height())
        return;
    label->setWordWrap(true);
    const int line = metrics.height();
    const int delta = moveDown ? -line : line;
    // Growing upwards from y 100 and height 20 with a 16 pixel line gives y 84 and height 36: the
    // bottom edge stays at 120.
    label->setGeometry(label->x(), label->y() - delta, label->width(), label->height() + line);
    moveLinkedControls(label, delta);
}

}  // namespace zentyr::ui
