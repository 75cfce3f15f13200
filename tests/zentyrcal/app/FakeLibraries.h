#pragma once
// Stand-ins for Lutorix and Photrix: the classes, members and global methods the application's
// globals use, by the texts of zentyrcal/app/PluginDeclarations.h, plus a few test controls.
#include "platform/plugin/ModuleSupport.h"

namespace zentyr::test::fakes {

zentyr::plugin::HostApi& lutorixHost();
void registerLutorix();
zentyr::plugin::HostApi& photrixHost();
void registerPhotrix();

}  // namespace zentyr::test::fakes
