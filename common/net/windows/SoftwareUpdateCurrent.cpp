/*
 * Shows a modal notice with the installed and the latest version side by side. The installed line
 * is written by an Open event during construction, the picture and title in onOpen, and the latest
 * line by showUpToDateWindow between construction and exec(). The environment is kept by
 * reference, so it has to outlive the window.
 */
#include "common/net/windows/SoftwareUpdateCurrent.h"

#include "common/base/Utils.h"
#include "common/ui/ZentyrIcon.h"
#include "common/ui/builder/Canvas.h"
#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/TableCheck.h"
#include "common/ui/builder/WindowBuilder.h"

#include <QLabel>
#include <QPushButton>

namespace zentyr::net {
namespace {

using namespace ui::builder;

constexpr Look kGreyText{"UpdateText", {"System", 0}, rgb(0x9A9A9A), {}};
constexpr Look kGreyTitle{"UpdateTitle", {"System", 14, true}, rgb(0x9A9A9A), {}};

constexpr WindowSpec kWindowSpec = window(659, 249)
                                       .framed(Frame::MovableModal)
                                       .boxes(false, false, false, false)
                                       .placed(Placement::MainScreenCentre)
                                       .backIn(ui::kDialogBackColour);
// Titles and the OK button end at x = 639 (96 + 543, 551 + 88), a margin of 20 in the 659-wide
// window. The two version labels share the row at y = 82.
constexpr ControlSpec kControls[] = {
    control("Canvas1", kind::Canvas, {20, 21, 64, 64}).seeThrough().noFocus(),
    control("ScreenTitle", kind::Label, {96, 20, 543, 20})
        .withLook(kGreyTitle)
        .seeThrough()
        .withText(key("SoftwareUpdateSTRs.IDS_SU_UpToDate")),
    control("StaticText2", kind::Label, {96, 50, 543, 20})
        .withLook(kGreyText)
        .seeThrough()
        .withText(key("SoftwareUpdateSTRs.IDS_SU_UpToDate1")),
    control("mCurrent", kind::Label, {96, 82, 230, 20})
        .withLook(kGreyText)
        .seeThrough()
        .withText(key("SoftwareUpdateSTRs.IDS_SU_InstalledVersion")),
    control("mLatest", kind::Label, {379, 82, 230, 20})
        .withLook(kGreyText)
        .seeThrough()
        .withText(key("SoftwareUpdateSTRs.IDS_SU_LatestVersion")),
    control("PB_OK1", kind::PushButton, {551, 205, 88, 22}).withText(key("DialogStrings.IDS_OK")).cancelButton(),
};
// The Open binding on mCurrent fires inside buildFrom, so its handler runs before the constructor
// returns.
constexpr Binding<SoftwareUpdateCurrent> kBindings[] = {
    on("PB_OK1", Event::Action, &SoftwareUpdateCurrent::PB_OK1_Action),
    on("mCurrent", Event::Open, &SoftwareUpdateCurrent::mCurrent_Open),
};
const DeclareWindow kDeclared{declare("SoftwareUpdateCurrent", &kWindowSpec, {kControls}, kBindings)};

}  // namespace

SoftwareUpdateCurrent::SoftwareUpdateCurrent(const ui::DialogContext& context, const UpdateEnvironment& environment,
                                             QWidget* parent)
    : HackWindow(context, parent), m_environment(environment)
{
    // m_environment has to be initialised before this call, because mCurrent_Open reads it while
    // the controls are made. Its place in the initialiser list ensures that.
    buildFrom(*this, kWindowSpec, {kControls}, kBindings);
}

ZENTYR_CONTROL_OF(SoftwareUpdateCurrent, QPushButton, PB_OK1)
ZENTYR_CONTROL_OF(SoftwareUpdateCurrent, QLabel, ScreenTitle)
ZENTYR_CONTROL_OF(SoftwareUpdateCurrent, Canvas, Canvas1)
ZENTYR_CONTROL_OF(SoftwareUpdateCurrent, QLabel, mLatest)
ZENTYR_CONTROL_OF(SoftwareUpdateCurrent, QLabel, mCurrent)
ZENTYR_CONTROL_OF(SoftwareUpdateCurrent, QLabel, StaticText2)

void SoftwareUpdateCurrent::PB_OK1_Action() { close(); }

// Replaces the bare caption from the table with caption, space and version. The label is looked up
// by object name because mCurrent() depends on the table that is not there yet. findChild gives
// null for an unknown name, so the string must match the control's name in kControls.
void SoftwareUpdateCurrent::mCurrent_Open()
{
    // Raised while the controls are made, before the window holds their table.
    findChild<QLabel*>(QStringLiteral("mCurrent"))
        ->setText(m_context.text("SoftwareUpdateSTRs.IDS_SU_InstalledVersion") + QLatin1Char(' ') +
                  SoftwareUpdateCheck::GetAppVersionString(m_environment));
}

void SoftwareUpdateCurrent::onOpen()
{
    QPixmap icon =
        m_context.build.pictures ? m_context.build.pictures->picture(QStringLiteral("ZentyrCIcon")) : QPixmap();
    // The drawn icon steps in both when there is no picture source and when the source returns a
    // null picture.
    Canvas1()->setBackdrop(icon.isNull() ? ui::drawZentyrCIcon() : icon);
    setWindowTitle(base::Utils::GetApplicationName(false) + QLatin1Char(' ') + base::Utils::GetApplicationVersion());
    update();
}

void showUpToDateWindow(const ui::DialogContext& context, const UpdateEnvironment& environment,
                        const QString& latestLine)
{
    SoftwareUpdateCurrent window(context, environment);
    // setText replaces the table's caption as a whole, so latestLine has to bring its own caption
    // along with the version.
    window.mLatest()->setText(latestLine);
    // Blocks until the window is closed; the local window is destroyed on return.
    window.exec();
}

}  // namespace zentyr::net
