#include "platform/colordevice/Vcgt.h"

#include <QtEndian>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace zentyr::colordevice;
using zentyr::display::TransferTables;

namespace {

QByteArray head(uint32_t type)
{
    QByteArray tag(12, '\0');
    qToBigEndian<uint32_t>(0x76636774u, tag.data());  // "vcgt"
    qToBigEndian<uint32_t>(type, tag.data() + 8);
    return tag;
}

// value(channel, i) for each entry, all of one channel before the next.
QByteArray table(int channels, int count, int size, const std::function<uint32_t(int, int)>& value)
{
    QByteArray tag = head(0);
    char field[2];
    for (const int number : {channels, count, size}) {
        qToBigEndian<uint16_t>(static_cast<uint16_t>(number), field);
        tag.append(field, 2);
    }
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < count; ++i) {
            if (size == 1) {
                tag.append(static_cast<char>(value(c, i)));
            } else {
                qToBigEndian<uint16_t>(static_cast<uint16_t>(value(c, i)), field);
                tag.append(field, 2);
            }
        }
    return tag;
}

QByteArray ramp(int count, int size, int channels = 3)
{
    const uint32_t top = size == 1 ? 255 : 65535;
    return table(channels, count, size, [=](int, int i) { return top * i / (count - 1); });
}

// The same gamma, minimum and maximum for the three channels.
QByteArray formula(double gamma, double minimum, double maximum)
{
    QByteArray tag = head(1);
    char field[4];
    for (int c = 0; c < 3; ++c)
        for (const double value : {gamma, minimum, maximum}) {
            qToBigEndian<int32_t>(static_cast<int32_t>(std::lround(value * 65536.0)), field);
            tag.append(field, 4);
        }
    return tag;
}

}  // namespace

TEST(Vcgt, FormsAndTheirChecks)
{
    QByteArray cut = ramp(256, 2);
    cut.chop(1);
    struct Row {
        const char* name;
        QByteArray tag;
        VcgtError error;
    };
    const Row rows[] = {
        {"8-bit table", ramp(256, 1), VcgtError::None},
        {"16-bit table", ramp(1024, 2), VcgtError::None},
        {"formula", formula(2.2, 0.0, 1.0), VcgtError::None},
        {"formula with zero gammas", formula(0.0, 0.0, 0.0), VcgtError::BadFormula},
        {"formula with a negative gamma", formula(-1.0, 0.0, 1.0), VcgtError::BadFormula},
        {"formula cut short", formula(2.2, 0.0, 1.0).left(40), VcgtError::DataTooShort},
        {"all-black table", table(3, 256, 1, [](int, int) { return 0u; }), VcgtError::Implausible},
        {"one dark channel", table(3, 256, 2, [](int c, int i) { return c == 2 ? 0u : 257u * i; }),
         VcgtError::Implausible},
        {"formula whose maximum is black", formula(1.0, 0.0, 0.0), VcgtError::Implausible},
        {"two channels", ramp(256, 1, 2), VcgtError::NotThreeChannels},
        {"entries of 3 bytes", ramp(4, 3), VcgtError::BadEntrySize},
        {"data shorter than promised", cut, VcgtError::DataTooShort},
        {"one entry", table(3, 1, 1, [](int, int) { return 255u; }), VcgtError::NoCurve},
        {"type 2", head(2) + QByteArray(36, '\1'), VcgtError::UnknownType},
        {"shorter than the head", head(0).left(10), VcgtError::TooShort},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto lut = vcgtVideoLut(row.tag, 256);
        EXPECT_EQ(lut.code(), static_cast<int>(row.error));
        if (lut) {
            EXPECT_EQ(lut.value().size(), 256);
        }
    }
}

TEST(Vcgt, CurvesAreSampledAtTheDisplaysSize)
{
    const auto formulaLut = vcgtVideoLut(formula(2.2, 0.1, 0.9), 1024);
    ASSERT_TRUE(formulaLut);
    const TransferTables& f = formulaLut.value();
    ASSERT_EQ(f.size(), 1024);
    EXPECT_NEAR(f.red[0], 0.1, 1e-4);
    EXPECT_NEAR(f.green[512], 0.1 + 0.8 * std::pow(512 / 1023.0, 2.2), 1e-4);
    EXPECT_NEAR(f.blue[1023], 0.9, 1e-4);

    // 256 one-byte entries at a 1024-entry display: interpolated, the ends kept.
    const auto tableLut =
        vcgtVideoLut(table(3, 256, 1, [](int c, int i) { return c == 1 ? 255u - i / 2 : uint32_t(i); }), 1024);
    ASSERT_TRUE(tableLut);
    const TransferTables& t = tableLut.value();
    EXPECT_FLOAT_EQ(t.red[1023], 1.0f);
    EXPECT_NEAR(t.red[511], 511 / 1023.0, 1e-3);
    EXPECT_NEAR(t.green[0], 1.0, 1e-6);
    EXPECT_NEAR(t.green[1023], 128 / 255.0, 1e-6);

    const VcgtRead read = readVcgt(ramp(1024, 2));
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.entrySize, 2u);
    EXPECT_EQ(read.entries[2][1023], 65535u);
}
