#include "zentyrtray/dialogs/SplashScreen.h"

#include "zentyrtray/dialogs/UtilityLooks.h"
#include "zentyrtray/dialogs/UtilityWindow.h"

#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/ScrolledOnSmallScreens.h"
#include "common/ui/builder/TableCheck.h"
#include "common/ui/builder/WindowBuilder.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPainter>

namespace zentyr::tray {
namespace {

using namespace ui::builder;

// Location numbers of the guarded steps in failure reports.
constexpr int64_t kConstructorLocation = 1, kMouseDownLocation = 2, kOpenLocation = 3;

constexpr WindowSpec kWindowSpec = window(694, 232)
                                       .framed(Frame::FloatingPalette)
                                       .titled(key("UtilityStrings.kEmptyString"))
                                       .boxes(true, false, false)
                                       .placed(Placement::MainScreenCentre)
                                       .backIn(looks::kBackground);
constexpr ControlSpec kControls[] = {
    control("AppNameText", kind::Label, {99, 48, 260, 20})
        .withLook(looks::kSplashLabel)
        .seeThrough()
        .aligned(Align::Centre)
        .hidden(),
    control("AllVersionText", kind::Label, {27, 141, 265, 20})
        .withLook(looks::kSplashLabel)
        .seeThrough()
        .withText(key("UtilityStrings.kAboutVersionText")),
    control("MBS_Version", kind::Label, {437, 145, 223, 20})
        .withLook(looks::kSplashLabel)
        .seeThrough()
        .withText(literal("MBS Version"))
        .aligned(Align::Right)
        .disabled()
        .hidden(),
    control("CopyrightText", kind::Label, {12, 175, 581, 20})
        .withLook(looks::kSplashCopyright)
        .seeThrough()
        .withText(key("UtilityStrings.kIDS_Splash_Copyright")),
};
constexpr Binding<SplashScreen> kBindings[] = {
    on(kWindow, Event::MouseDown, &SplashScreen::Event_MouseDown),
    on(kWindow, Event::Open, &SplashScreen::Event_Open),
};
const DeclareWindow kDeclared{declare("tray.SplashScreen", &kWindowSpec, {kControls}, kBindings)};

}  // namespace

template <typename Step>
void SplashScreen::guarded(int64_t location, Step&& step)
{
    guardedStep(m_app, kModuleNumber, location, std::forward<Step>(step));
}

SplashScreen::SplashScreen(const BuildContext& context, UtilityWindowServices& app, bool onStartup, bool showUserName,
                           int64_t delaySecs)
    : m_app(app)
{
    guarded(kConstructorLocation, [&] {
        fMyModuleNumber = kModuleNumber;
        fShowUserName = showUserName;
        m_backdrop = m_app.ZCUtilitySplash();
        fDelayTimeSecs = delaySecs;
        fOnStartup = onStartup;
        m_controls = build(*this, context, kWindowSpec, {kControls}, kBindings);
        setWindowFlag(Qt::WindowStaysOnTopHint, true);  // floats above every application
        show();
    });
}

SplashScreen::~SplashScreen() = default;

ZENTYR_CONTROL_OF(SplashScreen, QLabel, AppNameText)
ZENTYR_CONTROL_OF(SplashScreen, QLabel, AllVersionText)
ZENTYR_CONTROL_OF(SplashScreen, QLabel, MBS_Version)
ZENTYR_CONTROL_OF(SplashScreen, QLabel, CopyrightText)

void SplashScreen::Dispose() { hide(); }

void SplashScreen::Event_Open()
{
    guarded(kOpenLocation, [&] {
        setAutoFillBackground(false);  // the backdrop is the background
        setWindowTitle(utilityTitle(m_app));
        m_app.DoCenterOnMainScreen(*this, false);
        if (!m_app.IsZentyrC())
            AppNameText()->setText(m_app.fAppName());
        AllVersionText()->setText(m_app.GetVersionString(AllVersionText()->text()));
        AllVersionText()->setVisible(false);
        if (m_app.IsControlKeyDown()) {
            MBS_Version()->setText(libraryVersions());
            MBS_Version()->setVisible(true);
        }
        m_delayTimer = std::make_unique<ButtonPushTimer>(m_app, this, fDelayTimeSecs * 1000);
        m_delayTimer->Start();
    });
}

bool SplashScreen::Event_MouseDown(int, int, int)
{
    guarded(kMouseDownLocation, [&] { Dispose(); });
    return false;
}

void SplashScreen::closeEvent(QCloseEvent* event)
{
    Dispose();
    event->ignore();  // hidden, not closed: the application still holds the window
}

void SplashScreen::paintEvent(QPaintEvent*)
{
    // Under its words: where they scroll on a screen too small for the window, with them.
    const QWidget* page = scrolledPage(*this);
    QPainter painter(this);
    painter.drawPixmap(page ? page->mapTo(this, QPoint()) : QPoint(), m_backdrop);
}

}  // namespace zentyr::tray
