#pragma once
// What the target save pane reaches outside the wizard: the calibration library's target-file
// write for the current display object, the capture of what the library says of its failure,
// and the tiny window flashed after it.
// HostTargetSaveWorld answers it from the application object.
#include "zentyrcal/wizard/LibraryReportsWorld.h"

#include <QString>

#include <cstdint>

namespace zentyr::pages {

class TargetSaveWorld : public LibraryReportsWorld {
public:
    virtual ~TargetSaveWorld() = default;
    // Lutorix.SaveTargetFile of Globals.gGamma through a new CTintaraTarget given the absolute
    // POSIX path: 0, else the library's code.
    virtual int32_t SaveTargetFile(const QString& path) = 0;
    // TeenyWindow created, shown and closed at once.
    virtual void flashTeenyWindow() = 0;
};

}  // namespace zentyr::pages
