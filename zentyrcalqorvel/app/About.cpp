#include "zentyrcalqorvel/app/About.h"

#include "common/base/Utils.h"
#include "common/texts/DialogStrings.h"
#include "common/texts/Qorvel_StringsCHANGED.h"
#include "common/ui/CustomColors.h"
#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/TableCheck.h"
#include "common/ui/builder/WindowBuilder.h"
#include "zentyrcalqorvel/app/QorvelIdentity.h"

#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QRadialGradient>

#include <lcms2.h>

namespace zentyr::qorvel {
namespace {

using namespace ui::builder;

constexpr FontSpec kSystem12{"System", 12};
constexpr WindowSpec kWindowSpec = window(660, 249)
                                       .framed(Frame::MovableModal)
                                       .titled(key("Qorvel_StringsCHANGED.kQorvel_Title"))
                                       .backIn(0x181818)
                                       .boxes(true, false, false);
// Both labels start hidden and Event_Open decides which appear, so the placeholder text of
// MBS_Version is replaced when that label is revealed.
constexpr ControlSpec kControls[] = {
    control("MBS_Version", kind::Label, {20, 122, 626, 20})
        .withText(literal("MBS Version"))
        .textIn(0x9A9A9A)
        .seeThrough()
        .aligned(Align::Right)
        .withFont(kSystem12)
        .hidden()
        .disabled(),
    control("m_Copyright", kind::Label, {15, 147, 620, 20})
        .withText(key("DialogStrings.IDS_Splash_Copyright"))
        .textIn(0x9A9A9A)
        .seeThrough()
        .aligned(Align::Left)
        .withFont(kSystem12)
        .hidden(),
};
const DeclareWindow kDeclared{declare("About", &kWindowSpec, {kControls})};

// Counts how often the picture is painted, not how often it is asked for; as aboutPicture keeps
// its result, the count goes from 0 to 1 and stays there.
int gPictureLoads = 0;

// Our own artwork: a dark field with three overlapping primaries, the product's colours.
QPixmap drawAboutPicture()
{
    ++gPictureLoads;
    QPixmap picture(660, 249);
    picture.fill(QColor(0x18, 0x18, 0x18));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient field(0, 0, 660, 249);
    field.setColorAt(0, QColor(0x22, 0x22, 0x26));
    field.setColorAt(1, QColor(0x10, 0x10, 0x12));
    painter.fillRect(picture.rect(), field);
    // Plus adds the colour channels, so the glows brighten where they overlap. Each has a radius
    // of 34 and the centres lie about 30 pixels apart, so all three share a middle region.
    painter.setCompositionMode(QPainter::CompositionMode_Plus);
    const QColor primaries[] = {QColor(160, 30, 30), QColor(30, 140, 40), QColor(30, 50, 170)};
    const QPointF centres[] = {{70, 55}, {100, 55}, {85, 80}};
    for (int i = 0; i < 3; ++i) {
        QRadialGradient glow(centres[i], 34);
        glow.setColorAt(0, primaries[i]);
        glow.setColorAt(1, Qt::transparent);
        painter.setBrush(glow);
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(centres[i], 34, 34);
    }
    // Back to normal painting before the text; left on Plus, the grey subtitle would be added to
    // the field and come out lighter than its colour.
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    QFont title = painter.font();
    title.setPixelSize(34);
    title.setBold(true);
    painter.setFont(title);
    painter.setPen(QColor(0xFF, 0xFE, 0xFE));
    painter.drawText(QRectF(140, 36, 500, 44), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("ZentyrCal"));
    QFont subtitle = title;
    subtitle.setPixelSize(16);
    subtitle.setBold(false);
    painter.setFont(subtitle);
    painter.setPen(QColor(0x9A, 0x9A, 0x9A));
    painter.drawText(QRectF(142, 80, 500, 24), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Display Analysis"));
    return picture;
}

}  // namespace

const QPixmap& aboutPicture()
{
    // Painted at the first call and not at program start, since a QPixmap needs the GUI
    // application to exist. Later calls return the same object, and callers may keep the
    // reference.
    static const QPixmap picture = drawAboutPicture();
    return picture;
}

int aboutPictureLoads() { return gPictureLoads; }

QString kitVersionText()
{
    const int lcms = cmsGetEncodedCMMversion();
    // The encoded number holds the major version in its thousands and the minor in the next two
    // digits; 3450 would print as 3.45, and the last digit is dropped. A minor below 10 gets no
    // leading zero.
    return QStringLiteral("Qt %1, Little CMS %2.%3")
        .arg(QString::fromLatin1(qVersion()))
        .arg(lcms / 1000)
        .arg((lcms % 1000) / 10);
}

About::About(const BuildContext& context, AboutWiring wiring, QWidget* parent)
    : QDialog(parent), m_wiring(std::move(wiring))
{
    setObjectName(QStringLiteral("About"));
    m_controls = build(*this, context, kWindowSpec, {kControls});
    setAutoFillBackground(false);  // painted here: the colour until the backdrop takes over
    Event_Open();                  // once the table is kept, so the accessors answer
}

ZENTYR_CONTROL_OF(About, QLabel, MBS_Version)
ZENTYR_CONTROL_OF(About, QLabel, m_Copyright)

void About::Event_Open()
{
    m_backgroundOn = false;
    setWindowTitle(GetApplicationNameForTitle() + QLatin1Char(' ') + base::Utils::GetApplicationVersion());
    if (m_wiring.centreOnMainScreen)
        m_wiring.centreOnMainScreen(*this);
    m_backdrop = aboutPicture();
    // Overrides the text colour given in the table for each label under the dialog. The disabled
    // state is included because MBS_Version is declared disabled and would be drawn from that
    // group.
    for (QLabel* label : findChildren<QLabel*>()) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, ui::CustomColors::GetCustomTextColor());
        palette.setColor(QPalette::Disabled, QPalette::WindowText, ui::CustomColors::GetCustomTextColor());
        label->setPalette(palette);
    }
    m_Copyright()->setVisible(true);
    // The key is asked for once, on opening, so pressing it later reveals nothing. Without the
    // hook the version label stays hidden.
    if (m_wiring.controlKeyDown && m_wiring.controlKeyDown()) {
        MBS_Version()->setVisible(true);
        MBS_Version()->setText(kitVersionText());
    }
    update();
}

bool About::Event_MouseDown(int, int)
{
    // The position plays no part: a click anywhere on the dialog that reaches this handler closes
    // it.
    close();
    return false;
}

void About::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The fill goes under the picture, so with m_backgroundOn false, as Event_Open leaves it, the
    // 660 by 249 picture alone covers the window.
    if (m_backgroundOn)
        painter.fillRect(rect(), QColor(0x18, 0x18, 0x18));
    if (!m_backdrop.isNull())
        painter.drawPixmap(0, 0, m_backdrop);
}

void About::mousePressEvent(QMouseEvent* event)
{
    // Accepting the event keeps the press from travelling on to a parent widget.
    event->accept();
    (void)Event_MouseDown(event->position().toPoint().x(), event->position().toPoint().y());
}

}  // namespace zentyr::qorvel
