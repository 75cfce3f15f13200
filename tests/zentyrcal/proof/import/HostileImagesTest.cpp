/*
 * Feeds deliberately broken or oversized JPEG, PNG and TIFF files to the import loaders and checks
 * that each ends in the expected status code. A name picks the bytes from the fixtures and, by its
 * ending, the loader; one run under a pixel cap and a counting memory is then boiled down to an
 * Outcome. The tables of names and codes all go through the same checks, which also bound the peak
 * memory and require that no backing file is left. A last test looks at the colour profile of one
 * input.
 */
#include "tests/support/HostileImages.h"
#include "tests/support/TiffFixtures.h"
#include "tests/zentyrcal/proof/import/ImportTestSupport.h"
#include "zentyrcal/proof/import/ImportResult.h"
#include "zentyrcal/proof/import/JpegImport.h"
#include "zentyrcal/proof/import/PngImport.h"
#include "zentyrcal/proof/import/TiffImport.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <span>

using namespace zentyr;
using namespace zentyr::proof::import;
using namespace zentyr::test;
using namespace zentyr::test::images;

namespace {

// The fuzz drivers' settings: a 16 MP cap, a counting memory, a backing file allowed.
constexpr int64_t kCapPixels = 16'000'000;
// Allowance on top of the largest picture the cap permits. The bound is 16,000,000 * 3 +
// 67,108,864 = 115,108,864 bytes.
constexpr size_t kSlack = 64u * 1024 * 1024;

// Values copied out of a run, since the picture, the counting memory and the scratch folder are
// gone once run() returns. A backingSize of -1 means that no file existed.
struct Outcome {
    base::Status status;
    bool picture = false;
    size_t peak = 0;
    qint64 backingSize = -1;
    QByteArray profile;
};

Outcome run(const QString& name)
{
    QTemporaryDir dir;
    // limits keeps a pointer to this object, so it is declared before vars and outlives the
    // picture held there.
    CountingImageMemory memory;
    ImportLimits limits;
    limits.maxPixels = kCapPixels;
    limits.memory = &memory;
    LoadVariables vars(0, limits);
    vars.backingFile = dir.filePath("SoftProof VM");
    const QByteArray bytes = hostileImage(name);
    Outcome outcome;
    if (name.endsWith(".jpg")) {
        JpegReader probe;
        probe.setData(bytes);
        JpegInfo info;
        // loadJpeg needs a colour model from its caller. When the probe refuses the file, 2 is
        // passed so that the loader is still put to the test and not skipped.
        const int64_t model = probeJpeg(probe, info) ? info.colorModel : 2;
        JpegReader reader;
        reader.setData(bytes);
        outcome.status = loadJpeg(reader, model, vars.target);
    } else if (name.endsWith(".tif")) {
        std::shared_ptr<TiffReader> reader;
        outcome.status = loadTiff(
            reader, [&bytes](TiffReader& opening) { return opening.OpenData(bytes); }, vars.target);
    } else {
        auto reader = std::make_unique<PngReader>(&memory);
        outcome.status = loadPng(
            reader, [&bytes](PngReader& opening) { return opening.OpenData(bytes); }, vars.target);
    }
    outcome.picture = static_cast<bool>(vars.picture);
    outcome.peak = memory.peak();
    // The size has to be read here, because the temporary folder is deleted with its contents on
    // return.
    outcome.backingSize = QFileInfo::exists(vars.backingFile) ? QFileInfo(vars.backingFile).size() : -1;
    outcome.profile = vars.profileData;
    return outcome;
}

struct HostileRow {
    const char* name;
    int expected;  // 0: loads
};

void expectOutcomes(std::span<const HostileRow> rows)
{
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const Outcome outcome = run(row.name);
        EXPECT_EQ(outcome.status.code(), row.expected) << (outcome.status ? "" : outcome.status.error().message);
        // A picture must be there exactly when the load succeeded, so a refusal that leaves a
        // half-filled one behind fails too.
        EXPECT_EQ(outcome.picture, row.expected == 0);
        EXPECT_LT(outcome.peak, static_cast<size_t>(kCapPixels) * 3 + kSlack);
        EXPECT_EQ(outcome.backingSize, -1) << "small images stay in memory; refused ones grow no file";
    }
}

TEST(HostileImagesTest, EachNamedInputEndsInARefusalOrACleanImage)
{
    const HostileRow rows[] = {
        {"truncated-after-sof.jpg", static_cast<int>(ImportError::NotDecodable)},
        {"cut-in-scan.jpg", 0},
        {"no-end-marker.jpg", 0},
        {"sof-65500x65500.jpg", static_cast<int>(ImportError::TooLarge)},
        {"progressive-2000-scans.jpg", static_cast<int>(ImportError::Aborted)},
        {"cmyk-adobe-no-icc.jpg", 0},
        {"idat-cut-short.png", static_cast<int>(ImportError::Corrupt)},
        {"ihdr-1x2147483647.png", static_cast<int>(ImportError::NotDecodable)},
        {"iccp-inflates-to-1gib.png", 0},
        {"palette-index-past-plte.png", 0},
    };
    // Ties the table to the fixture lists: a new name added there without a row here makes the
    // counts differ.
    EXPECT_EQ(hostileJpegNames().size() + hostilePngNames().size(), std::size(rows));
    expectOutcomes(rows);
}

TEST(HostileImagesTest, EachNamedTiffEndsInARefusalOrACleanImage)
{
    const HostileRow rows[] = {
        {"strip-offset-past-end.tif", static_cast<int>(ImportError::Corrupt)},
        {"tile-size-zero.tif", static_cast<int>(ImportError::NotDecodable)},
        {"ifd-loop.tif", 0},
        {"bits-per-sample-12.tif", static_cast<int>(TiffError::UnsupportedBitDepth)},
        {"compression-65000.tif", static_cast<int>(TiffError::UnsupportedCompression)},
        {"samples-per-pixel-65535.tif", static_cast<int>(ImportError::Corrupt)},
    };
    EXPECT_EQ(hostileTiffNames().size(), std::size(rows));
    expectOutcomes(rows);
}

TEST(HostileImagesTest, OversizedProfileIsDroppedAndTheImageRead)
{
    // A profile that unpacks to far more than an image could need costs only the profile. The
    // status is still good and profileData stays empty.
    const Outcome outcome = run("iccp-inflates-to-1gib.png");
    EXPECT_TRUE(outcome.status);
    EXPECT_TRUE(outcome.profile.isEmpty());
}

}  // namespace
