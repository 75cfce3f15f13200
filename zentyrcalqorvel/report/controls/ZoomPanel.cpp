/*
 * Lays out and paints the three zoom buttons and keeps one of them selected. A click runs that
 * button's action method, which clears the other two, selects its own and then emits ValueChanged;
 * ZoomValue works the mode out from the same checked states.
 */
#include "zentyrcalqorvel/report/controls/ZoomPanel.h"

#include "common/ui/builder/BuildContext.h"
#include "zentyrcalqorvel/report/controls/ReportPictures.h"

#include <QPainter>

namespace zentyr::qorvel::report {
namespace {

constexpr QRgb kFace = 0x7E7E7E;
constexpr int kSide = 24;

}  // namespace

ZoomButton::ZoomButton(QWidget* parent) : QToolButton(parent)
{
    // setChecked has no effect on a button that is not checkable, so Value would stay false
    // without this.
    setCheckable(true);
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
}

void ZoomButton::paintEvent(QPaintEvent*)
{
    QPainter g(this);
    g.fillRect(rect(), QColor(kFace));
    if (isChecked() || isDown()) {
        // Flat: no bevel, the selection is a darker inset frame.
        g.setPen(QPen(QColor(0x4A, 0x4A, 0x4A), 2));
        // The 2-pixel pen is centred on the outline, so an inset of 1 keeps the whole frame inside
        // the widget: at width 24 the left stroke covers 0 to 2 and the right one 22 to 24.
        g.drawRect(QRectF(1, 1, width() - 2, height() - 2));
    }
    const QPixmap picture = icon().pixmap(iconSize());
    g.drawPixmap((width() - picture.width()) / 2, (height() - picture.height()) / 2, picture);
}

ZoomPanel::ZoomPanel(ui::builder::PictureCache* pictures, QWidget* parent)
    : QWidget(parent), m_in(new ZoomButton(this)), m_out(new ZoomButton(this)), m_none(new ZoomButton(this))
{
    setFixedSize(3 * kSide, kSide);
    struct Row {
        ZoomButton* button;
        int left;
        const char* icon;
        void (ZoomPanel::*action)();
    };
    const Row rows[] = {
        {m_in, 0, kZoomInPicture, &ZoomPanel::btnZoomIn_Action},
        {m_out, kSide, kZoomOutPicture, &ZoomPanel::btnZoomOut_Action},
        {m_none, 2 * kSide, kZoomNonePicture, &ZoomPanel::btnZoomNone_Action},
    };
    for (const Row& row : rows) {
        row.button->setGeometry(row.left, 0, kSide, kSide);
        const QString name = QString::fromLatin1(row.icon);
        const QPixmap icon = pictures ? pictures->picture(name) : reportControlPicture(name);
        row.button->setIcon(icon);
        // The icon size follows the picture, so paintEvent asks for it at its own size and not at
        // the style's default.
        row.button->setIconSize(icon.size());
        connect(row.button, &QAbstractButton::clicked, this, row.action);
    }
    // Set directly and not through btnZoomNone_Action, so construction emits no ValueChanged.
    m_none->setValue(true);
}

int64_t ZoomPanel::ZoomValue() const
{
    if (m_in->Value())
        return 1;
    if (m_out->Value())
        return 2;
    return 0;
}

void ZoomPanel::btnZoomIn_Action()
{
    m_out->setValue(false);
    m_none->setValue(false);
    m_in->setValue(true);
    // Emitted last, so a directly connected slot that calls ZoomValue already gets 1. Clicking the
    // selected button again emits again.
    emit ValueChanged(1);
}

void ZoomPanel::btnZoomNone_Action()
{
    m_out->setValue(false);
    m_in->setValue(false);
    m_none->setValue(true);
    emit ValueChanged(0);
}

void ZoomPanel::btnZoomOut_Action()
{
    m_in->setValue(false);
    m_none->setValue(false);
    m_out->setValue(true);
    emit ValueChanged(2);
}

}  // namespace zentyr::qorvel::report
