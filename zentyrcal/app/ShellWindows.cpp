#include "zentyrcal/app/ShellWindows.h"

#include "common/ui/builder/TableCheck.h"
#include "common/ui/builder/WindowBuilder.h"

#include <QLabel>
#include <QPushButton>

namespace zentyr::app {
namespace {

using namespace ui::builder;

constexpr Look kNameLook{"ShellName", {"System", 14, true}, rgb(0xE0E0E0), {}};

constexpr WindowSpec kAboutSpec = window(400, 150)
                                      .framed(Frame::MovableModal)
                                      .titled(key("Vosk3_10_Strings.MenuItem_About"))
                                      .boxes(false, false, false, false)
                                      .placed(Placement::ByCode)
                                      .backIn(ui::kDialogBackColour);
constexpr ControlSpec kAboutControls[] = {
    control("m_Name", kind::Label, {20, 30, 360, 40}).withLook(kNameLook).seeThrough().wrapped(),
    control("PB_OK", kind::PushButton, {292, 108, 88, 22})
        .withText(key("DialogStrings.IDS_OK"))
        .defaultButton()
        .cancelButton(),
};
constexpr Binding<About> kAboutBindings[] = {on("PB_OK", Event::Action, &About::PB_OK_Action)};
const DeclareWindow kAboutDeclared{declare("About", &kAboutSpec, {kAboutControls}, kAboutBindings)};

constexpr WindowSpec kSplashSpec = window(480, 200)
                                       .framed(Frame::PlainBox)
                                       .boxes(false, false, false, false)
                                       .placed(Placement::MainScreenCentre)
                                       .backIn(ui::kDialogBackColour);
constexpr ControlSpec kSplashControls[] = {
    control("m_Name", kind::Label, {20, 80, 440, 40}).withLook(kNameLook).seeThrough().aligned(Align::Centre),
};
const DeclareWindow kSplashDeclared{declare("SplashScreen", &kSplashSpec, {kSplashControls})};

constexpr WindowSpec kUtilitySpec = window(400, 120)
                                        .framed(Frame::MovableModal)
                                        .titled(literal("Utility"))
                                        .boxes(false, false, false, false)
                                        .placed(Placement::MainScreenCentre)
                                        .backIn(ui::kDialogBackColour);
constexpr ControlSpec kUtilityControls[] = {
    control("PB_OK", kind::PushButton, {292, 78, 88, 22})
        .withText(key("DialogStrings.IDS_OK"))
        .defaultButton()
        .cancelButton(),
};
constexpr Binding<Utility> kUtilityBindings[] = {on("PB_OK", Event::Action, &Utility::PB_OK_Action)};
const DeclareWindow kUtilityDeclared{declare("Utility", &kUtilitySpec, {kUtilityControls}, kUtilityBindings)};

}  // namespace

About::About(const ui::DialogContext& context, const QString& nameAndVersion, QWidget* parent)
    : HackWindow(context, parent)
{
    buildFrom(*this, kAboutSpec, {kAboutControls}, kAboutBindings);
    m_Name()->setText(nameAndVersion);
}
QLabel* About::m_Name() const { return m_controls.get<QLabel>(u"m_Name"); }
QPushButton* About::PB_OK() const { return m_controls.get<QPushButton>(u"PB_OK"); }

SplashScreen::SplashScreen(const ui::DialogContext& context, const QString& name, QWidget* parent)
    : HackWindow(context, parent)
{
    buildFrom(*this, kSplashSpec, {kSplashControls});
    m_Name()->setText(name);
}
QLabel* SplashScreen::m_Name() const { return m_controls.get<QLabel>(u"m_Name"); }

Utility::Utility(const ui::DialogContext& context, QWidget* parent) : HackWindow(context, parent)
{
    buildFrom(*this, kUtilitySpec, {kUtilityControls}, kUtilityBindings);
}
QPushButton* Utility::PB_OK() const { return m_controls.get<QPushButton>(u"PB_OK"); }

}  // namespace zentyr::app
