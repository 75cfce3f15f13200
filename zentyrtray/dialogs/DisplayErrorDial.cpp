#include "zentyrtray/dialogs/DisplayErrorDial.h"

#include "zentyrtray/dialogs/UtilityLooks.h"
#include "zentyrtray/dialogs/UtilityWindow.h"

#include "common/ui/builder/Canvas.h"
#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/TableCheck.h"
#include "common/ui/builder/WindowBuilder.h"

#include <QLabel>
#include <QPushButton>

namespace zentyr::tray {
namespace {

using namespace ui::builder;

constexpr WindowSpec kWindowSpec =
    window(600, 300).framed(Frame::MovableModal).titled(key("UtilityStrings.kEmptyString")).backIn(looks::kBackground);
constexpr ControlSpec kControls[] = {
    control("Canvas1", kind::Canvas, {20, 17, 64, 64}).seeThrough().noFocus(),
    control("msg", kind::Label, {96, 14, 484, 136}).withLook(looks::kLabel).seeThrough().wrapped(),
    control("where", kind::Label, {20, 162, 560, 20}).withLook(looks::kLabel).seeThrough(),
    control("what", kind::Label, {20, 194, 560, 40}).withLook(looks::kLabel).seeThrough().wrapped(),
    control("PB_HELP", kind::PushButton, {20, 256, 175, 20}),
    control("PB_OK1", kind::PushButton, {492, 256, 88, 20}).withText(key("Vosk3_10_Strings.IDS_OK")).defaultButton(),
};
constexpr Binding<DisplayErrorDial> kBindings[] = {
    on("PB_OK1", Event::Action, &DisplayErrorDial::PB_OK1_Action),
    on("PB_HELP", Event::Action, &DisplayErrorDial::PB_HELP_Action),
    on(kWindow, Event::KeyDown, &DisplayErrorDial::Event_KeyDown),
    on(kWindow, Event::MouseEnter, &DisplayErrorDial::Event_MouseEnter),
    on(kWindow, Event::Open, &DisplayErrorDial::Event_Open),
};
const DeclareWindow kDeclared{declare("tray.DisplayErrorDial", &kWindowSpec, {kControls}, kBindings)};

}  // namespace

DisplayErrorDial::DisplayErrorDial(const BuildContext& context, UtilityWindowServices& app) : m_app(app)
{
    m_controls = build(*this, context, kWindowSpec, {kControls}, kBindings);
    mReportSent = false;
}

void DisplayErrorDial::fill(const ui::ErrorRequest& request)
{
    mErrorCode = request.code;
    msg()->setText(request.message);
    where()->setText(request.code != 0 ? request.where : QString());
    what()->setText(request.code != 0 ? request.what : QString());
    PB_HELP()->setVisible(false);
}

ZENTYR_CONTROL_OF(DisplayErrorDial, QLabel, msg)
ZENTYR_CONTROL_OF(DisplayErrorDial, QLabel, where)
ZENTYR_CONTROL_OF(DisplayErrorDial, QLabel, what)
ZENTYR_CONTROL_OF(DisplayErrorDial, Canvas, Canvas1)
ZENTYR_CONTROL_OF(DisplayErrorDial, QPushButton, PB_OK1)
ZENTYR_CONTROL_OF(DisplayErrorDial, QPushButton, PB_HELP)

bool DisplayErrorDial::Event_KeyDown(int, const QString&)
{
    return false;  // the key rule presses OK on Return
}

void DisplayErrorDial::Event_MouseEnter()
{
    unsetCursor();  // a pointer hidden or shaped elsewhere shows as the arrow here
    setCursor(Qt::ArrowCursor);
}

void DisplayErrorDial::Event_Open()
{
    openUtilityWindow(*this, m_app, Canvas1());
    update();
    PB_HELP()->setVisible(false);
}

}  // namespace zentyr::tray
