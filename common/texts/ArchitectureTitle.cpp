#include "common/texts/ArchitectureTitle.h"

#include "common/texts/TextLookup.h"

#include <QSysInfo>

namespace zentyr::base {

bool isArmBuild() { return QSysInfo::buildCpuArchitecture().startsWith(QLatin1String("arm")); }

void AddArchitecureToTitle(QString& title)
{
    title += QLatin1Char(' ');
    title += texts::catalogueText(isArmBuild() ? u"App.kArchitectureArmNative" : u"App.kArchitectureIntelNative");
}

}  // namespace zentyr::base
