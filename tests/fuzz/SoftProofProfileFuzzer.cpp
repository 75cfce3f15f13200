// Any bytes as an installed profile of the device preview, written to a file of that size and
// named like a dated profile: the classification and the shown name, never a crash; a file
// that does not open classifies as nothing.
#include "zentyrcal/proof/SoftProofColour.h"
#include "zentyrcal/proof/SoftProofDialog.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {
QTemporaryDir* scratch = nullptr;
zentyr::proof::SoftProofDialog* window = nullptr;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application and the window live as long as the process, as the fuzzer's run does:
    // torn down among the static objects, Qt's font caches were left behind.
    static QApplication* app = new QApplication(*argc, *argv);
    (void)app;
    scratch = new QTemporaryDir;
    window = new zentyr::proof::SoftProofDialog;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = scratch->filePath(size % 2 ? "Office-2021-03-04-10-30.icc" : "input.icc");
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    const zentyr::proof::ProfileRef profile = zentyr::proof::SoftProofColour::of(*window).openFile(path);
    bool b[11];
    window->DoTestProfile(profile, b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10]);
    if (!profile)
        for (bool on : b)
            if (on)
                std::abort();
    (void)window->GetNameFromDesc(profile);
    return 0;
}
