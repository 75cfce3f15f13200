/*
 * Fills a button's menu with the installed profiles that carry a certain tag, and hands back their
 * paths in the same order. It can then select the row that matches the current profile's name.
 */
#include "zentyrcal/pages/DisplayProfilePopup.h"

#include "common/store/device/ICCSupport.h"
#include "zentyrcal/pagekit/Popups.h"

#include <QFileInfo>

namespace zentyr::pages::Popups {
namespace {

constexpr store::OSType kQV02 = store::tagSignature("QV02");

bool carriesPrimaries(const QString& file)
{
    store::ICCProfile profile;
    (void)store::ICCSupport::ICC_OpenProfile(file, profile);  // a failed open reports no tag
    // The answer is kept in a local because the profile is closed before the return.
    const bool tagged = store::ICCSupport::ICC_TagExists(profile, kQV02);
    (void)store::ICCSupport::ICC_CloseProfile(profile);
    return tagged;
}

}  // namespace

void DisplayProfilePopup_Setup(const DisplayProfileSource& source, ui::builder::BevelButton& button, bool selectCurrent,
                               QStringList& files)
{
    const QStringList installed = source.installedProfiles ? source.installedProfiles() : QStringList();
    button.DeleteAllRows();
    files.clear();
    for (const QString& file : installed) {
        QString name = QFileInfo(file).fileName();
        const QString suffix = name.right(4).toLower();
        // A skipped file joins neither the menu nor the paths, which keeps the two lists in step.
        if (!carriesPrimaries(file))
            continue;
        // "Office.ICC" is listed as "Office"; a name with another ending stays whole.
        if (suffix == QLatin1String(".icc") || suffix == QLatin1String(".icm"))
            name.chop(4);
        AddToListBevel(button, name, QString(), false);
        files.append(file);
    }
    const QString current = source.currentProfileName ? source.currentProfileName() : QString();
    if (!selectCurrent)
        return;
    for (int row = 0; row < button.RowCount(); ++row) {
        // Rows are compared without regard to case and the first match wins. With no match, no row
        // is selected here.
        if (QString::compare(button.List(row), current, Qt::CaseInsensitive) == 0) {
            button.setMenuValue(row);
            return;
        }
    }
}

}  // namespace zentyr::pages::Popups
