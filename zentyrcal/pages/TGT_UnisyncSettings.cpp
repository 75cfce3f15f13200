/*
 * Turns the matched displays' measured maxima into one luminance they can all reach, then gives
 * every matched display the same target. OnSetActive fills the rows and lowers mLowestMax as it
 * goes; SetAllDisplaysToTheseTargetValues later caps the typed value with it, so it relies on
 * OnSetActive having run. The gamma popup is filled in Event_Open and the white point popup at the
 * first OnSetActive; the user's choices in both go through m_targets.
 */
#include "zentyrcal/pages/TGT_UnisyncSettings.h"

#include "zentyrcal/tools/ToolWindow.h"
#include "zentyrcal/wizard/WizardApp.h"
#include "zentyrcal/wizard/WizardSheet.h"
#include "zentyrcal/wizard/WizardState.h"
#include "zentyrcal/pagekit/Popups.h"
#include "zentyrcal/pages/CurrentDisplay.h"
#include "zentyrcal/pages/UnisyncParts.h"
#include "zentyrcal/pages/WizardPageKit.h"

#include "common/texts/Vosk3_10_Strings.h"
#include "common/texts/Vosk3_10_WizardStrings.h"
#include "common/ui/builder/KindRegistry.h"
#include "common/ui/builder/TableCheck.h"
#include "common/ui/builder/WindowBuilder.h"

#include <QEvent>

#include <algorithm>
#include <cmath>

namespace zentyr::pages {
namespace {

using namespace ui::builder;

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr Look kTitle{"UnisyncSettingsTitle", {"System", 20}, rgb(kWhite), {}};
constexpr Look kText16{"UnisyncSettingsText", {"System", 16}, rgb(kWhite), {}};
constexpr Look kNote{"UnisyncSettingsNote", {"System", 14}, rgb(kDescriptionColor), {}};
constexpr Look kField{"UnisyncSettingsField", {"System", 14}, rgb(0xDCDCDC), rgb(0x2F2F2F)};
constexpr Property kPlainSelection[] = {{"mUseSpecialHighlightColor", false}};
// The gap counts from the top of Rectangle1: 207 + 7 = 214, the first of kRowTops.
constexpr int kRowHeight = 24, kFirstRowGap = 7;

constexpr ControlSpec helpRect(const char* name, const char* container, Place place)
{
    ControlSpec c = control(name, "HelpRectangle", place).filled(kPanelFill).edged(1, 0x000000, 0x000000);
    return container ? c.in(container) : c;
}
constexpr ControlSpec text(const char* name, const char* container, Place place, const Look& look, const char* textKey)
{
    return control(name, kind::Label, place).in(container).withLook(look).withText(key(textKey)).seeThrough();
}
// Starting places only, since fillRow moves each row it fills. An index past 5 in name or
// brightness fails to compile, as both are used in the constexpr table.
constexpr int kRowTops[] = {214, 239, 264, 289, 314, 338};
constexpr ControlSpec name(int index)
{
    return control("Name", TGT_UnisyncSettings_Name::kKind, {195, kRowTops[index], index == 5 ? 212 : 213, kRowHeight})
        .member(index)
        .in("Rectangle1")
        .withLook(kText16)
        .withText(literal(index == 5 ? "Other Displays" : "Apple Cinema 20"))
        .seeThrough();
}
constexpr ControlSpec brightness(int index)
{
    return control("Brightness", TGT_UnisyncSettings_Brightness::kKind,
                   {443, kRowTops[index], index == 5 ? 155 : 156, kRowHeight})
        .member(index)
        .in("Rectangle1")
        .withLook(kText16)
        .withText(literal("xxxx candelas"))
        .seeThrough();
}

constexpr ControlSpec kControls[] = {
    control("ScreenTitle", kind::Label, {174, 81, 797, 28})
        .withLook(kTitle)
        .withText(key("Vosk3_10_Strings.IDS_STAT_MD_Settings"))
        .seeThrough(),
    control("StaticText2", kind::Label, {182, 135, 810, 38})
        .withLook(kText16)
        .withText(key("Vosk3_10_WizardStrings.IDS_TGT_Unisync_1"))
        .wrapped()
        .seeThrough(),
    helpRect("Rect", nullptr, {171, 169, 450, 450}),
    text("Title1", "Rect", {195, 178, 404, 24}, kText16, "Vosk3_10_WizardStrings.IDS_TGT_MatchSettings_1"),
    helpRect("Rectangle1", "Rect", {171, 207, 450, 159}),
    name(1),
    name(2),
    name(3),
    name(4),
    name(0),
    name(5),
    brightness(5),
    brightness(4),
    brightness(3),
    brightness(2),
    brightness(1),
    brightness(0),
    helpRect("Rectangle2", "Rect", {171, 363, 450, 148}),
    control("m_LuminanceTargetValue", "CopyPasteTextField", {481, 409, 81, 22})
        .in("Rectangle2")
        .withLook(kField)
        .aligned(Align::Right)
        .with(kPlainSelection),
    text("StaticText1", "Rectangle2", {195, 404, 274, 90}, kNote, "Vosk3_10_WizardStrings.IDS_TGT_MatchSettings_3")
        .wrapped(),
    text("StaticText3", "Rectangle2", {195, 373, 404, 22}, kText16, "Vosk3_10_WizardStrings.IDS_TGT_MatchSettings_2")
        .wrapped(),
    helpRect("RectangleGamma", "Rect", {171, 506, 450, 58}),
    text("StaticTextGamma", "RectangleGamma", {192, 523, 110, 24}, kText16, "Vosk3_10_Strings.IDS_Gamma").wrapped(),
    control("m_ListGamma", kind::PopupMenu, {314, 526, 248, 20}).in("RectangleGamma"),
    helpRect("RectangleWhitePoint", "Rect", {171, 561, 450, 58}),
    text("StaticTextWhitePoint", "RectangleWhitePoint", {192, 578, 110, 24}, kText16, "Vosk3_10_Strings.IDS_WhitePoint")
        .wrapped(),
    control("m_ListWhitePoint", kind::PopupMenu, {314, 581, 248, 20}).in("RectangleWhitePoint"),
    control("StudioIcon", kind::Canvas, {691, 188, 195, 122}).showing("Backdrop_WorkflowStudio").seeThrough().noFocus(),
    line("Line1", {621, 169, 621, 619}, 2, 0x000000),
};

// Activation is not in this table; changeEvent calls Event_Activate.
constexpr Binding<TGT_UnisyncSettings> kBindings[] = {
    on("m_ListGamma", Event::Change, &TGT_UnisyncSettings::m_ListGamma_Change),
    on("m_ListWhitePoint", Event::Change, &TGT_UnisyncSettings::m_ListWhitePoint_Change),
    on(kWindow, Event::Open, &TGT_UnisyncSettings::Event_Open),
};

const DeclareWindow kDeclared{declare("TGT_UnisyncSettings", nullptr, {kControls}, kBindings)};

// Rounds down, so the number shown is not above the measured one: 249.8 is put in place of #1 as
// 249.
QString candelas(double luminance)
{
    QString text = texts::Vosk3_10_WizardStrings::IDS_TGT_MatchSettings_4();
    return text.replace(QStringLiteral("#1"), QString::number(static_cast<qint64>(std::floor(luminance))));
}

}  // namespace

// m_targets is handed m_controls while that is still empty, because buildPage fills it only in the
// body. m_controls must stay declared before m_targets in the class, or the initialiser would use
// an unconstructed table.
TGT_UnisyncSettings::TGT_UnisyncSettings(const BuildContext& context, TargetPopupOperations* popups, QWidget* parent)
    : WizardPage(parent), m_targets(popups, TargetPopupsPanel::named(m_controls), [this] { return shownInPanel(); })
{
    applyPageFrame(*this);
    buildPage(*this, m_controls, context, {kControls}, kBindings);
    unisync::maskBrightnessField(*m_LuminanceTargetValue());
}

void TGT_UnisyncSettings::registerKinds(KindRegistry& kinds)
{
    kinds.add(TGT_UnisyncSettings_Name::kKind,
              [](QWidget* parent, const ControlSpec&, const BuildContext&) -> QObject* {
                  return new TGT_UnisyncSettings_Name(parent);
              });
    kinds.add(TGT_UnisyncSettings_Brightness::kKind,
              [](QWidget* parent, const ControlSpec&, const BuildContext&) -> QObject* {
                  return new TGT_UnisyncSettings_Brightness(parent);
              });
}

bool TGT_UnisyncSettings::IsEventImplemented(QStringView event)
{
    return eventImplemented({"Activate", "OnButtonClick", "Open"}, event);
}

bool TGT_UnisyncSettings::shownInPanel() const { return sheet() && sheet()->CurrentPage() == this; }

void TGT_UnisyncSettings::Event_Open() { m_targets.setUp(TargetPopupsPanel::kGamma); }

// Sums the heights of the rows above, so rows stay adjacent even if a label's height differs from
// kRowHeight. With Rectangle1 at 207 and labels 24 high, row 2 goes to 207 + 7 + 24 + 24 = 262.
// The row must be below unisync::kRows.
void TGT_UnisyncSettings::fillRow(int row, const QString& rowName, double luminance)
{
    int top = pagePlace(this, Rectangle1()).top() + kFirstRowGap;
    for (int above = 0; above < row; ++above)
        top += Name(above)->height();
    for (QLabel* part : {Name(row), Brightness(row)}) {
        QRect place = pagePlace(this, part);
        place.moveTop(top);
        setPagePlace(this, part, place);
    }
    Name(row)->setText(rowName + QLatin1Char(':'));
    Brightness(row)->setText(candelas(luminance));
}

void TGT_UnisyncSettings::OnSetActive()
{
    update();
    // Clears rows that an earlier visit may have filled and this one will not.
    for (int i = 0; i < unisync::kRows; ++i) {
        Name(i)->setText(QString());
        Brightness(i)->setText(QString());
    }
    // Starting value for the minimum; it stays 9999 if no display is matched and no other
    // luminance is given.
    mLowestMax = kNoMaximum;
    int row = 0;

    const store::DisplayInfo* records = sheet()->app().displayRecords();
    // The position passed in is ignored: matched displays at positions 0 and 3 go to rows 0 and 1,
    // without a gap.
    unisync::forEachMatched(*this, [&](int, plugins::GammaObject& display) {
        const double luminance = display.GetCorrectedWhiteLuminance();
        fillRow(row++, unisync::userName(records, display), luminance);
        mLowestMax = std::min(mLowestMax, luminance);
    });
    // Six matched displays leave no row for the other computers; their value still counts.
    const app::WizardState& shared = state();
    if (shared.otherLuminance != 0) {
        if (row < unisync::kRows)
            fillRow(row, texts::Vosk3_10_WizardStrings::IDS_TGT_MatchManual2(), shared.otherLuminance);
        mLowestMax = std::min(mLowestMax, static_cast<double>(shared.otherLuminance));
    }
    // Floored once, after all the minima: maxima of 251.6 and 233.9 give 233. A recommendation of
    // 140 is then proposed as it is, while one of 300 becomes 233.
    mLowestMax = std::floor(mLowestMax);

    const double proposal = std::min(static_cast<double>(shared.gWhiteLevelRecommendation), mLowestMax);
    m_LuminanceTargetValue()->setText(QString::number(static_cast<qint64>(proposal)));

    // OnKillActive hid both popups when the page was last left.
    m_ListGamma()->show();
    m_ListWhitePoint()->show();
    // The white point popup is filled once. On this first pass m_supressHit stays set until the
    // selection below is made, so neither change handler passes the filling or selecting on to
    // m_targets as a user's choice.
    if (!m_popupsSet) {
        m_supressHit = true;
        m_targets.setUp(TargetPopupsPanel::kWhitePoint);
        m_popupsSet = true;
    }
    m_targets.selectTargets();
    m_supressHit = false;
}

bool TGT_UnisyncSettings::OnKillActive()
{
    m_ListGamma()->hide();
    m_ListWhitePoint()->hide();
    // Without a current target nothing is written, and the page is left all the same.
    if (std::optional<plugins::GammaTargetObject> source = currentTarget(sheet()))
        SetAllDisplaysToTheseTargetValues(*source);
    // Comes last so that an open Information window is refreshed after the targets have changed.
    sheet()->app().toolWindows().refreshOpen({tools::ToolWindow::Information});
    return true;
}

void TGT_UnisyncSettings::SetAllDisplaysToTheseTargetValues(plugins::GammaTargetObject& source)
{
    // The typed value is cut to the lowest maximum and floored: with mLowestMax at 233, 250 gives
    // 233 and 120.7 gives 120, while 0.4 gives 0 and falls back to 233 below.
    double common = std::floor(std::min(unisync::leadingNumber(m_LuminanceTargetValue()->text()), mLowestMax));
    // Below 1 cd/m² (an emptied field, 0, the proposal of a run without a room-light reading)
    // would aim every display at black: the lowest maximum stands instead.
    if (common < 1)
        common = mLowestMax;

    // All values are read before the loop, because source may belong to one of the matched
    // displays and the loop overwrites its target.
    const double gamma = source.GetTargetGamma();
    QString curve = source.GetCurveName();
    // Changes curve in place, so the displays receive the name without its suffix.
    Popups::RemoveSuffix(curve);
    const int32_t code = source.GetTargetKelvin();
    const colour::XYZColor white = source.GetTargetWhitePoint();

    plugin::PluginHost* host = sheet()->app().library().host;
    unisync::forEachMatched(*this, [&](int, plugins::GammaObject& matched) {
        // ObjectRef gives up its reference when display goes out of scope at the end of each pass;
        // without the extra one, that would use up the reference matched holds.
        plugin::PluginHost::retain(matched.object());  // the target's own reference
        plugins::GammaTargetObject display(*host, plugin::ObjectRef(matched.object()));
        display.SetTargetGamma(gamma);
        display.SetCurveName(curve);
        display.SetTargetName(texts::Vosk3_10_Strings::IDS_UntitledTarget());
        // Two overloads: this one takes the XYZ white, the next the number from GetTargetKelvin,
        // which is set last.
        display.SetTargetWhitePoint(white);
        display.SetTargetWhitePoint(code);
        display.setLuminanceMode(1);
        display.SetUserWhiteLuminance(common);
        display.SetTargetFileWhiteLuminance(common);
    });
}

// The custom curve row is recognised by its caption, not its position, and gammaChosen gets that
// test as a function.
void TGT_UnisyncSettings::m_ListGamma_Change()
{
    QComboBox& list = *m_ListGamma();
    const QString customCurve = texts::Vosk3_10_Strings::IDS_CustomCurve();
    if (m_supressHit || !TargetPopupsPanel::gammaChosen(list, [&](const QString& row) { return row == customCurve; }))
        return;
    m_targets.hit(TargetPopupsPanel::kGamma, list);
}

void TGT_UnisyncSettings::m_ListWhitePoint_Change()
{
    QComboBox& list = *m_ListWhitePoint();
    if (m_supressHit || !TargetPopupsPanel::chosen(list))
        return;
    m_targets.hit(TargetPopupsPanel::kWhitePoint, list);
}

void TGT_UnisyncSettings::ActivateGamma() { m_targets.activate(TargetPopupsPanel::kGamma); }

void TGT_UnisyncSettings::ActivateWhitePoint() { m_targets.activate(TargetPopupsPanel::kWhitePoint); }

void TGT_UnisyncSettings::Event_Activate()
{
    ActivateGamma();
    ActivateWhitePoint();
}

// Qt sends ActivationChange both when a window gains and when it loses activation; isActiveWindow
// lets only the gain through. The base class gets the event in either case.
void TGT_UnisyncSettings::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Event_Activate();
    WizardPage::changeEvent(event);
}

}  // namespace zentyr::pages
