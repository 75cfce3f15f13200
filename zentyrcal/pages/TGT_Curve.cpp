/*
 * Offers the curve files of one folder in a popup and keeps the selected row in step with the
 * current display's target. Opening or activating the page lists the files and records how many
 * rows that gave; selecting then finds the target's row or appends one after that count. A choice
 * by the user loads the file into the target, and the selection is read back from the target, not
 * from the click. Listing must therefore come before selecting.
 */
#include "zentyrcal/pages/TGT_Curve.h"

#include "zentyrcal/wizard/WizardSheet.h"
#include "zentyrcal/pagekit/Popups.h"
#include "zentyrcal/pagekit/PopupsRows.h"

#include "common/plugins/GammaTarget.h"
#include "common/texts/Vosk3_10_Strings.h"
#include "common/ui/builder/TableCheck.h"
#include "common/ui/builder/WindowBuilder.h"
#include "platform/system/Clock.h"

#include <QDir>

namespace zentyr::pages {
namespace {

using namespace ui::builder;
namespace s = texts::Vosk3_10_Strings;

constexpr uint32_t kGrey = 0x9A9A9A;
constexpr Look kTitle{"CurveTitle", {"System", 20}, rgb(kCustomTextColor), {}};
constexpr Look kGreyText{"CurveText", {"System", 14}, rgb(kGrey), {}};

// Places are page coordinates even for a control inside a parent: m_List stands at x 452 while
// Canvas1 itself begins at 170.
constexpr ControlSpec kControls[] = {
    control("ScreenTitle", kind::Label, {180, 94, 400, 28})
        .withLook(kTitle)
        .withText(key("Vosk3_10_WizardStrings.IDS_TGT_Curve"))
        .seeThrough(),
    control("Canvas1", kind::Canvas, {170, 120, 785, 498}).seeThrough().noFocus(),
    control("StaticText2", kind::Label, {182, 134, 749, 169})
        .in("Canvas1")
        .withLook(kGreyText)
        .withText(key("Vosk3_10_WizardStrings.IDS_TGT_Curve1"))
        .wrapped()
        .seeThrough(),
    control("m_List", kind::PopupMenu, {452, 327, 235, 20}).in("Canvas1"),
    control("StaticText3", kind::Label, {180, 327, 260, 20})
        .in("Canvas1")
        .withLook(kGreyText)
        .withText(key("Vosk3_10_WizardStrings.IDS_TGT_Curve2"))
        .aligned(Align::Right)
        .seeThrough(),
    control("ActionButton", kind::PushButton, {443, 622, 123, 22}).withText(key("Vosk3_10_Strings.IDS_Advanced")),
};

constexpr Binding<TGT_Curve> kBindings[] = {
    on("m_List", Event::Change, &TGT_Curve::m_List_Change),
    on("ActionButton", Event::Action, &TGT_Curve::ActionButton_Action),
    on(kWindow, Event::Open, &TGT_Curve::Event_Open),
};

const DeclareWindow kDeclared{declare("TGT_Curve", nullptr, {kControls}, kBindings)};

}  // namespace

TGT_Curve::TGT_Curve(const BuildContext& context, CurvePageParts parts, QWidget* parent)
    : WizardPage(parent), m_context(context), m_parts(std::move(parts))
{
    applyPageFrame(*this);
    resize(kWidth, kHeight);
    // Must come before the lines below, as the controls they use exist only once the page is
    // built.
    buildPage(*this, m_controls, context, {kControls}, kBindings);
    // QLabel breaks plain text at line feeds, so carriage returns in the text are turned into
    // them.
    StaticText2()->setText(StaticText2()->text().replace(QLatin1Char('\r'), QLatin1Char('\n')));
    new WindowActivation(*this, [this] { Event_Activate(); });
}

bool TGT_Curve::IsEventImplemented(QStringView event)
{
    return eventImplemented({"Activate", "OnButtonClick", "Open"}, event);
}

std::optional<std::chrono::microseconds>& TGT_Curve::tThen()
{
    // Empty until a time is stored, and returned by reference so that the activation test can
    // write to it.
    static std::optional<std::chrono::microseconds> then;
    return then;
}

// Entry only selects; it replaces the base page's entry.
void TGT_Curve::OnSetActive() { SetCurvePopupToCurrentTarget(*m_List()); }

void TGT_Curve::AddToList(QComboBox& popup, const QString& name, const QString& path)
{
    Popups::AddToList(popup, name, path, false);
}

void TGT_Curve::RemoveSuffix(QString& name) { Popups::RemoveSuffix(name); }

void TGT_Curve::RemoveUntitledCurve(QComboBox& popup) { Popups::RemoveUntitledCurve(popup); }

// Only the program's own "Curves", in the order the folder lists them.
void TGT_Curve::SetupCurvePopup(QComboBox& popup)
{
    const QStringList folders =
        m_parts.popups && m_parts.popups->files.folders ? m_parts.popups->files.folders() : QStringList();
    Popups::fillHidden(popup, [&] {
        if (folders.isEmpty() || folders.constFirst().isEmpty())
            return;
        const QDir curves(QDir(folders.constFirst()).filePath(QStringLiteral("Curves")));
        if (!curves.exists())
            return;
        // Hidden and system entries and subfolders are all offered here; listedName decides which
        // of them become rows.
        for (const QFileInfo& entry : curves.entryInfoList(
                 QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted)) {
            if (const std::optional<QString> name = Popups::listedName(Popups::FileKind::Curves, entry))
                AddToList(popup, *name, entry.absoluteFilePath());
        }
    });
    // Taken even when no folder was found, and before any row is appended for the target.
    mOriginalCurveCount = popup.count();
}

void TGT_Curve::SetCurvePopupToCurrentTarget(QComboBox& popup)
{
    if (!m_parts.popups || !m_parts.popups->gamma)
        return;
    plugins::IGammaTarget& gamma = m_parts.popups->gamma();
    // A target gamma of -1 means that the target is a curve, which supplies the name; any other
    // value keeps the untitled text.
    const bool curve = gamma.GetTargetGamma() == -1;
    QString name = Popups::UntitledCurveText();
    if (curve) {
        name = gamma.GetCurveName();
        RemoveSuffix(name);
    }
    if (Popups::same(name, Popups::selectedText(popup)))
        return;
    for (int row = 0; row < popup.count(); ++row) {
        if (Popups::same(popup.itemText(row), name)) {
            Popups::selectHidden(popup, row);
            return;
        }
    }
    // Goes before the count is compared below, since a leftover untitled row would be counted too.
    RemoveUntitledCurve(popup);
    popup.setVisible(false);  // rows added by code are no choice either
    // With 5 files listed and nothing appended, the count is still 5, so a separator goes in
    // before the new row. When the count already differs, only the row is added.
    if (popup.count() == mOriginalCurveCount)
        Popups::addSeparator(popup);
    AddToList(popup, name, curve ? Popups::PosixPath(gamma.GetCurvePath()) : name);
    Popups::selectHidden(popup, popup.count() - 1);
}

void TGT_Curve::m_List_Change()
{
    QComboBox& list = *m_List();
    // The popup's visible flag doubles as a guard: code hides the popup before changing its rows,
    // so the changes it causes end here.
    if (!visibleFlag(&list) || list.currentIndex() < 0)
        return;
    // The untitled row stands for a gamma and has no file to load.
    if (Popups::same(list.currentText(), Popups::UntitledCurveText()))
        return;
    HandleCurvePopupHit(list, list.currentIndex());
}

void TGT_Curve::HandleCurvePopupHit(QComboBox& popup, int row)
{
    // The path is read from the row first, because removing the untitled row may shift the
    // indexes.
    OpenCurveFile(popup.itemData(row).toString());
    RemoveUntitledCurve(popup);
    SetCurvePopupToCurrentTarget(popup);
    if (m_parts.popups && m_parts.popups->gamma)
        m_parts.popups->gamma().SetTargetName(s::IDS_UntitledTarget());
}

void TGT_Curve::OpenCurveFile(const QString& path)
{
    if (!m_parts.popups || !m_parts.popups->gamma)
        return;
    plugins::IGammaTarget& gamma = m_parts.popups->gamma();
    // A POSIX path, as the rows hold it.
    if (Popups::OpenCurveFileTellingOnce(*m_parts.popups, gamma, path, 0, QStringLiteral("TGT_Curve-OpenCurveFile")))
        return;
    // Reached only when the call above returned false, so a load that reported an error refreshes
    // nothing.
    Popups::refreshAll(*m_parts.popups);
}

void TGT_Curve::CreateNewCurve()
{
    if (m_parts.popups && m_parts.popups->files.newCurve)
        m_parts.popups->files.newCurve();
}

void TGT_Curve::Event_Activate()
{
    const std::chrono::microseconds now = m_parts.clock ? m_parts.clock->now() : system::processClock()->now();
    if (!activationDue(tThen(), now))
        return;
    // A page that is not the current one leaves its popup alone and does not read the folder.
    if (!sheet() || sheet()->CurrentPage() != this)
        return;
    SetupCurvePopup(*m_List());
    SetCurvePopupToCurrentTarget(*m_List());
}

}  // namespace zentyr::pages
