/*
 * Builds the page from two constant tables, one of controls and one of event bindings, and then
 * runs it in one of two modes. OnSetActive reads the stored preference and shows or hides the
 * check boxes; from then on the visibility of box 0 is the mode flag that the press and Next
 * handlers consult. An item number from 0 to 3 ties together a rectangle, its check box and its
 * mouse handler. UpdateRect derives a rectangle's fill from its box, so it has to run after a
 * change to the box. Text measurements wait until the page is shown.
 */
#include "zentyrcal/pages/INF_Introduction.h"

#include "common/ui/NetbookControls.h"
#include "zentyrcal/wizard/WizardApp.h"
#include "zentyrcal/wizard/WizardSheet.h"

#include "common/store/prefs/XmlPreferences.h"
#include "common/texts/DialogStrings.h"
#include "common/ui/OKCancelDialog.h"
#include "common/ui/builder/HelpRouter.h"
#include "common/ui/builder/TableCheck.h"
#include "common/ui/builder/WindowBuilder.h"

#include <QAbstractButton>
#include <QFontMetrics>

namespace zentyr::pages {
namespace {

using namespace ui::builder;

// Read on entry to choose the mode, and set to true in OnButtonClick once the four boxes are
// ticked.
constexpr const char* kFollowSteps = "followSteps";

constexpr Look kTitle{"ItemTitle", {"System", 16}, rgb(kCustomTextColor), {}};
constexpr Look kDescription{"ItemDescription", {"System", 14}, rgb(kDescriptionColor), {}};
constexpr Look kLink{"Link", {"System", 16, false, false, true}, rgb(0xFFFFFF), {}};

// The position here is the item number, so the order must match the index given to checkBox() and
// the number each MouseDown handler passes to itemPressed.
constexpr const char* kItemRects[INF_Introduction::kItems] = {"WarmupRect", "LightingRect", "DisplayCtlsRect",
                                                              "PluginRect"};

// Neighbouring rectangles overlap by one pixel so that their edges coincide: the first covers 167
// to 247 and the second starts at 246. A change of one height therefore shifts the tops of the
// items below it.
constexpr ControlSpec itemRect(const char* name, int top, int height)
{
    return control(name, "HelpRectangle", {172, top, 800, height}).filled(kPanelFill).edged(1, 0x000000, 0x000000);
}
// Places are page coordinates even for a control inside a rectangle: the rectangle starts at 172
// from the left and the picture at 210, not at 38.
constexpr ControlSpec picture(const char* name, const char* rect, int left, int top, const char* resource)
{
    return control(name, kind::Canvas, {left, top, 81, 76}).in(rect).showing(resource).seeThrough().noFocus();
}
// The boxes share one name and differ by member index, which is also their tab position. The top
// follows from the rectangle: 167 gives 188.
constexpr ControlSpec checkBox(int index, const char* rect, int rectTop)
{
    return control("CheckBox1", kind::CheckBox, {346, rectTop + 21, 16, 16}).member(index).in(rect).tab(index);
}
constexpr ControlSpec title(const char* name, const char* rect, int top, const char* textKey)
{
    return control(name, kind::Label, {381, top, 572, 24})
        .in(rect)
        .withLook(kTitle)
        .withText(key(textKey))
        .seeThrough();
}
constexpr ControlSpec description(const char* name, const char* rect, Place place, TextRef text)
{
    return control(name, kind::Label, place).in(rect).withLook(kDescription).withText(text).wrapped().seeThrough();
}
// The dash is a label of its own at 389, left of the text at 403, so that a wrapped second line
// stays indented. Its top has to equal that of the text line it belongs to.
constexpr ControlSpec bullet(const char* name, int top)
{
    return description(name, "DisplayCtlsRect", {389, top, 10, 20}, literal("-"));
}

constexpr ControlSpec kControls[] = {
    itemRect("WarmupRect", 167, 80),
    description("WarmupDesc", "WarmupRect", {381, 198, 572, 42}, key("Vosk3_10_Strings.IDS_Warm_Up_Desc")),
    title("WarmupTitle", "WarmupRect", 174, "Vosk3_10_Strings.IDS_Warm_Up"),
    picture("WarmupPict", "WarmupRect", 210, 169, "Warmup_Small"),
    checkBox(0, "WarmupRect", 167),
    itemRect("LightingRect", 246, 88),
    picture("LightingPict", "LightingRect", 210, 252, "Lighting_Small"),
    description("LightingDesc", "LightingRect", {381, 277, 572, 50},
                key("Vosk3_10_Strings.IDS_Lighting_Conditions_Desc")),
    title("LightingTitle", "LightingRect", 253, "Vosk3_10_Strings.IDS_Lighting_Conditions"),
    checkBox(1, "LightingRect", 246),
    itemRect("DisplayCtlsRect", 333, 145),
    picture("DisplayCtlsPict", "DisplayCtlsRect", 210, 346, "DisplayCtls_Small"),
    checkBox(2, "DisplayCtlsRect", 333),
    description("DisplayCtlsDesc4", "DisplayCtlsRect", {403, 425, 556, 40},
                key("Vosk3_10_Strings.IDS_Display_Ctls_Desc4")),
    description("DisplayCtlsDesc3", "DisplayCtlsRect", {403, 405, 556, 20},
                key("Vosk3_10_Strings.IDS_Display_Ctls_Desc3")),
    description("DisplayCtlsDesc2", "DisplayCtlsRect", {403, 385, 556, 20},
                key("Vosk3_10_Strings.IDS_Display_Ctls_Desc2")),
    description("DisplayCtlsDesc1", "DisplayCtlsRect", {381, 364, 572, 19},
                key("Vosk3_10_Strings.IDS_Display_Ctls_Desc1")),
    title("DisplayCtlsTitle", "DisplayCtlsRect", 340, "Vosk3_10_Strings.IDS_Display_Ctls"),
    bullet("DisplayCtlsDesc2a", 385),
    bullet("DisplayCtlsDesc3a", 405),
    bullet("DisplayCtlsDesc4a", 425),
    itemRect("PluginRect", 477, 90),
    picture("PluginPict", "PluginRect", 212, 484, "Plugin_Small"),
    checkBox(3, "PluginRect", 477),
    description("PluginDesc", "PluginRect", {381, 512, 572, 42}, key("Vosk3_10_Strings.IDS_PlugIn_ZentyrA_Desc")),
    title("PluginTitle", "PluginRect", 488, "Vosk3_10_Strings.IDS_PlugIn_ZentyrA"),
    control("HelpButton", kind::PushButton, {1038, 29, 100, 22}).withText(key("Vosk3_10_Strings.IDS_Help")).hidden(),
    control("learn_about", "HelpRectangle", {173, 571, 402, 40}).hidden().filled(kPanelFill).edged(1, kBorder, kBorder),
    control("LearnCM", kind::Label, {185, 579, 707, 24})
        .withLook(kLink)
        .withText(key("Vosk3_10_Strings.IDS_Learn_Display_Calibration"))
        .seeThrough(),
    control("BeforeYouBegin", kind::Label, {182, 135, 790, 24})
        .withLook(kTitle)
        .withText(key("Vosk3_10_Strings.IDS_INF_Welcomea"))
        .wrapped()
        .seeThrough(),
    screenTitle(key("Vosk3_10_WizardStrings.IDS_INF_Introduction")),
};

// CheckBox1 is bound once for the whole array; the handler learns from its index argument which
// box was used.
constexpr Binding<INF_Introduction> kBindings[] = {
    on("WarmupRect", Event::MouseDown, &INF_Introduction::WarmupRect_MouseDown),
    on("CheckBox1", Event::Action, &INF_Introduction::CheckBox1_Action),
    on("LightingRect", Event::MouseDown, &INF_Introduction::LightingRect_MouseDown),
    on("DisplayCtlsRect", Event::MouseDown, &INF_Introduction::DisplayCtlsRect_MouseDown),
    on("PluginRect", Event::MouseDown, &INF_Introduction::PluginRect_MouseDown),
    on("HelpButton", Event::Action, &INF_Introduction::HelpButton_Action),
    on("LearnCM", Event::MouseEnter, &INF_Introduction::LearnCM_MouseEnter),
    on("LearnCM", Event::MouseExit, &INF_Introduction::LearnCM_MouseExit),
    on("LearnCM", Event::MouseDown, &INF_Introduction::LearnCM_MouseDown),
    on(kWindow, Event::Open, &INF_Introduction::Event_Open),
};

const DeclareWindow kDeclared{declare("INF_Introduction", nullptr, {kControls}, kBindings)};

// Plain mode: where the labels move (a width of -1 keeps the width).
struct Move {
    const char* label;
    // Page coordinates, applied on top of the label's current place; top and height stay as they
    // are.
    int left, width;
};
// The texts move into the column the hidden check boxes leave free: WarmupTitle goes from 381 to
// 345 and its right end from 953 to 959. Being absolute, the values can be applied on each entry
// without the labels drifting.
constexpr Move kPlainMoves[] = {
    {"WarmupTitle", 345, 614},      {"WarmupDesc", 345, 614},       {"LightingTitle", 345, 614},
    {"LightingDesc", 345, 614},     {"DisplayCtlsTitle", 345, 614}, {"DisplayCtlsDesc1", 345, 614},
    {"DisplayCtlsDesc2", 356, 614}, {"DisplayCtlsDesc2a", 345, -1}, {"DisplayCtlsDesc3", 356, 614},
    {"DisplayCtlsDesc3a", 345, -1}, {"DisplayCtlsDesc4", 356, 614}, {"DisplayCtlsDesc4a", 345, -1},
    {"PluginTitle", 345, 614},      {"PluginDesc", 345, 614},
};

}  // namespace

// The context is kept as a copy for texts resolved later. dialogs may be null, in which case
// OnButtonClick shows no notice. The accessors find nothing until buildPage has filled m_controls.
INF_Introduction::INF_Introduction(const BuildContext& context, ui::DialogService* dialogs, QWidget* parent)
    : WizardPage(parent), m_context(context), m_dialogs(dialogs)
{
    applyPageFrame(*this);
    buildPage(*this, m_controls, context, {kControls}, kBindings);
}

// Paint is listed although no binding names it, because showEvent calls Event_Paint directly.
bool INF_Introduction::IsEventImplemented(QStringView event)
{
    return eventImplemented({"Open", "Paint", "OnButtonClick"}, event);
}

void INF_Introduction::OnSetActive()
{
    ui::WizardButtons* buttons = mainButtons();
    // Back leads somewhere from here only if soft proofing is allowed. The button belongs to the
    // sheet, so OnKillActive has to show it again for the other pages.
    if (buttons && sheet())
        buttons->BackButton()->setVisible(sheet()->app().IsSoftProofAllowed());
    // A missing sheet or missing preferences count as not yet completed, so the checklist is
    // shown.
    const bool followed =
        sheet() && sheet()->app().preferences() && sheet()->app().preferences()->GetValueBoolean(kFollowSteps);
    for (int item = 0; item < kItems; ++item) {
        // Visibility is set before UpdateRect because that method looks at it: a hidden box gives
        // the unselected fill even if it is still ticked.
        if (QCheckBox* box = CheckBox1(item))
            box->setVisible(!followed);
        UpdateRect(item);
    }
    if (followed) {
        for (const Move& move : kPlainMoves) {
            QWidget* control = m_controls.widget(QString::fromLatin1(move.label));
            // moveLeft carries the right edge along and keeps the width, where setLeft would
            // stretch the label. setWidth then moves the right edge alone.
            QRect place = pagePlace(this, control);
            place.moveLeft(move.left);
            if (move.width >= 0)
                place.setWidth(move.width);
            setPagePlace(this, control, place);
        }
    }
    // This test reads the visibility set in the loop above and so has to come after it. Keyboard
    // users start at the first box.
    if (checklistShown() && buttons) {
        QWidget::setTabOrder(sheet(), buttons->NextButton());
        CheckBox1(0)->setFocus();
    }
}

bool INF_Introduction::OnKillActive()
{
    // Undoes the hiding done in OnSetActive. The page does not object to being left, whatever is
    // ticked.
    if (ui::WizardButtons* buttons = mainButtons())
        buttons->BackButton()->setVisible(true);
    return true;
}

void INF_Introduction::OnButtonClick(bool& cancel, int type)
{
    // In plain mode nothing is left to check, so Next passes with cancel untouched.
    if (type != app::kButtonNext || !checklistShown() || !sheet())
        return;
    // One unticked box is enough to make this false; ticked, ticked, unticked, ticked ends as
    // false.
    bool all = true;
    for (int item = 0; item < kItems; ++item)
        all = all && CheckBox1(item)->isChecked();
    store::XmlPreferences* prefs = sheet()->app().preferences();
    if (all) {
        // Without preferences Next still passes, but the checklist will be shown again on the next
        // entry.
        if (prefs)
            prefs->SetValue(kFollowSteps, true);
        return;
    }
    // The dialog needs both the service and the preferences. Next is refused below even when one
    // is missing and no notice can appear.
    if (m_dialogs && prefs) {
        ui::ConfirmRequest request;
        request.message = m_context.resolve(key("Vosk3_10_Strings.IDS_Check_All_Continue"));
        request.showCancel = false;
        request.cancelCaption = texts::DialogStrings::IDS_Cancel();
        request.okCaption = texts::DialogStrings::IDS_OK();
        request.defaultButton = 1;
        request.display = 0;
        request.placement = 1;
        // The answer is not looked at, since the page stays where it is either way.
        ui::OKCancelDialog::DoModal(*m_dialogs, *prefs, request);
    }
    cancel = true;
}

void INF_Introduction::UpdateRect(int index) const
{
    // Guards the access to kItemRects, which has exactly kItems entries.
    if (index < 0 || index >= kItems)
        return;
    const QCheckBox* box = CheckBox1(index);
    setFill(rectangle(QString::fromLatin1(kItemRects[index])),
            visibleFlag(box) && box->isChecked() ? kSelectedFill : kUnselectedFill);
}

bool INF_Introduction::itemPressed(int item)
{
    // A press anywhere on the rectangle toggles its box, but in plain mode it does nothing. The
    // fill is refreshed here so that it does not depend on setChecked leading to CheckBox1_Action;
    // a second refresh would give the same result.
    if (checklistShown()) {
        QCheckBox* box = CheckBox1(item);
        box->setChecked(!box->isChecked());
        UpdateRect(item);
    }
    return false;
}

void INF_Introduction::LearnCM_MouseEnter()
{
    setCursor(Qt::PointingHandCursor);
    setTextColour(LearnCM(), kCustomLinkColor);
    // The help is asked for on behalf of the hidden rectangle learn_about, not the label, so that
    // entry must stay in kControls although it is not visible.
    if (m_context.help)
        m_context.help->askHelpFor(*m_controls.object(u"learn_about"));
}

void INF_Introduction::LearnCM_MouseExit()
{
    setCursor(Qt::ArrowCursor);
    setTextColour(LearnCM(), kCustomTextColor);
}

bool INF_Introduction::LearnCM_MouseDown(int, int, int)
{
    if (sheet())
        sheet()->app().DisplayHelpFile(QStringLiteral("INF_LearnCM.htm"));
    return false;
}

void INF_Introduction::Event_Open()
{
    // Makes the next Event_Paint measure the texts again.
    fAdjustedLabelSize = false;
    fAdjustedItems = false;
}

void INF_Introduction::showEvent(QShowEvent* event)
{
    // Runs on each showing; the two flags reduce later calls to a pair of tests. Adjusting before
    // the base class handles the event keeps the layout change ahead of the first paint.
    Event_Paint();
    WizardPage::showEvent(event);
}

void INF_Introduction::Event_Paint()
{
    if (!fAdjustedLabelSize) {
        QLabel* link = LearnCM();
        // The table gives the link 707 pixels. Cutting it to its text plus 30 keeps the hover and
        // click area near the words: a text of 210.4 gives 240.4, truncated to 240.
        const double w = QFontMetricsF(link->font()).horizontalAdvance(link->text()) + 30.0;
        if (w != link->width())
            link->resize(static_cast<int>(w), link->height());
        fAdjustedLabelSize = true;
    }
    if (fAdjustedItems)
        return;
    // One font serves for the three measured lines because they share the look kDescription.
    const QFontMetricsF metrics(label(u"DisplayCtlsDesc1")->font());
    auto tooWide = [&](const char* textKey, const QLabel* line) {
        // Compares the unwrapped text with the label's current width, 556 from the table or 614
        // after the plain moves. A text that fits exactly counts as fitting.
        return metrics.horizontalAdvance(m_context.resolve(key(textKey))) > line->width();
    };
    QLabel* line2 = label(u"DisplayCtlsDesc2");
    QLabel* line3 = label(u"DisplayCtlsDesc3");
    QLabel* line4 = label(u"DisplayCtlsDesc4");
    auto moveTop = [this](QWidget* control, int top) {
        QRect place = pagePlace(this, control);
        place.moveTop(top);
        setPagePlace(this, control, place);
    };
    auto bottomOf = [this](QWidget* control) {
        const QRect place = pagePlace(this, control);
        // QRect::bottom() would be one less than this sum; with top 385 and height 20 the next
        // line belongs at 405.
        return place.top() + place.height();
    };
    if (tooWide("Vosk3_10_Strings.IDS_Display_Ctls_Desc2", line2)) {
        line2->resize(line2->width(), line2->height() * 2);
        moveTop(line3, bottomOf(line2));
        moveTop(label(u"DisplayCtlsDesc3a"), pagePlace(this, line3).top());
        moveTop(line4, bottomOf(line3));
        moveTop(label(u"DisplayCtlsDesc4a"), pagePlace(this, line4).top());
    }
    if (tooWide("Vosk3_10_Strings.IDS_Display_Ctls_Desc3", line3)) {
        line3->resize(line3->width(), line3->height() * 2);
        moveTop(line4, bottomOf(line3));
        moveTop(label(u"DisplayCtlsDesc4a"), pagePlace(this, line4).top());
    }
    fAdjustedItems = true;
}

}  // namespace zentyr::pages
