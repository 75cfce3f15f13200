#pragma once
// The target popups of the settings pages: gamma or tone curve, white luminance and white
// point. Each kind has a fill (_Setup), a select (_SetToCurrentTarget: the row of the current
// display's target, appended when missing) and an apply (_Hit: the chosen row written into the
// display object, then selected again). The target lives in the display object, never in the
// popup; code changes rows and selection only while the popup is hidden, so the pages' change
// handlers (which ignore a hidden popup) only ever see the user's own choices.
//
// Row texts carry the recommended mark " - Recommended", removed before a text is compared or
// read; text comparisons ignore letter case.
#include "zentyrcal/pages/PopupsState.h"
#include "zentyrcal/pages/TargetDialogs.h"

#include <QString>

#include <functional>

class QComboBox;
class QToolButton;

namespace zentyr::ui {
class DialogService;
}

namespace zentyr::pages {

// The open tool windows the popups refresh: the information window, the tone-curve view and
// the target curve editor, each only while it is open.
enum class ToolWindow { Information, Curves, CurvesEdit };
class ToolWindows {
public:
    virtual ~ToolWindows() = default;
    virtual bool isOpen(ToolWindow window) const = 0;
    // Information.SetInfo and Curves.SetGraphs with no display object, CurvesEdit.SetGraphs.
    virtual void refresh(ToolWindow window) = 0;
};

struct PopupsContext {
    std::function<plugins::IGammaTarget&()> gamma;  // the current display's (Globals.gGamma)
    PopupsState* state = nullptr;
    std::function<int()> level;             // Utils.AppFlavor: 0, 1 or 2
    TargetDialogs* dialogs = nullptr;       // the "Other..." rows' dialogs
    ToolWindows* toolWindows = nullptr;     // nullptr: none open
    ui::DialogService* messages = nullptr;  // the error dialog of an unreadable curve file
};

namespace Popups {

// Removes one trailing ".crv" or ".tgt" (any case) from a name of four characters or more.
void RemoveSuffix(QString& name);
// Adds a row (its text through RemoveSuffix) with its tag: sorted, before the first row that
// sorts after it (equal texts stay in the order added); otherwise appended.
void AddToList(QComboBox& popup, QString text, const QString& tag, bool sorted);
// Appends an item to the button's menu; tag and sorted are not used.
void AddToListBevel(QToolButton& button, QString text, const QString& tag, bool sorted);

QString recommendedMark();  // " - " and "Recommended"
QString withoutMark(const QString& text);
// The leading whole number of a text that starts with a digit, else the text without its mark.
QString JustNumber(const QString& text);

// A separator row (its text "-").
void addSeparator(QComboBox& popup);
bool isSeparator(const QComboBox& popup, int row);

void GammaPopup_Setup(const PopupsContext& context, QComboBox& popup);
void GammaPopup_SetToCurrentTarget(const PopupsContext& context, QComboBox& popup);
void GammaPopup_Hit(const PopupsContext& context, QComboBox& popup, int index, const QString& text);

bool IsLuminanceRecommended(const PopupsContext& context, const QString& text);
void LuminancePopup_Setup(const PopupsContext& context, QComboBox& popup);
void LuminancePopup_SetToCurrentTarget(const PopupsContext& context, QComboBox& popup);
void LuminancePopup_Hit(const PopupsContext& context, QComboBox& popup, const QString& text);

bool IsWhitePointRecommended(const PopupsContext& context, const QString& text);
void WhitePointPopup_Setup(const PopupsContext& context, QComboBox& popup);
void WhitePointPopup_SetToCurrentTarget(const PopupsContext& context, QComboBox& popup);
void WhitePointPopup_Hit(const PopupsContext& context, QComboBox& popup, const QString& text);

}  // namespace Popups
}  // namespace zentyr::pages
