/*
 * Builds a page of two option panels, each a rectangle with a radio button, title, description and
 * picture, from constexpr tables. A click on a panel and the action of a radio button both end in
 * OptionRows::select, so the two ways of choosing behave alike. The choice lives in one boolean
 * preference: OnSetActive turns it into the selected row, and OnKillActive writes it back from the
 * second radio button. Without a sheet or preferences the page still works, starting at option 0
 * and storing nothing.
 */
#include "zentyrcal/pages/INF_SoftProofWorkflow.h"

#include "common/ui/NetbookControls.h"
#include "zentyrcal/wizard/WizardApp.h"
#include "zentyrcal/wizard/WizardSheet.h"

#include "common/store/prefs/XmlPreferences.h"
#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/TableCheck.h"
#include "common/ui/builder/WindowBuilder.h"

#include <QAbstractButton>

namespace zentyr::pages {
namespace {

using namespace ui::builder;

constexpr Look kOptionTitle{"OptionTitle", {"System", 16}, rgb(kCustomTextColor), {}};
constexpr Look kOptionDescription{"OptionDescription", {"System", 14}, rgb(kDescriptionColor), {}};

// The two radio buttons lie in different rectangles; the page keeps them exclusive.
constexpr Property kOwnExclusivity[] = {{"autoExclusive", false}};

// The index becomes the array member number, which ties a panel to the radio button, texts and
// icon that name the same index as their container.
constexpr ControlSpec option(int index, int top, int height)
{
    return control("AttachmentRect", "HelpRectangle", {172, top, 800, height})
        .member(index)
        .filled(kPanelFill)
        .edged(1, 0x000000, 0x000000)
        .tab(index);
}
// Places are given in page coordinates, not relative to the containing rectangle: radio 0 has top
// 274, inside panel 0, which runs from 170 to 395, while as an offset it would lie below that
// panel's height of 225.
constexpr ControlSpec radio(int index, int top)
{
    return control("AttachmentRadio", kind::RadioButton, {191, top, 16, 16})
        .member(index)
        .in("AttachmentRect", index)
        .with(kOwnExclusivity)
        .tab(index);
}
constexpr ControlSpec text(const char* name, Place place, const Look& look, const char* textKey, int index, int tab)
{
    return control(name, kind::Label, place)
        .in("AttachmentRect", index)
        .withLook(look)
        .withText(key(textKey))
        .wrapped()
        .seeThrough()
        .tab(tab);
}
// Icons take no focus, so keyboard movement stops only at controls that can be used.
constexpr ControlSpec icon(const char* name, Place place, const char* picture, int index)
{
    return control(name, kind::Canvas, place)
        .in("AttachmentRect", index)
        .showing(picture)
        .seeThrough()
        .noFocus()
        .tab(0);
}

// The panels overlap by one pixel so that their one-pixel edges share a line: panel 0 ends at 170
// + 225 = 395 and panel 1 starts at 394. Moving a panel means moving its contents too, since every
// place here is absolute.
constexpr ControlSpec kControls[] = {
    option(0, 170, 225),
    radio(0, 274),
    text("CalibrateMyMonitorsText", {418, 249, 546, 24}, kOptionTitle, "DallowStrings.kCalibrateMyMonitors", 0, 1),
    icon("CalibrateMonitorIcon", {225, 214, 168, 139}, "Backdrop_WorkflowDisplay", 0),
    text("CalibrateMyMonitorsText1", {418, 272, 546, 60}, kOptionDescription, "DallowStrings.kCalibrateMyMonitors1", 0,
         3),
    option(1, 394, 226),
    radio(1, 491),
    text("SoftProofingText", {418, 459, 546, 24}, kOptionTitle,
         "DallowStrings.kPrinterSoftProofingAndMobileTabletSimulation", 1, 1),
    icon("SoftProofIcon", {245, 439, 118, 122}, "SoftProofWorkflow", 1),
    text("SoftProofingText1", {418, 483, 546, 75}, kOptionDescription,
         "DallowStrings.kPrinterSoftProofingAndMobileTabletSimulation1", 1, 2),
    control("BeforeYouBegin", kind::Label, {182, 135, 783, 24})
        .withLook(kOptionTitle)
        .withText(key("DallowStrings.kCalibrateOrSoftProofTitle"))
        .wrapped()
        .seeThrough()
        .tab(1),
    screenTitle(key("Vosk3_10_WizardStrings.IDS_INF_Introduction")),
};

constexpr Binding<INF_SoftProofWorkflow> kBindings[] = {
    on("AttachmentRect", Event::MouseDown, &INF_SoftProofWorkflow::AttachmentRect_MouseDown),
    on("AttachmentRadio", Event::Action, &INF_SoftProofWorkflow::AttachmentRadio_Action),
    on(kWindow, Event::Open, &INF_SoftProofWorkflow::Event_Open),
};

// Declares the window from the same two tables the constructor builds from, so a control or
// handler added to a table reaches both.
const DeclareWindow kDeclared{declare("INF_SoftProofWorkflow", nullptr, {kControls}, kBindings)};

}  // namespace

INF_SoftProofWorkflow::INF_SoftProofWorkflow(const BuildContext& context, QWidget* parent)
    : WizardPage(parent), m_context(context)
{
    applyPageFrame(*this);
    buildPage(*this, m_controls, context, {kControls}, kBindings);
}

bool INF_SoftProofWorkflow::IsEventImplemented(QStringView event) { return eventImplemented({"Open"}, event); }

ZENTYR_CONTROL_ARRAY_OF(INF_SoftProofWorkflow, RectangleShape, AttachmentRect)

OptionRows INF_SoftProofWorkflow::options() const
{
    // The lambdas look the controls up through this page at call time, so the result must not
    // outlive the page. The row count is a fixed 2, whatever addAttachmentRect and
    // addAttachmentRadio add.
    return OptionRows(
        2, [this](int i) { return AttachmentRect(i); }, [this](int i) { return AttachmentRadio(i); });
}

RectangleShape* INF_SoftProofWorkflow::addAttachmentRect()
{
    // The cast gives null if the new element is not a RectangleShape.
    return qobject_cast<RectangleShape*>(addElementLikeFirst(*this, m_controls, m_context, u"AttachmentRect"));
}

QRadioButton* INF_SoftProofWorkflow::addAttachmentRadio()
{
    return qobject_cast<QRadioButton*>(addElementLikeFirst(*this, m_controls, m_context, u"AttachmentRadio"));
}

bool INF_SoftProofWorkflow::AttachmentRect_MouseDown(int index, int, int)
{
    options().select(index);
    return false;
}

void INF_SoftProofWorkflow::Event_Open()
{
    // The builder raises Action for a radio button turned on by code, so this runs the whole
    // choice: option 0 selected, option 1 unselected.
    AttachmentRadio(0)->setChecked(true);
    // The longer translations need room in the title of the second panel. French and Japanese get
    // a 15-pixel font instead; the other branch makes space for another line.
    const QString language = m_context.resolve(key("Kzm_21_Strings.kLanguage"));
    if (language == u"FRA" || language == u"JPN") {
        QFont font = SoftProofingText()->font();
        font.setPixelSize(15);
        SoftProofingText()->setFont(font);
    } else if (language == u"ITA" || language == u"ESP" || language == u"RUS") {
        QLabel* title = SoftProofingText();
        // The title grows from 24 to 40 high, so its bottom goes from 483 to 499, and the
        // description moves from 483 to 499 to stay right below it. Its bottom is then 574, still
        // inside the panel, which ends at 620. The changes are relative, so a second run of this
        // handler would shift everything again.
        title->resize(title->width(), title->height() + 16);
        QLabel* description = SoftProofingText1();
        description->move(description->x(), description->y() + 16);
    }
}

void INF_SoftProofWorkflow::OnSetActive()
{
    store::XmlPreferences* prefs = sheet() ? sheet()->app().preferences() : nullptr;
    const int index = prefs && prefs->GetValueBoolean(QString::fromLatin1(kPreference)) ? 1 : 0;
    // Qt signals no change when the button is already on, so SelectRect is called as well instead
    // of relying on the radio button's action to bring the panels in line.
    AttachmentRadio(index)->setChecked(true);
    SelectRect(index);
    if (ui::WizardButtons* buttons = mainButtons())
        buttons->BackButton()->setVisible(false);
}

bool INF_SoftProofWorkflow::OnKillActive()
{
    // Radio 1 checked is stored as true, the reverse of the mapping in OnSetActive; the two must
    // change together.
    if (sheet() && sheet()->app().preferences())
        sheet()->app().preferences()->SetValue(QString::fromLatin1(kPreference), AttachmentRadio(1)->isChecked());
    return true;
}

}  // namespace zentyr::pages
