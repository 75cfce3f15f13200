// The device preview loading the selected row through the real application object's header
// reads and loaders.
#include "tests/support/HostileImages.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/SystemImageFixtures.h"
#include "tests/zentyrcal/proof/DevicePreviewFixture.h"
#include "zentyrcal/proof/import/LargeImage.h"

#include <QElapsedTimer>
#include <QProgressBar>
#include <QTest>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <mutex>

using namespace zentyr;
using namespace zentyr::test;

namespace {

class SoftProofLoading : public DevicePreviewFixture {
protected:
    proof::SoftProofDialog& listed(const QStringList& files)
    {
        proof::SoftProofDialog& w = open();
        for (const QString& file : files)
            w.AddFileToRecordArray(file);
        w.DoFilterFileList(QString());
        return w;
    }
    // The fixture's displays have no profile: the view, once it is drawn with the event loop
    // turning, says so in an alert of its own.
    void answerTheViewsAlert() { answerAlerts(1); }
    // A sound HEIC of 3000 x 2000, whose decode takes a while (a fifth of a second here).
    QString largeHeic()
    {
        const QString heic = inFiles("large.heic");
        EXPECT_TRUE(images::writeFileBytes(heic, images::writeHeic(images::quadrantImage(3000, 2000), false)));
        return heic;
    }
};

TEST_F(SoftProofLoading, TheSelectedImageIsLoadedByItsKind)
{
    struct Case {
        const char* name;
        Image kind;
        bool proof::SoftProofDialog::*flag;
    };
    const Case cases[] = {
        {"photo.jpg", Image::Jpeg, &proof::SoftProofDialog::fIsJPEG},
        {"photo.png", Image::Png, &proof::SoftProofDialog::fIsPNG},
        {"photo.tif", Image::Tiff, &proof::SoftProofDialog::fIsTIFF},
    };
    QStringList files;
    for (const Case& c : cases)
        files << write(inFiles(c.name), c.kind);
    proof::SoftProofDialog& w = listed(files);
    for (int row = 0; row < 3; ++row) {
        const Case& c = cases[row];
        SCOPED_TRACE(c.name);
        w.FileListBox()->SetListIndex(row);
        int64_t width = 0, height = 0;
        ASSERT_TRUE(host->GetImagePixelSize(files[row], width, height));
        ASSERT_TRUE(w.fOriginalImageMBS);
        EXPECT_EQ(w.fOriginalImageMBS->width(), width);
        EXPECT_EQ(w.fOriginalImageMBS->height(), height);
        EXPECT_TRUE(w.*c.flag);
        EXPECT_EQ(w.fLastIndex, row);
        EXPECT_TRUE(w.ImageName()->text().startsWith(
            QStringLiteral("%1, %2 x %3 pixels, ").arg(QLatin1String(c.name)).arg(width).arg(height)))
            << w.ImageName()->text().toStdString();
        EXPECT_EQ(w.PictureToDrawMBS(), w.fOriginalImageMBS.get());
    }
    EXPECT_TRUE(alerts().isEmpty());
}

TEST_F(SoftProofLoading, AnImageWhoseHeaderCannotBeReadIsDeselected)
{
    const QString good = write(inFiles("good.jpg"), Image::Jpeg);
    const QString bad = inFiles("bad.jpg");
    proof::SoftProofDialog& w = listed({good, write(bad, Image::Jpeg)});
    w.FileListBox()->SetListIndex(0);
    write(bad, Image::Text);  // spoilt after listing
    answerAlerts(1);
    w.FileListBox()->SetListIndex(1);
    EXPECT_EQ(alerts(), QStringList{"Error: couldn't open the selected image."});
    EXPECT_EQ(selectedRow(), -1);
    EXPECT_EQ(w.fLastIndex, -1);
    EXPECT_FALSE(w.fOriginalImageMBS);
}

// Listed images that turn out not to be readable in whole: each is named in one alert with the
// reason, instead of a grey remainder or an empty view without a word. A cut JPEG is shown as
// far as it goes.
TEST_F(SoftProofLoading, AnImageThatCannotBeReadInWholeIsNamedWithTheReason)
{
    const struct {
        const char* file;
        const char* alert;  // the whole text, or its start where libtiff's own words follow
        bool shown;
    } cases[] = {
        {"idat-cut-short.png", "The image \"idat-cut-short.png\" could not be read: the PNG data is damaged.", false},
        {"cut-in-scan.jpg",
         "The image \"cut-in-scan.jpg\" is cut short: the file ends before the image does, so part of the picture is "
         "missing.",
         true},
        {"compression-65000.tif",
         "The image \"compression-65000.tif\" could not be read: its compression (scheme 65000) is not supported.",
         false},
        {"samples-per-pixel-65535.tif",
         "The image \"samples-per-pixel-65535.tif\" could not be read: the TIFF data is damaged: ", false},
    };
    QStringList files;
    for (const auto& c : cases) {
        files << inFiles(c.file);
        ASSERT_TRUE(images::writeFileBytes(files.last(), images::hostileImage(c.file)));
    }
    proof::SoftProofDialog& w = listed(files);
    ASSERT_EQ(entryNames().size(), std::ssize(cases)) << "each is listed: its header reads";
    for (int row = 0; row < std::ssize(cases); ++row) {
        SCOPED_TRACE(cases[row].file);
        const qsizetype before = alerts().size();
        answerAlerts(1);
        w.FileListBox()->SetListIndex(row);
        const QStringList shown = alerts().mid(before);
        EXPECT_EQ(shown.size(), 1) << shown.join('\n').toStdString();
        EXPECT_TRUE(!shown.isEmpty() && shown[0].startsWith(QString::fromUtf8(cases[row].alert)))
            << shown.value(0).toStdString();
        EXPECT_EQ(static_cast<bool>(w.fOriginalImageMBS), cases[row].shown);
        EXPECT_TRUE(w.ImageName()->text().startsWith(QString::fromUtf8(cases[row].file)))
            << w.ImageName()->text().toStdString();
    }
}

// The 1.2 MB HEIC of 600 hidden items over the whole file, selected: its picture is in within
// 2 s, and the window's event loop turns all the while (a timer's ticks come a moment apart).
TEST_F(SoftProofLoading, AHeicOfItemsOverTheWholeFileLoadsWhileTheWindowTurns)
{
    const QString heic = inFiles("spanning.heic");
    ASSERT_TRUE(images::writeFileBytes(heic, images::heicGridBesideSpanningItems(600, 32, 1'200'000)));
    proof::SoftProofDialog& w = listed({heic});
    answerTheViewsAlert();
    QElapsedTimer clock;
    qint64 lastTick = 0, longestGap = 0;
    const auto tick = [&] {
        longestGap = std::max(longestGap, clock.elapsed() - lastTick);
        lastTick = clock.elapsed();
    };
    QTimer ticker;
    ticker.setInterval(10);
    QObject::connect(&ticker, &QTimer::timeout, tick);
    clock.start();
    ticker.start();
    w.FileListBox()->SetListIndex(0);
    tick();  // the selection's own time
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.fIsCoreImage; }, 2000)) << "not in after " << clock.elapsed() << " ms";
    EXPECT_LT(longestGap, 500) << "ms without a tick";
    ASSERT_TRUE(w.fOriginalImageMBS);
    EXPECT_EQ(w.fOriginalImageMBS->width() * w.fOriginalImageMBS->height(), 64 * 64);
    EXPECT_EQ(w.PictureToDrawMBS(), w.fOriginalImageMBS.get());
    EXPECT_TRUE(w.ImageName()->text().startsWith(QStringLiteral("spanning.heic, 64 x 64 pixels, ")))
        << w.ImageName()->text().toStdString();
}

// While a HEIC decodes the window turns with "Loading..." in its image line's place; then the
// picture and its line are shown.
TEST_F(SoftProofLoading, ALongDecodeShowsItIsLoadingWhileTheWindowTurns)
{
    proof::SoftProofDialog& w = listed({largeHeic()});
    answerTheViewsAlert();
    int ticksWhileLoading = 0;
    QTimer ticker;
    ticker.setInterval(5);
    QObject::connect(&ticker, &QTimer::timeout, [&] { ticksWhileLoading += w.ProgressLabel()->isHidden() ? 0 : 1; });
    ticker.start();
    w.FileListBox()->SetListIndex(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.fIsCoreImage; }, 20000));
    EXPECT_GT(ticksWhileLoading, 0);
    EXPECT_TRUE(w.ProgressLabel()->isHidden() && w.ProgressBar1()->isHidden());
    EXPECT_FALSE(w.ImageName()->isHidden());
    EXPECT_TRUE(w.ImageName()->text().startsWith(QStringLiteral("large.heic, 3000 x 2000 pixels, ")))
        << w.ImageName()->text().toStdString();
    ASSERT_TRUE(w.fOriginalImageMBS);
    EXPECT_EQ(w.fOriginalImageMBS->width() * w.fOriginalImageMBS->height(), 3000 * 2000);
}

// A selection made while a HEIC decodes supersedes it: the later image stays shown when the
// decode's result comes.
TEST_F(SoftProofLoading, ASelectionWhileAHeicDecodesSupersedesIt)
{
    proof::SoftProofDialog& w = listed({largeHeic(), write(inFiles("photo.jpg"), Image::Jpeg)});
    answerTheViewsAlert();
    w.FileListBox()->SetListIndex(0);
    w.FileListBox()->SetListIndex(1);
    ASSERT_TRUE(QThreadPool::globalInstance()->waitForDone(20000));
    QTest::qWait(50);  // the decode's result handed back, and dropped
    EXPECT_TRUE(w.fIsJPEG);
    EXPECT_FALSE(w.fIsCoreImage);
    ASSERT_TRUE(w.fOriginalImageMBS);
    EXPECT_EQ(w.fOriginalImageMBS->width(), images::JpegOptions().width);
    EXPECT_TRUE(w.ImageName()->text().startsWith(QStringLiteral("photo.jpg, "))) << w.ImageName()->text().toStdString();
    EXPECT_FALSE(w.ImageName()->isHidden());
    EXPECT_TRUE(w.ProgressLabel()->isHidden());
}

// The program's own decodes, watched: how many run at once and how each one that ran ended.
class WatchedDecodes : public app::AppSoftProofHost {
public:
    using AppSoftProofHost::AppSoftProofHost;
    struct Ended {
        QString file;
        bool stopped = false;
        bool image = false;
    };
    proof::import::SystemDecodeJob CoreImageDecode(const QString& file) override
    {
        return [this, file, decode = AppSoftProofHost::CoreImageDecode(file)](const proof::import::DecodeStop& stop) {
            {
                const std::lock_guard lock(m_mutex);
                m_mostAtOnce = std::max(m_mostAtOnce, ++m_running);
            }
            const proof::import::SystemDecode decoded = decode(stop);
            const std::lock_guard lock(m_mutex);
            --m_running;
            m_ended.push_back({QFileInfo(file).fileName(), decoded.stopped, decoded.image.has_value()});
            return decoded;
        };
    }
    int mostAtOnce()
    {
        const std::lock_guard lock(m_mutex);
        return m_mostAtOnce;
    }
    std::vector<Ended> ended()
    {
        const std::lock_guard lock(m_mutex);
        return m_ended;
    }

private:
    std::mutex m_mutex;
    int m_running = 0;
    int m_mostAtOnce = 0;
    std::vector<Ended> m_ended;
};

// Quick steps through a folder of large HEICs: the decodes run one at a time, each superseded
// one that began is stopped before its picture, and the newest is shown.
TEST_F(SoftProofLoading, QuickStepsThroughLargeHeicsStopTheSupersededDecodes)
{
    const QString first = largeHeic();
    QStringList heics{first};
    for (int i = 2; i <= 5; ++i) {
        heics << inFiles(QStringLiteral("large%1.heic").arg(i));
        ASSERT_TRUE(QFile::copy(first, heics.last()));
    }
    auto* watched = new WatchedDecodes(*app);
    host.reset(watched);
    proof::SoftProofDialog& w = listed(heics);
    answerTheViewsAlert();
    for (int row = 0; row < heics.size(); ++row)
        w.FileListBox()->SetListIndex(row);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return w.fIsCoreImage && w.ImageName()->text().startsWith(QStringLiteral("large5.heic, ")); }, 20000))
        << w.ImageName()->text().toStdString();
    ASSERT_TRUE(QThreadPool::globalInstance()->waitForDone(20000));
    QTest::qWait(50);  // any result still handed back, and dropped

    EXPECT_EQ(watched->mostAtOnce(), 1) << "decodes at once";
    const std::vector<WatchedDecodes::Ended> ended = watched->ended();
    ASSERT_FALSE(ended.empty());
    EXPECT_EQ(ended.back().file, "large5.heic");
    EXPECT_TRUE(ended.back().image && !ended.back().stopped);
    for (size_t i = 0; i + 1 < ended.size(); ++i) {
        SCOPED_TRACE(ended[i].file.toStdString());
        EXPECT_TRUE(ended[i].stopped && !ended[i].image) << "a superseded decode ran to its picture";
    }
    EXPECT_TRUE(w.ImageName()->text().startsWith(QStringLiteral("large5.heic, 3000 x 2000 pixels, ")));
}

}  // namespace
