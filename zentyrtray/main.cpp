#include "common/texts/Catalogue.h"
#include "common/texts/TextLookup.h"
#include "zentyrtray/core/TrayIdentity.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    zentyr::tray::installIdentity();
    zentyr::texts::installCatalogue(&zentyr::texts::textForKey);
    std::fprintf(stderr, "ZentyrTray: the utility's start-up is not built yet.\n");
    return 1;
}
