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
//
// The target and curve file popups list the "Targets" or "Curves" folders of the program and
// of its preferences folder. Every row tag is a POSIX path, the form the application's file
// operations hand the library (path style 0); the library's own paths (colon-separated) are
// turned into it when a row is added.
#include "zentyrcal/pagekit/PopupsState.h"
#include "zentyrcal/pagekit/TargetDialogs.h"
#include "zentyrcal/tools/ToolWindow.h"

#include <QFileInfo>
#include <QString>

#include <functional>
#include <optional>

class QComboBox;
class QToolButton;

namespace zentyr::ui {
class DialogService;
}
namespace zentyr::store {
class Preferences;
}

namespace zentyr::pages {

// What the file popups reach of the application.
struct FilePopupsHost {
    // The folders whose "Targets" and "Curves" are listed, in this order: the program's own,
    // then the application's preferences folder.
    std::function<QStringList()> folders;
    // App.OpenTargetFile and App.OpenCurveFile with a POSIX path: an error shown, the open tool
    // windows refreshed.
    std::function<void(const QString& path)> openTargetFile;
    std::function<void(const QString& path)> openCurveFile;
    std::function<store::Preferences*()> preferences;  // "otherTarget" and "otherCurve"; none: not kept
    // The new-curve window (CurvesNew), shown modally; none: nothing opens.
    std::function<void()> newCurve;
    // A library call with its error reports kept from the screen and handed back, for the one
    // box that tells its failure; none: the call as it is, its reports shown in boxes of their own.
    std::function<int32_t(const std::function<int32_t()>& call, QStringList& reports)> takingLibraryReports;
};

struct PopupsContext {
    std::function<plugins::IGammaTarget&()> gamma;  // the current display's (Globals.gGamma)
    PopupsState* state = nullptr;
    std::function<int()> level;             // Utils.AppFlavor: 0, 1 or 2
    TargetDialogs* dialogs = nullptr;       // the "Other..." rows' dialogs
    // The information window, the tone-curve view and the curve editor are refreshed while open.
    tools::OpenToolWindows* toolWindows = nullptr;  // nullptr: none open
    ui::DialogService* messages = nullptr;  // the error dialog of an unreadable curve file
    FilePopupsHost files{};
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

// ---- target and curve files ----

// The library's OpenCurveFile of a path (pathStyle 0 POSIX, 1 colon-separated), a refusal told
// in one error box (IDS_ErrTargetRead with what the library said of it, `source` as the place);
// returns the library's code.
int32_t OpenCurveFileTellingOnce(const PopupsContext& context, plugins::IGammaTarget& gamma, const QString& path,
                                 int32_t pathStyle, const QString& source);

// A path in the library's colon-separated form (components joined by ":", a ":" of a name
// written as "/") as the POSIX path it stands for; the empty text stays empty.
QString PosixPath(const QString& libraryPath);

// App.GetUntitledTargetNameOnly: "Untitled.tgt" of the language without its last four characters.
QString UntitledTargetNameOnly(const QString& language);
// The untitled target name in any of the catalogue's ten languages.
bool IsUntitledTargetName(const QString& name);
// "Untitled.crv" of the current language after RemoveSuffix.
QString UntitledCurveText();

// How a "Targets" or "Curves" folder entry is listed: a name ending, in any case, in ".tgt",
// ".icm" or ".icc" (targets) or ".crv" (curves) without those four characters; any other entry
// under its full name when its reported file type is one of the folder's types; else not at all.
enum class FileKind { Targets, Curves };
std::optional<QString> listedName(FileKind kind, const QFileInfo& entry);

inline constexpr char kOtherTargetKey[] = "otherTarget";
inline constexpr char kOtherCurveKey[] = "otherCurve";

void TargetPopup_Setup(const PopupsContext& context, QComboBox& popup);
void TargetPopup_SetToCurrentTarget(const PopupsContext& context, QComboBox& popup);
void TargetPopup_Hit(const PopupsContext& context, QComboBox& popup, int index, const QString& text);
void RemoveUntitledTarget(QComboBox& popup);

void CurvePopup_Setup(const PopupsContext& context, QComboBox& popup);
void CurvePopup_SetToCurrentCurve(const PopupsContext& context, QComboBox& popup);
void CurvePopup_Hit(const PopupsContext& context, QComboBox& popup, int index, const QString& text);
void RemoveUntitledCurve(QComboBox& popup);

}  // namespace Popups
}  // namespace zentyr::pages
