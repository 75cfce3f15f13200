// Any bytes as the data of a vcgt (or QV00) tag and of a QV02 tag: a table, a refusal or a
// result code, never a crash; a table read has the entry count its head gave, and a video LUT
// the colour manager would load has the display's size, values in 0..1, and passes the
// plausibility test.
#include "common/store/device/UncorrectedPrimaries.h"
#include "common/store/device/VideoCardGamma.h"
#include "common/store/prefs/StoreMessages.h"
#include "platform/colordevice/Vcgt.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>
#include <vector>

using namespace zentyr::store;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = [] {
        setUserSink([](const UserMessage&) {});
        return true;
    }();
    (void)quiet;
    std::vector<char> input(data, data + size);
    const QByteArray tag = QByteArray::fromRawData(input.data(), static_cast<qsizetype>(input.size()));

    ChannelArray red, green, blue;
    int64_t entrySize = 0, entryCount = 0;
    ICCSupport::SetDefaultLUTData(red, green, blue, entrySize, entryCount);
    const int64_t result = ICCSupport::VCGTTableFromTag(tag, red, green, blue, entrySize, entryCount);
    if (result == 0 &&
        (red.size() != static_cast<size_t>(entryCount) || green.size() != red.size() || blue.size() != red.size()))
        std::abort();

    if (const auto lut = zentyr::colordevice::vcgtVideoLut(tag, 256)) {
        if (lut.value().size() != 256 || !zentyr::display::checkTransferTables(lut.value()).ok() ||
            !zentyr::colordevice::plausibleVideoLut(lut.value()).plausible)
            std::abort();
    }

    zentyr::colour::XYZColor r, g, b, w;
    ICCSupport::QV02_ReadTag(tag, r, g, b, w);
    return 0;
}
