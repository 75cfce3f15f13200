// Any bytes as a profile for the target reader, and as a "Target.txt" text: refused with a code
// or read, never a crash or a read outside the input; a profile that loads serialises and loads again.
#include "lutorix/PrivateTags.h"
#include "lutorix/ProfileElements.h"
#include "lutorix/TintaraTarget.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>
#include <vector>

using namespace zentyr::lutorix;

namespace {

void readAsTarget(std::unique_ptr<ProfileElements> profile)
{
    TintaraTarget target;
    target.SetProfileRef(std::move(profile));
    target.IsDisplayTarget();
    target.ReadTarget();
    target.PD_GetDisplayType();
    target.PD_GetTargetGamma();
    target.PD_GetTargetWhitePoint();
    target.PD_GetByteOrder();
    char stamps[4][12];
    target.PD_GetRawTimeStamp(stamps);
    xyzColor r, g, b, w;
    target.PD_GetRGBW(&r, &g, &b, &w);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // An exact-size copy, so that reads past the end are caught.
    std::vector<char> input(data, data + size);
    const QByteArray bytes = QByteArray::fromRawData(input.data(), static_cast<qsizetype>(input.size()));
    parseTargetText(bytes);

    int16_t status = 0;
    std::unique_ptr<ProfileElements> profile = ProfileElements::fromBytes(bytes, &status);
    if (!profile)
        return 0;
    readTextTag(profile->readTag(sig("QV02")));
    readTextTag(profile->readTag(sig("desc")));
    decodePrivateHeader(profile->readTag(sig("TCPt")));
    const QByteArray written = profile->serialise(&status);
    if (status == 0 && !ProfileElements::fromBytes(written, &status))
        std::abort();
    readAsTarget(std::move(profile));
    return 0;
}
