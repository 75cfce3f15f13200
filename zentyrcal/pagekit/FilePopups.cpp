// The target and curve file popups of the popup module (Popups.h).
#include "zentyrcal/pagekit/Popups.h"
#include "zentyrcal/pagekit/PopupsRows.h"

#include "common/plugins/GammaTarget.h"
#include "common/store/prefs/Preferences.h"
#include "common/texts/TextLookup.h"
#include "common/texts/Vosk3_10_Strings.h"
#include "zentyrcal/pagekit/FileTypes.h"

#include <QDir>
#include <QFileInfo>

#include <functional>
#include <optional>

namespace zentyr::pages::Popups {
namespace {

namespace s = texts::Vosk3_10_Strings;

QStringList namesOf(std::initializer_list<const ui::FileType*> types)
{
    QStringList names;
    for (const ui::FileType* type : types)
        if (type)
            names << type->Name;
    return names;
}

// Every entry of each folder's child that is of the kind, hidden ones and folders too, into
// one sorted list; a missing folder is passed over and none is made.
void listFolders(const PopupsContext& context, QComboBox& popup, FileKind kind)
{
    if (!context.files.folders)
        return;
    const QString child = kind == FileKind::Targets ? QStringLiteral("Targets") : QStringLiteral("Curves");
    for (const QString& folder : context.files.folders()) {
        if (folder.isEmpty())
            continue;
        const QDir listed(QDir(folder).filePath(child));
        if (!listed.exists())
            continue;
        const QFileInfoList entries =
            listed.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
        for (const QFileInfo& entry : entries)
            if (const std::optional<QString> text = listedName(kind, entry))
                AddToList(popup, *text, entry.absoluteFilePath(), true);
    }
}

void removeFirst(QComboBox& popup, const std::function<bool(const QString&)>& matches)
{
    for (int row = 0; row < popup.count(); ++row) {
        if (matches(popup.itemText(row))) {
            popup.setVisible(false);
            popup.removeItem(row);
            popup.setVisible(true);
            return;
        }
    }
}

// Steps 3 to 5 of both select operations: nothing when the selected row shows the name, else
// the first row showing it, else a row appended (after a separator while the popup has no
// extra section yet).
void selectOrAppendFile(QComboBox& popup, const QString& name, const QString& libraryPath, int originalCount,
                        int& firstOther, void (*beforeAppend)(QComboBox&) = nullptr)
{
    if (same(name, selectedText(popup)))
        return;
    for (int row = 0; row < popup.count(); ++row) {
        if (same(popup.itemText(row), name)) {
            selectHidden(popup, row);
            return;
        }
    }
    if (beforeAppend)
        beforeAppend(popup);
    // The rows too are added while the popup is hidden: the first row an empty popup gets
    // would otherwise reach the page as a choice.
    popup.setVisible(false);
    if (popup.count() == originalCount) {
        addSeparator(popup);
        firstOther = popup.count();
    }
    AddToList(popup, name, PosixPath(libraryPath), false);
    selectHidden(popup, popup.count() - 1);
}

using Open = std::function<void(const QString&)>;

// Both hit operations: load the row's file, drop the untitled row, select the target as it now
// is, and remember the file when the row lies at or after the first extra row.
void hitFile(const PopupsContext& context, QComboBox& popup, int index, const Open& open,
             void (*removeUntitled)(QComboBox&), void (*select)(const PopupsContext&, QComboBox&), int firstOther,
             const char* key)
{
    const QString path = popup.itemData(index).toString();
    if (path.isEmpty())
        return;  // a separator or the custom row: the pages handle those themselves
    if (open)
        open(path);
    removeUntitled(popup);
    select(context, popup);
    store::Preferences* preferences = context.files.preferences ? context.files.preferences() : nullptr;
    if (index >= firstOther && preferences)
        preferences->SetValue(QString::fromLatin1(key), path, true);
}

}  // namespace

QString PosixPath(const QString& libraryPath)
{
    if (libraryPath.isEmpty())
        return {};
    QStringList parts = libraryPath.split(QLatin1Char(':'));
    for (QString& part : parts)
        part.replace(QLatin1Char('/'), QLatin1Char(':'));
    return QLatin1Char('/') + parts.join(QLatin1Char('/'));
}

QString UntitledTargetNameOnly(const QString& language)
{
    const QString name = s::IDS_UntitledTarget(language);
    return name.left(name.size() - 4);
}

bool IsUntitledTargetName(const QString& name)
{
    for (const QString& language : texts::languageCodes())
        if (same(UntitledTargetNameOnly(language), name))
            return true;
    return false;
}

QString UntitledCurveText()
{
    QString name = s::IDS_UntitledCurve();
    RemoveSuffix(name);
    return name;
}

std::optional<QString> listedName(FileKind kind, const QFileInfo& entry)
{
    const QString name = entry.fileName();
    const QString suffix = name.right(4).toLower();
    const bool targets = kind == FileKind::Targets;
    if (targets
            ? (suffix == QLatin1String(".tgt") || suffix == QLatin1String(".icm") || suffix == QLatin1String(".icc"))
            : suffix == QLatin1String(".crv"))
        return name.chopped(4);
    const QStringList types = targets ? namesOf({app::FileTypeTarget::TargetFile(), app::FileTypeTarget::ICCProfile(),
                                                 app::FileTypeTarget::ICMProfile()})
                                      : namesOf({app::FileTypeCurve::CurveFile()});
    const QString reported = app::reportedFileType(entry.absoluteFilePath());
    if (!reported.isEmpty() && types.contains(reported))
        return name;
    return std::nullopt;
}

void TargetPopup_Setup(const PopupsContext& context, QComboBox& popup)
{
    fillHidden(popup, [&] { listFolders(context, popup, FileKind::Targets); });
    context.state->mOriginalTargetCount = popup.count();
}

void TargetPopup_SetToCurrentTarget(const PopupsContext& context, QComboBox& popup)
{
    plugins::IGammaTarget& gamma = context.gamma();
    selectOrAppendFile(popup, gamma.GetTargetName(), gamma.GetTargetPath(), context.state->mOriginalTargetCount,
                       context.state->mFirstOtherTarget);
}

void TargetPopup_Hit(const PopupsContext& context, QComboBox& popup, int index, const QString&)
{
    hitFile(context, popup, index, context.files.openTargetFile, &RemoveUntitledTarget, &TargetPopup_SetToCurrentTarget,
            context.state->mFirstOtherTarget, kOtherTargetKey);
}

void RemoveUntitledTarget(QComboBox& popup) { removeFirst(popup, &IsUntitledTargetName); }

void CurvePopup_Setup(const PopupsContext& context, QComboBox& popup)
{
    fillHidden(popup, [&] {
        listFolders(context, popup, FileKind::Curves);
        addSeparator(popup);
        popup.addItem(s::IDS_CustomGammaTitle());
    });
    context.state->mOriginalCurveCount = popup.count();
}

void CurvePopup_SetToCurrentCurve(const PopupsContext& context, QComboBox& popup)
{
    plugins::IGammaTarget& gamma = context.gamma();
    QString name = UntitledCurveText();
    if (gamma.GetTargetGamma() == -1) {
        name = gamma.GetCurveName();
        RemoveSuffix(name);
    }
    selectOrAppendFile(popup, name, gamma.GetCurvePath(), context.state->mOriginalCurveCount,
                       context.state->mFirstOtherCurve, &RemoveUntitledCurve);
}

void CurvePopup_Hit(const PopupsContext& context, QComboBox& popup, int index, const QString&)
{
    hitFile(context, popup, index, context.files.openCurveFile, &RemoveUntitledCurve, &CurvePopup_SetToCurrentCurve,
            context.state->mFirstOtherCurve, kOtherCurveKey);
}

void RemoveUntitledCurve(QComboBox& popup)
{
    const QString untitled = UntitledCurveText();
    removeFirst(popup, [&](const QString& text) { return same(text, untitled); });
}

}  // namespace zentyr::pages::Popups
