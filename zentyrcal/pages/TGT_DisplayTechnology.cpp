/*
 * Lays out the backlight question with its explanation and answers the pointer. Hovering over the
 * popup or its prompt shows the page's help again, while the link takes a hover colour and gives
 * back the saved one on exit. A click on the link goes through productSite, which chooses between
 * the stored address and the built-in one, and on to the application. No choice made in the popups
 * is read here.
 */
#include "zentyrcal/pages/TGT_DisplayTechnology.h"

#include "common/store/prefs/XmlPreferences.h"
#include "common/ui/builder/TableCheck.h"
#include "common/ui/builder/WindowBuilder.h"
#include "zentyrcal/wizard/InteractiveHelp.h"
#include "zentyrcal/wizard/WizardApp.h"
#include "zentyrcal/wizard/WizardSheet.h"
#include "zentyrcal/pages/WizardPageKit.h"

#include <QUrl>

namespace zentyr::pages {
namespace {

using namespace ui::builder;

constexpr Look kHeading{"TechnologyHeading", {"System", 16}, rgb(kCustomTextColor), {}};
constexpr Look kExplanation{"TechnologyExplanation", {"System", 14}, rgb(0xFFFFFF), {}};
constexpr Look kLink{"TechnologyLink", {"System", 14, false, false, true}, rgb(kCustomLinkColor), {}};

// Returns the specification by value, so table entries can add to it, as Manufacturer does with
// hidden() and tab(2).
constexpr ControlSpec heading(const char* name, Place place, const char* textKey)
{
    return control(name, kind::Label, place).withLook(kHeading).withText(key(textKey)).wrapped().seeThrough();
}

// Manufacturer and GamutPopup are built but hidden, so their accessors still find a control.
constexpr ControlSpec kControls[] = {
    control("ScreenTitle", kind::Label, {174, 81, 400, 28})
        .withLook(kScreenTitleLook)
        .withText(key("Vosk3_10_WizardStrings.IDS_TGT_DisplayTechnology"))
        .seeThrough()
        .tab(0),
    heading("MakeModel", {182, 135, 693, 24}, "Vosk3_10_WizardStrings.IDS_TGT_DisplayTechnology1").tab(1),
    heading("Manufacturer", {571, 184, 315, 24}, "Vosk3_10_WizardStrings.IDS_TGT_DisplayTechnology2").hidden().tab(2),
    control("GamutPopup", kind::PopupMenu, {571, 214, 218, 20})
        .rows(key("Vosk3_10_Strings.IDS_GamutList"), 0)
        .hidden()
        .tab(4),
    control("BacklightPopup", kind::PopupMenu, {190, 214, 267, 20})
        .rows(key("Vosk3_10_Strings.IDS_BacklightListX"), 0)
        .tab(7),
    heading("Model", {190, 184, 297, 24}, "Vosk3_10_Strings.IDS_BacklightPrompt").tab(8),
    control("StaticText14", kind::Label, {190, 250, 775, 311})
        .withLook(kExplanation)
        .withText(key("Vosk3_10_Strings.IDS_Backlight_Explanation"))
        .wrapped()
        .seeThrough()
        .tab(9),
    control("FurtherInfoLabel", kind::Label, {190, 572, 423, 24})
        .withLook(kLink)
        .withText(key("Vosk3_10_Strings.IDS_Backlight_Further_Info"))
        .seeThrough()
        .tab(10),
};

constexpr Binding<TGT_DisplayTechnology> kBindings[] = {
    on("BacklightPopup", Event::MouseEnter, &TGT_DisplayTechnology::BacklightPopup_MouseEnter),
    on("BacklightPopup", Event::Open, &TGT_DisplayTechnology::BacklightPopup_Open),
    on("Model", Event::MouseEnter, &TGT_DisplayTechnology::Model_MouseEnter),
    on("FurtherInfoLabel", Event::MouseEnter, &TGT_DisplayTechnology::FurtherInfoLabel_MouseEnter),
    on("FurtherInfoLabel", Event::MouseExit, &TGT_DisplayTechnology::FurtherInfoLabel_MouseExit),
    on("FurtherInfoLabel", Event::MouseDown, &TGT_DisplayTechnology::FurtherInfoLabel_MouseDown),
    on(kWindow, Event::Open, &TGT_DisplayTechnology::Event_Open),
};

const DeclareWindow kDeclared{declare("TGT_DisplayTechnology", nullptr, {kControls}, kBindings)};

}  // namespace

TGT_DisplayTechnology::TGT_DisplayTechnology(const BuildContext& context, QWidget* parent) : WizardPage(parent)
{
    applyPageFrame(*this);
    buildPage(*this, m_controls, context, {kControls}, kBindings);
}

bool TGT_DisplayTechnology::IsEventImplemented(QStringView event) { return eventImplemented({"Open"}, event); }

void TGT_DisplayTechnology::showPageHelp()
{
    // The page's own help again; the help does nothing while interactive help is off.
    if (sheet())
        sheet()->help().DisplayWizardPageHelp(this);
}

void TGT_DisplayTechnology::FurtherInfoLabel_MouseEnter()
{
    // The colour must be read before it is overwritten; the other way round, the exit would
    // restore the hover colour.
    fSavedFurtherInfoBodyColor = textColourOf(FurtherInfoLabel());
    setTextColour(FurtherInfoLabel(), kCustomLinkColor);
}

void TGT_DisplayTechnology::FurtherInfoLabel_MouseExit()
{
    // Relies on an enter having come first, as the saved colour starts at 0.
    setTextColour(FurtherInfoLabel(), fSavedFurtherInfoBodyColor);
}

QString TGT_DisplayTechnology::productSite() const
{
    // The setting is outside input: only the home page of a secure site is taken from it.
    store::XmlPreferences* prefs = sheet() ? sheet()->app().preferences() : nullptr;
    // A missing sheet, preference store or value all end as an empty string, which is not a valid
    // URL and so leads to the default. Trimming matters because strict parsing would reject
    // surrounding spaces.
    const QString stored = prefs ? prefs->GetValue(QString::fromLatin1(kProductSiteKey)).trimmed() : QString();
    const QUrl url(stored, QUrl::StrictMode);
    // Every condition must hold. A path of "/" passes like an empty one, but "/shop", a query, a
    // fragment or a user name makes the whole setting give way to the default. QUrl lowers the
    // case of the scheme, so "HTTPS" passes too.
    const bool homePage = url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty() &&
        (url.path().isEmpty() || url.path() == QLatin1String("/")) && !url.hasQuery() && !url.hasFragment() &&
        url.userInfo().isEmpty();
    // Returns the address as QUrl writes it, not the stored text.
    return homePage ? url.toString() : QString::fromLatin1(kDefaultProductSite);
}

bool TGT_DisplayTechnology::FurtherInfoLabel_MouseDown(int, int, int)
{
    if (sheet())
        sheet()->app().openWebLink(productSite());
    // The result is the same whether or not there was a sheet to open the link through.
    return false;
}

}  // namespace zentyr::pages
