/*
 * Builds two dialogs from constexpr window, control and binding tables; one set of arrays feeds
 * both the file-level declaration and the constructor's build() call. Each constructor stores its
 * services, fills m_controls and then runs Event_Open, which sets title, position, backdrop and
 * label colours and shows what the layout keeps hidden. That order matters, since Event_Open works
 * on controls that exist only after build(). The backdrop pixmap and the title text are shared by
 * both dialogs.
 */
#include "zentyrcal/app/ShellWindows.h"

#include "common/base/Utils.h"
#include "common/ui/CustomColors.h"
#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/TableCheck.h"
#include "common/ui/builder/WindowBuilder.h"
#include "platform/system/KeyState.h"
#include "zentyrcal/pagekit/PagePictures.h"

#include <QLabel>

#include <lcms2.h>

namespace zentyr::app {
namespace {

using namespace ui::builder;

constexpr FontSpec kIdentityFont{"System", 12};

// Placement::ByCode goes with Event_Open, which positions the window only when the
// centerOnMainScreen service is set.
constexpr WindowSpec kSplashSpec = window(660, 249)
                                       .framed(Frame::MovableModal)
                                       .boxes(false, false, false, false)
                                       .placed(Placement::ByCode)
                                       .backIn(0x000000);
// The label starts hidden and is shown at the end of Event_Open, after colourLabels has replaced
// the 0x9A9A9A given here.
constexpr ControlSpec kSplashControls[] = {
    control("m_Copyright", kind::Label, {15, 147, 633, 20})
        .withText(key("DialogStrings.IDS_Splash_Copyright"))
        .withFont(kIdentityFont)
        .seeThrough()
        .textIn(0x9A9A9A)
        .hidden(),
};
constexpr Binding<SplashScreen> kSplashBindings[] = {
    on(kWindow, Event::Paint, &SplashScreen::Event_Paint),
};
const DeclareWindow kSplashDeclared{declare("SplashScreen", &kSplashSpec, {kSplashControls}, kSplashBindings)};

constexpr WindowSpec kAboutSpec = window(660, 249)
                                      .framed(Frame::MovableModal)
                                      .boxes(true, false, false, false)
                                      .placed(Placement::ByCode)
                                      .backIn(0x181818);
// MBS_Version keeps this text only while hidden: Event_Open replaces it when it shows the label.
constexpr ControlSpec kAboutControls[] = {
    control("MBS_Version", kind::Label, {20, 122, 626, 20})
        .withText(key("About.MBS_Version"))
        .withFont(kIdentityFont)
        .aligned(Align::Right)
        .textIn(0x000000)
        .hidden()
        .disabled(),
    control("m_Copyright", kind::Label, {15, 147, 620, 20})
        .withText(key("DialogStrings.IDS_Splash_Copyright"))
        .withFont(kIdentityFont)
        .seeThrough()
        .textIn(0x9A9A9A)
        .hidden(),
};
constexpr Binding<About> kAboutBindings[] = {
    on(kWindow, Event::MouseDown, &About::Event_MouseDown),
    on(kWindow, Event::KeyDown, &About::Event_KeyDown),
};
const DeclareWindow kAboutDeclared{declare("About", &kAboutSpec, {kAboutControls}, kAboutBindings)};

// Step 1 and 4 of both openings: the layout's colour off, the backdrop as the window's brush.
void showBackdrop(QWidget& window)
{
    // Must run after Event_Open's setAutoFillBackground(false), because it turns the fill on
    // again; in the reverse order the flag would end up off.
    QPalette palette = window.palette();
    palette.setBrush(QPalette::Window, QBrush(identityBackdrop()));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
}

// Every label, found by walking the window's controls, in the application's text colour.
void colourLabels(const ControlTable& controls)
{
    // The cast gives null for a control that is not a QLabel, so other kinds keep their palette.
    for (const ControlTable::Entry& entry : controls.entries())
        if (auto* label = qobject_cast<QLabel*>(entry.object)) {
            QPalette palette = label->palette();
            palette.setColor(QPalette::WindowText, ui::CustomColors::GetCustomTextColor());
            // A disabled label draws with the Disabled group, and MBS_Version stays disabled even
            // when shown, so that group needs the text colour too.
            palette.setColor(QPalette::Disabled, QPalette::WindowText, ui::CustomColors::GetCustomTextColor());
            label->setPalette(palette);
        }
}

}  // namespace

QString identityTitle()
{
    return base::Utils::GetApplicationName(false) + QLatin1Char(' ') + base::Utils::GetApplicationVersion();
}

QString libraryVersionsText()
{
    // cmsGetEncodedCMMversion gives major * 1000 + minor * 10 (2.14 is 2140).
    const int lcms = cmsGetEncodedCMMversion();
    // The minor part groups from the left: 2140 % 1000 is 140, and 140 / 10 is 14. The last digit
    // of the encoded number is dropped.
    return QStringLiteral("Qt %1, Little CMS %2.%3")
        .arg(QString::fromLatin1(qVersion()))
        .arg(lcms / 1000)
        .arg(lcms % 1000 / 10);
}

const QPixmap& identityBackdrop()
{
    // Loaded on the first call and not at program start, because a QPixmap needs the
    // QGuiApplication to exist. The returned reference stays valid for later calls.
    static const QPixmap picture = pages::pagePicture(QStringLiteral("IdentityBackdrop"));
    return picture;
}

SplashScreen::SplashScreen(IdentityWindowServices services, QWidget* parent)
    : QDialog(parent), m_services(std::move(services))
{
    // services.build must be set: its default is null and it is dereferenced here. The callbacks,
    // by contrast, are optional.
    m_controls = build(*this, *m_services.build, kSplashSpec, {kSplashControls}, kSplashBindings);
    Event_Open();  // once the controls are in the table, before the creator goes on
}
ZENTYR_CONTROL_OF(SplashScreen, QLabel, m_Copyright)

void SplashScreen::Event_Open()
{
    setAutoFillBackground(false);
    setWindowTitle(identityTitle());
    if (m_services.centerOnMainScreen)
        m_services.centerOnMainScreen(this, false);
    showBackdrop(*this);
    colourLabels(m_controls);
    m_Copyright()->setVisible(true);
}

About::About(IdentityWindowServices services, QWidget* parent) : QDialog(parent), m_services(std::move(services))
{
    m_controls = build(*this, *m_services.build, kAboutSpec, {kAboutControls}, kAboutBindings);
    Event_Open();  // once the controls are in the table, before the creator goes on
}
ZENTYR_CONTROL_OF(About, QLabel, MBS_Version)
ZENTYR_CONTROL_OF(About, QLabel, m_Copyright)

bool About::Event_MouseDown(int, int, int)
{
    // A press anywhere closes the window; button and position are ignored.
    close();
    return false;
}

bool About::Event_KeyDown(int, const QString& key)
{
    // Escape closes it as a click does: the window has no Cancel button to take the key.
    if (key != QLatin1String("\x1b"))
        return false;
    close();
    return true;
}

void About::Event_Open()
{
    setAutoFillBackground(false);
    if (m_services.positionOnCurrentDevice)
        m_services.positionOnCurrentDevice(this);
    setWindowTitle(identityTitle());
    showBackdrop(*this);
    colourLabels(m_controls);
    m_Copyright()->setVisible(true);
    // The key is sampled once, while the constructor runs, so pressing Control later does not
    // bring up the versions.
    if (m_services.keys && m_services.keys->isDown(system::Key::Control)) {
        MBS_Version()->setVisible(true);
        MBS_Version()->setText(libraryVersionsText());  // stays disabled
    }
}

}  // namespace zentyr::app
