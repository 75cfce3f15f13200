/*
 * Lets the user name the maker and model of the current display and hands both to the display
 * records. Opening fills the maker popup; entering then proposes values, first from the record,
 * next from the wizard's lookup, last from the display's name and vendor id. Those proposals are
 * selected while the popup is hidden, because its change handler ignores a hidden popup. A click
 * on Next puts the result of complete() into mNext and OnKillActive returns it, so the click has
 * to be handled before the page is left.
 */
#include "zentyrcal/pages/TGT_MakeModel.h"
#include "zentyrcal/pages/CurrentDisplay.h"

#include "common/plugins/GammaObject.h"
#include "common/store/prefs/XmlPreferences.h"
#include "common/store/records/DisplayInfo.h"
#include "common/texts/Vosk3_10_Strings.h"
#include "common/texts/Vosk3_10_WizardStringsCHANGED.h"
#include "common/ui/ErrorDisplay.h"
#include "common/ui/ManufDialog.h"
#include "common/ui/builder/TableCheck.h"
#include "common/ui/builder/WindowBuilder.h"
#include "zentyrcal/wizard/WizardApp.h"
#include "zentyrcal/wizard/WizardSheet.h"
#include "zentyrcal/pagekit/MakeModelIdentification.h"
#include "zentyrcal/pages/WizardPageKit.h"

#include <optional>
#include <stdexcept>

namespace zentyr::pages {
namespace {

using namespace ui::builder;
namespace codes = store::gamma_codes;

constexpr Look kTitle{"MakeModelTitle", {"System", 20}, rgb(0xFFFEFE), {}};
constexpr Look kInstruction{"MakeModelText", {"System", 16}, rgb(0xFFFEFE), {}};

constexpr ControlSpec instruction(const char* name, int left, int top, const char* textKey)
{
    return control(name, kind::Label, {left, top, 700, 24})
        .withLook(kInstruction)
        .withText(key(textKey))
        .wrapped()
        .seeThrough();
}

// The model field starts with a caption that complete() would accept as a model, since it tests
// only for empty text. OnSetActive overwrites it on each of its three paths; a new path there must
// do so too.
constexpr ControlSpec kControls[] = {
    control("ScreenTitle", kind::Label, {174, 81, 400, 28})
        .withLook(kTitle)
        .withText(key("Vosk3_10_Strings.IDS_STAT_MakeModel"))
        .seeThrough(),
    instruction("MakeModel_", 182, 135, "Vosk3_10_WizardStringsCHANGED.IDS_TGT_MakeModel1_Desktop"),
    instruction("Make_", 190, 184, "Vosk3_10_WizardStringsCHANGED.IDS_TGT_MakeModel2_Desktop"),
    instruction("Model_", 190, 254, "Vosk3_10_WizardStringsCHANGED.IDS_TGT_MakeModel3_Desktop"),
    control("ManufPopup", "HelpRowsPopupMenu", {190, 214, 218, 20})
        .rows(key("Vosk3_10_Strings.IDS_MakeSelection"), 0)
        .tab(4),
    control("ModelField", "CopyPasteTextField", {195, 283, 218, 22})
        .withText(literal("Please Select"))
        .textIn(0x000000)
        .backIn(0xFFFFFF)
        .tab(5),
};

constexpr Binding<TGT_MakeModel> kBindings[] = {
    on("ManufPopup", Event::Change, &TGT_MakeModel::ManufPopup_Change),
    on(kWindow, Event::Open, &TGT_MakeModel::Event_Open),
};

const DeclareWindow kDeclared{declare("TGT_MakeModel", nullptr, {kControls}, kBindings)};

bool sameText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Keeps the popup hidden while code selects, so that its change handler stays out.
class Hidden {
public:
    explicit Hidden(QWidget* popup) : m_popup(popup) { m_popup->hide(); }
    // Runs on an early return as well, as in SetManufacturerPopup, so the popup cannot stay hidden
    // with its handler mute.
    ~Hidden() { m_popup->show(); }
    Hidden(const Hidden&) = delete;
    Hidden& operator=(const Hidden&) = delete;

private:
    QWidget* m_popup;
};

}  // namespace

TGT_MakeModel::TGT_MakeModel(const BuildContext& context, ui::DialogService* dialogs, QWidget* parent)
    : WizardPage(parent), m_dialogs(dialogs)
{
    applyPageFrame(*this);
    buildPage(*this, m_controls, context, {kControls}, kBindings);
}

// Rebuilds the list from nothing, so a second Open adds no duplicates. Row 0 is the prompt, which
// complete() refuses, and the makers start at row 1. With 10 makers the separators are rows 11 and
// 13, Other is row 12, and a maker added later becomes row 14.
void TGT_MakeModel::Event_Open()
{
    PopupMenu* popup = ManufPopup();
    Hidden hidden(popup);
    popup->DeleteAllRows();
    popup->AddRow(texts::Vosk3_10_Strings::IDS_MakeSelection());
    for (const QString& maker : makemodel::makers())
        popup->AddRow(maker);
    popup->AddSeparator();
    popup->AddRow(texts::Vosk3_10_Strings::IDS_Other());
    popup->AddSeparator();
}

void TGT_MakeModel::SetManufacturerPopup(const QString& make)
{
    PopupMenu* popup = ManufPopup();
    Hidden hidden(popup);
    // The member itself counts, so the matching row is still in mCount after the return, and
    // ManufPopup_Change goes back to it when Other is cancelled. With 15 rows and a match at row 4
    // it stays 4; without a match the new name becomes row 15, and so does mCount.
    for (mCount = 0; mCount <= popup->ListCount() - 1; ++mCount)
        if (sameText(popup->List(mCount), make)) {
            popup->setListIndex(mCount);
            return;
        }
    popup->AddRow(make);
    mCount = popup->ListCount() - 1;
    popup->setListIndex(mCount);
}

void TGT_MakeModel::ManufPopup_Change()
{
    PopupMenu* popup = ManufPopup();
    // isHidden() reports an explicit hide() of the popup itself, unlike !isVisible(), which is
    // also true while a parent is not shown.
    if (popup->isHidden())
        return;
    const QString chosen = popup->List(popup->ListIndex());
    // Separators are rows too and can arrive here as a choice; the selection then returns to the
    // last row this handler accepted.
    if (chosen == QLatin1String(PopupMenu::kSeparator)) {
        popup->setListIndex(mOldManufIndex);
        return;
    }
    if (sameText(chosen, texts::Vosk3_10_Strings::IDS_Other())) {
        const ui::NameAnswer answer =
            m_dialogs ? ui::ManufDialog::Ask(*m_dialogs) : ui::NameAnswer{ui::NameAnswer::kCancel, {}};
        if (answer.code == ui::NameAnswer::kOk && !answer.name.isEmpty()) {
            popup->AddRow(answer.name);
            popup->setListIndex(popup->ListCount() - 1);
        } else {
            popup->setListIndex(mCount);
        }
    }
    mOldManufIndex = popup->ListIndex();
}

void TGT_MakeModel::OnSetActive()
{
    plugins::GammaObject gamma = currentGamma(sheet(), "TGT_MakeModel");
    app::WizardApp& wizard = sheet()->app();
    store::DisplayInfo* records = wizard.displayRecords();
    // Without records each value reads as empty, which sends the entry on to the lookup and then
    // to guessing.
    auto recorded = [&](const char* key) {
        return records ? records->GetValue(gamma, QLatin1String(key), QString()) : QString();
    };
    ModelField()->hide();
    QString make = recorded("Manufacturer");
    QString model = recorded("Model");
    if (!make.isEmpty() && !model.isEmpty()) {
        SetManufacturerPopup(make);
        SetModelPopup(model);
    } else if (wizard.lookUpMakeAndModel(make, model) != -1) {
        SetManufacturerPopup(make);
        SetModelPopup(model);
    } else {
        // The lookup was given both strings to fill, so after a failure they are read afresh. One
        // of the two may still be recorded, and then only the other is guessed.
        make = recorded("Manufacturer");
        model = recorded("Model");
        const QString displayName = recorded("DisplayName");
        if (make.isEmpty())
            make = makemodel::ParseMakeName(displayName);
        if (make.isEmpty() && wizard.displayFacts())
            make = makemodel::GetMakeFromDisplayID(*wizard.displayFacts(), gamma.GetMonitorHandle());
        if (make.isEmpty()) {
            Hidden hidden(ManufPopup());
            // kAppleRow is a fixed position in the list from Event_Open: with the prompt at row 0,
            // row 3 is the third entry of makers(), so the constant depends on that order. Other
            // displays get the prompt, and the user has to choose.
            ManufPopup()->setListIndex(gamma.mIsAppleDisplay() == 1 ? kAppleRow : 0);
        } else {
            SetManufacturerPopup(make);
            if (sameText(make, QStringLiteral("Apple")) && gamma.mIsAppleDisplay() != 1)
                gamma.setAppleDisplay(1);
        }
        if (model.isEmpty()) {
            model = makemodel::CleanDisplayName(makemodel::ParseModelName(displayName));
            // A generic name does not identify a model, so it is cleared, and complete() refuses
            // the empty field until something is typed.
            for (const QString& generic :
                 {texts::Vosk3_10_Strings::IDS_GenPnPMonitor(), texts::Vosk3_10_Strings::IDS_PnPMonitor(),
                  texts::Vosk3_10_Strings::IDS_DefMonitor()})
                if (sameText(model, generic))
                    model.clear();
        }
        ModelField()->setText(model);
    }
    ModelField()->show();
    namespace W = texts::Vosk3_10_WizardStringsCHANGED;
    // An unlisted type leaves the labels as they are: the table's desktop wording, or that of an
    // earlier entry.
    switch (gamma.GetMonitorType()) {
    case codes::kGA_MonitorLCD:
    case codes::kGA_MonitorCRT:
        MakeModel_()->setText(W::IDS_TGT_MakeModel1_Desktop());
        Make_()->setText(W::IDS_TGT_MakeModel2_Desktop());
        Model_()->setText(W::IDS_TGT_MakeModel3_Desktop());
        break;
    case codes::kGA_MonitorLaptop:
        MakeModel_()->setText(W::IDS_TGT_MakeModel1_Laptop());
        Make_()->setText(W::IDS_TGT_MakeModel2_Laptop());
        Model_()->setText(W::IDS_TGT_MakeModel3_Laptop());
        break;
    case codes::kGA_MonitorProjector:
        MakeModel_()->setText(W::IDS_TGT_MakeModel1_Projector());
        Make_()->setText(W::IDS_TGT_MakeModel2_Projector());
        Model_()->setText(W::IDS_TGT_MakeModel3_Projector());
        break;
    default: break;
    }
}

bool TGT_MakeModel::complete() const
{
    PopupMenu* popup = ManufPopup();
    const int row = popup->ListIndex();
    return row >= 0 && !sameText(popup->List(row), texts::Vosk3_10_Strings::IDS_MakeSelection()) &&
        !ModelField()->text().isEmpty();
}

void TGT_MakeModel::OnButtonClick(bool&, int type)
{
    if (type != app::kButtonNext)
        return;
    // The cancel argument is left alone; what refuses Next is the false that OnKillActive returns
    // from mNext. It is set before the test for a dialog service, so Next is refused even when no
    // message can be shown.
    mNext = complete();
    if (mNext || !m_dialogs)
        return;
    const std::optional<plugins::GammaObject> display = currentDisplay(sheet());
    ui::DisplayError(*m_dialogs, display ? display->GetMonitorHandle() : 0, texts::Vosk3_10_Strings::IDS_Warning(), 0,
                     QString(), QString(), false, 6);
}

bool TGT_MakeModel::OnKillActive()
{
    // Only complete values are stored: a refused Next or a jump leaves the record as it was.
    if (complete()) {
        plugins::GammaObject gamma = currentGamma(sheet(), "TGT_MakeModel");
        if (store::DisplayInfo* records = sheet()->app().displayRecords())
            records->SetMakeModel(gamma, ManufPopup()->List(ManufPopup()->ListIndex()), ModelField()->text());
    }
    return mNext;
}

}  // namespace zentyr::pages
