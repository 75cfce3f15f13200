#include "platform/colordevice/Vcgt.h"

#include "tests/support/VcgtShapes.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace zentyr::colordevice;
using zentyr::display::TransferTables;

namespace {

using zentyr::test::vcgtFormula;
using zentyr::test::vcgtHead;
using zentyr::test::vcgtTable;
using zentyr::test::VcgtShapeKind;

QByteArray ramp(int count, int size, int channels = 3)
{
    const uint32_t top = size == 1 ? 255 : 65535;
    return vcgtTable(channels, count, size, [=](int, int i) { return top * i / (count - 1); });
}

VcgtError refusalOf(VcgtShapeKind kind)
{
    switch (kind) {
    case VcgtShapeKind::Loads: return VcgtError::None;
    case VcgtShapeKind::Flat: return VcgtError::Flat;
    case VcgtShapeKind::Falling: return VcgtError::Falling;
    case VcgtShapeKind::NarrowSpan: return VcgtError::NarrowSpan;
    case VcgtShapeKind::FewLevels: return VcgtError::FewLevels;
    case VcgtShapeKind::NoMiddleTones: return VcgtError::NoMiddleTones;
    case VcgtShapeKind::Jump: return VcgtError::Jump;
    case VcgtShapeKind::AtTheEnds: return VcgtError::AtTheEnds;
    }
    return VcgtError::None;
}

}  // namespace

// Curves that leave no picture are refused whatever their mean, in table and formula form alike;
// the curves real calibrations give still load as they are.
TEST(Vcgt, OnlyCurvesThatShowAPictureLoad)
{
    for (const zentyr::test::VcgtShape& row : zentyr::test::vcgtShapes()) {
        SCOPED_TRACE(row.name);
        const auto lut = vcgtVideoLut(row.tag, 256);
        EXPECT_EQ(lut.code(), static_cast<int>(refusalOf(row.kind))) << (lut ? "loaded" : lut.error().message);
        if (row.kind != VcgtShapeKind::Loads)
            continue;
        // Loaded as the tag has it, not replaced by a linear LUT.
        ASSERT_TRUE(lut);
        EXPECT_EQ(lut.value(), readVcgt(row.tag).transferTables(256));
        EXPECT_NE(lut.value(), TransferTables::identity(256));
    }
}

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
        {"formula", vcgtFormula(2.2, 0.0, 1.0), VcgtError::None},
        {"formula with zero gammas", vcgtFormula(0.0, 0.0, 0.0), VcgtError::BadFormula},
        {"formula with a negative gamma", vcgtFormula(-1.0, 0.0, 1.0), VcgtError::BadFormula},
        {"formula cut short", vcgtFormula(2.2, 0.0, 1.0).left(40), VcgtError::DataTooShort},
        {"all-black table", vcgtTable(3, 256, 1, [](int, int) { return 0u; }), VcgtError::Implausible},
        {"one dark channel", vcgtTable(3, 256, 2, [](int c, int i) { return c == 2 ? 0u : 257u * i; }),
         VcgtError::Implausible},
        {"formula whose maximum is black", vcgtFormula(1.0, 0.0, 0.0), VcgtError::Implausible},
        {"two channels", ramp(256, 1, 2), VcgtError::NotThreeChannels},
        {"entries of 3 bytes", ramp(4, 3), VcgtError::BadEntrySize},
        {"data shorter than promised", cut, VcgtError::DataTooShort},
        {"one entry", vcgtTable(3, 1, 1, [](int, int) { return 255u; }), VcgtError::NoCurve},
        {"type 2", vcgtHead(2) + QByteArray(36, '\1'), VcgtError::UnknownType},
        {"shorter than the head", vcgtHead(0).left(10), VcgtError::TooShort},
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
    const auto formulaLut = vcgtVideoLut(vcgtFormula(2.2, 0.1, 0.9), 1024);
    ASSERT_TRUE(formulaLut);
    const TransferTables& f = formulaLut.value();
    ASSERT_EQ(f.size(), 1024);
    EXPECT_NEAR(f.red[0], 0.1, 1e-4);
    EXPECT_NEAR(f.green[512], 0.1 + 0.8 * std::pow(512 / 1023.0, 2.2), 1e-4);
    EXPECT_NEAR(f.blue[1023], 0.9, 1e-4);

    // 256 one-byte entries at a 1024-entry display: interpolated, the ends kept.
    const auto tableLut =
        vcgtVideoLut(vcgtTable(3, 256, 1, [](int c, int i) { return c == 1 ? 128u + i / 2 : uint32_t(i); }), 1024);
    ASSERT_TRUE(tableLut);
    const TransferTables& t = tableLut.value();
    EXPECT_FLOAT_EQ(t.red[1023], 1.0f);
    EXPECT_NEAR(t.red[511], 511 / 1023.0, 1e-3);
    EXPECT_NEAR(t.green[0], 128 / 255.0, 1e-6);
    EXPECT_NEAR(t.green[1023], 1.0, 1e-6);

    const VcgtRead read = readVcgt(ramp(1024, 2));
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.entrySize, 2u);
    EXPECT_EQ(read.entries[2][1023], 65535u);
}

namespace {

std::vector<double> channelAt256(const QVector<float>& channel) { return {channel.begin(), channel.end()}; }

// Whether every channel of the curves, read at 256 entries, shows a picture by the test's own
// measure (tests/support/VcgtShapes.h): within four entries no more than half the span crossed,
// and no more than half the inputs within four levels of black or white.
bool showsAPicture(const TransferTables& tables)
{
    for (const QVector<float>* channel : {&tables.red, &tables.green, &tables.blue})
        if (!zentyr::test::curvePicture(channelAt256(*channel)).showsAPicture())
            return false;
    return true;
}

}  // namespace

// A curve within the bounds at every entry still shows no picture when it crosses most of its
// span between neighbouring entries or holds most inputs near black or white: the loader refuses
// exactly those, and the shapes of real calibrations (the brightest rising 0.33 in one step)
// show a picture by that measure and load.
TEST(Vcgt, CurvesThatJumpOrCrowdTheEndsAreRefusedAndNoOther)
{
    for (const zentyr::test::VcgtShape& row : zentyr::test::vcgtShapes()) {
        if (row.kind != VcgtShapeKind::Loads && row.kind != VcgtShapeKind::Jump &&
            row.kind != VcgtShapeKind::AtTheEnds)
            continue;  // refused before: by their span, their levels or the bounds
        SCOPED_TRACE(row.name);
        const TransferTables tables = readVcgt(row.tag).transferTables(256);
        EXPECT_EQ(showsAPicture(tables), row.kind == VcgtShapeKind::Loads);
        EXPECT_EQ(vcgtVideoLut(row.tag, 256).ok(), row.kind == VcgtShapeKind::Loads);
    }
}

// Two bands along the bounds, the jump at each entry in turn: refused wherever the measure says
// they show no picture, at the display's size whatever it is, and at none of the others.
TEST(Vcgt, TwoBandsAreRefusedWhereverTheJumpIs)
{
    for (int jump = 1; jump < 256; ++jump) {
        SCOPED_TRACE(testing::Message() << "jump at entry " << jump);
        const QByteArray tag = zentyr::test::twoBandTable(jump);
        const bool picture = showsAPicture(readVcgt(tag).transferTables(256));
        for (const int size : {256, 1024, 4096}) {
            const auto lut = vcgtVideoLut(tag, size);
            EXPECT_EQ(lut.ok(), picture) << "size " << size << ": " << (lut ? "loaded" : lut.error().message);
        }
        if (jump >= 16 && jump <= 240) {
            EXPECT_FALSE(picture) << "black below the jump, near white above it";
        }
    }
}

// Those two bands softened: held 3.5 to 8 levels in from black and white, flat or along the
// bounds, climbing over 3 to 16 entries around a middle entry. Each leaves a one-bit picture,
// and each is refused at the display's size whatever it is.
TEST(Vcgt, SoftenedTwoBandsAreRefusedHoweverTheyClimb)
{
    using zentyr::test::SoftBands;
    for (const SoftBands bands : {SoftBands::AlongTheBounds, SoftBands::Flat})
        for (const double levelsIn : {3.5, 5.5, 8.0})
            for (const int climb : {3, 8, 16})
                for (const int centre : {96, 128, 160}) {
                    SCOPED_TRACE(testing::Message()
                                 << (bands == SoftBands::Flat ? "flat bands " : "bands along the bounds ") << levelsIn
                                 << " levels in, a climb of " << climb << " entries around entry " << centre);
                    const QByteArray tag = zentyr::test::softenedTwoBandTable(bands, levelsIn, climb, centre);
                    EXPECT_FALSE(showsAPicture(readVcgt(tag).transferTables(256)));
                    for (const int size : {256, 1024, 4096})
                        EXPECT_FALSE(vcgtVideoLut(tag, size).ok()) << "loaded at size " << size;
                }
}
