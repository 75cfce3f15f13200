// Any bytes as an installed profile of the profile window, written to a file of exactly that
// size: the classification, the header's platform and the display name, never a crash; a file
// shorter than the header has no platform.
#include "zentyrtray/core/ProfileTexts.h"
#include "zentyrtray/profiles/ProfileClassification.h"

#include <QTemporaryFile>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QTemporaryFile file;
    if (!file.open())
        return 0;
    file.write(reinterpret_cast<const char*>(data), qint64(size));
    file.close();
    const QString path = file.fileName();
    const int64_t platform = zentyr::tray::GetPlatformFromProfileHeader(path);
    if (size < 44 && platform != 0)
        std::abort();
    (void)zentyr::tray::GetStringFrom4ByteInteger(platform);
    if (const auto profile = zentyr::tray::OpenedProfile::open(path)) {
        (void)zentyr::tray::DoTestProfile(*profile);
        (void)zentyr::tray::profileColorSpace(*profile);
        (void)zentyr::tray::GetNameFromDesc(profile.get(), false);
    }
    return 0;
}
