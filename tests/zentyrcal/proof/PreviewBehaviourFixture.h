#pragma once
// The device preview opened over doubles of what it reaches outside: a host whose header reads
// and loaders answer from a table of files (and can throw), a list of displays, display profile
// files by display, and a title bar of a chosen height.
#include "common/ui/ScriptedDialogService.h"
#include "common/ui/builder/BevelButton.h"
#include "common/ui/builder/PopupMenu.h"
#include "tests/zentyrcal/proof/SoftProofFixture.h"
#include "zentyrcal/proof/PreviewScreens.h"
#include "zentyrcal/proof/SoftProofCanvas.h"
#include "zentyrcal/proof/SoftProofHost.h"
#include "zentyrcal/proof/SoftProofListbox.h"
#include "zentyrcal/proof/import/JpegImport.h"
#include "zentyrcal/proof/import/PngImport.h"
#include "zentyrcal/proof/import/TiffImport.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>

namespace zentyr::prooftest {

struct FakeImage {
    PreviewImageKind kind = PreviewImageKind::Jpeg;
    int64_t width = 0, height = 0;  // 0: the header cannot be read
    QByteArray profile;             // the embedded profile the loader gives
    bool loads = true;
    bool throws = false;
};

inline FakeImage fake(PreviewImageKind kind, int64_t width, int64_t height)
{
    FakeImage image;
    image.kind = kind;
    image.width = width;
    image.height = height;
    return image;
}

class FakeImageHost : public SoftProofHost {
public:
    std::map<QString, FakeImage> images;
    QStringList alerts;
    int beeps = 0;
    int64_t waitedTicks = 0;
    QStringList loads;                 // "JPEG lake.jpg", in order
    std::function<void()> duringLoad;  // runs inside every loader
    system::Clock* programClock = nullptr;

    void DoAlert(const QString& message) override { alerts << message; }
    void AllowEventsFor(int64_t ticks) override { waitedTicks += ticks; }
    void DoBeep() override { ++beeps; }
    QPixmap GetZentyrIcon() override { return {}; }
    base::Folder vmFolder() override { return std::nullopt; }
    bool UseThisFile(const QString&, ImageCheckFlags&) override { return true; }
    bool GetImagePixelSize(const QString& file, int64_t& w, int64_t& h) override { return size(file, w, h); }
    system::Clock& clock() override { return *programClock; }
    void PositionWindowOnCurrentDisplay(QWidget&, int) override {}
    bool openWebLink(const QString&) override { return false; }
    QWidget* openSoftProofDialog() override { return nullptr; }

    PreviewImageKind imageKindOf(const QString& file) override
    {
        const auto found = images.find(QFileInfo(file).fileName());
        return found == images.end() ? PreviewImageKind::None : found->second.kind;
    }
    bool GetTIFFInfo(const QString& file, int64_t& w, int64_t& h) override { return size(file, w, h); }
    bool GetJPEGInfo(const QString& file, int64_t& w, int64_t& h, int64_t& model) override
    {
        model = 2;
        return size(file, w, h);
    }
    bool GetPNGInfo(const QString& file, int64_t& w, int64_t& h) override { return size(file, w, h); }

    bool OpenTIFF(const QString& file, std::shared_ptr<import::TiffReader>&, std::unique_ptr<import::LargeImage>& p,
                  QString&, QByteArray& profile, bool&) override
    {
        return load("TIFF", file, p, profile);
    }
    bool OpenJPEG(const QString& file, std::unique_ptr<import::JpegReader>&, int64_t,
                  std::unique_ptr<import::LargeImage>& p, QString&, QByteArray& profile, bool&) override
    {
        return load("JPEG", file, p, profile);
    }
    bool OpenPNG(const QString& file, std::unique_ptr<import::PngReader>&, std::unique_ptr<import::LargeImage>& p,
                 QString&, QByteArray& profile, bool&) override
    {
        return load("PNG", file, p, profile);
    }
    // The system decoder's size is the table's header size.
    import::SystemDecodeJob CoreImageDecode(const QString& file) override
    {
        import::SystemDecode decoded;
        int64_t w = 0, h = 0;
        if (size(file, w, h))
            decoded.size = import::SystemImageSize{w, h};
        return [decoded](const import::DecodeStop&) { return decoded; };
    }
    bool OpenDecodedCoreImage(const import::SystemDecode&, const QString& file, std::unique_ptr<import::LargeImage>& p,
                              QString&, QByteArray& profile, bool&) override
    {
        return load("CoreImage", file, p, profile);
    }

private:
    bool size(const QString& file, int64_t& w, int64_t& h)
    {
        const auto found = images.find(QFileInfo(file).fileName());
        w = h = 0;
        if (found == images.end() || found->second.width <= 0)
            return false;
        w = found->second.width;
        h = found->second.height;
        return true;
    }
    bool load(const char* kind, const QString& file, std::unique_ptr<import::LargeImage>& picture, QByteArray& profile)
    {
        loads << QStringLiteral("%1 %2").arg(QLatin1String(kind), QFileInfo(file).fileName());
        if (duringLoad)
            duringLoad();
        const FakeImage& image = images.at(QFileInfo(file).fileName());
        if (image.throws)
            throw std::runtime_error("loader failed");
        if (!image.loads)
            return false;
        // A small stand-in picture: the window never compares it with the header.
        picture = std::move(import::LargeImage::inMemory(8, 6, {}).value());
        // The system image reader supplies no profile and leaves the caller's as it was.
        if (image.kind != PreviewImageKind::Heic && image.kind != PreviewImageKind::Raw)
            profile = image.profile;
        return true;
    }
};

class FakeScreens : public PreviewScreens {
public:
    QVector<PreviewScreen> list;
    QVector<PreviewScreen> screens() const override { return list; }
};

// Display profile files by display index, a title bar of a chosen height.
class BehaviourPreview : public SoftProofDialog {
public:
    using SoftProofDialog::SoftProofDialog;
    std::map<int64_t, QString> profileOfScreen;
    int titleBar = 0;
    int profileLookups = 0;
    int searches = 0;

    bool DoFindMyScreen(bool forceProfile) override
    {
        ++searches;
        return SoftProofDialog::DoFindMyScreen(forceProfile);
    }

    base::Folder DoGetDisplayProfileFolderItem(const QString&, int64_t, int64_t screen) override
    {
        ++profileLookups;
        const auto found = profileOfScreen.find(screen);
        return found == profileOfScreen.end() ? base::Folder() : base::Folder(found->second);
    }

protected:
    QRect windowBounds() const override { return geometry().adjusted(0, -titleBar, 0, 0); }
};

class PreviewBehaviour : public ::testing::Test {
public:
    // The window opened over the doubles (its Open event has run).
    BehaviourPreview& open()
    {
        SoftProofServices s = world.services();
        s.host = &host;
        s.screens = &screens;
        s.dialogs = &dialogs;
        s.fullScreenWindow = fullScreen;
        s.runModal = runModal;
        window = std::make_unique<BehaviourPreview>(QString(), s);
        return *window;
    }

    // Files of those names (contents of the given sizes) listed in the window, in order.
    void list(const std::vector<std::pair<QString, FakeImage>>& files, qint64 bytes = 1000)
    {
        for (const auto& [name, image] : files) {
            QFile file(folder.filePath(name));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.resize(bytes);
            host.images[name] = image;
            SoftProofItemRecord entry;
            entry.imageFileFolderItem = folder.filePath(name);
            window->fAllRecordArray.append(entry);
        }
        window->DoFilterFileList(QString());
    }
    // The row selected and its load over, a HEIC's or RAW's decode on its worker included.
    void select(int row)
    {
        window->FileListBox()->SetListIndex(row);
        EXPECT_TRUE(QTest::qWaitFor([this] { return !window->isDecoding(); }, 5000));
    }
    QString path(const QString& name) const { return folder.filePath(name); }

    ui::ScriptedDialogService dialogs;
    PreviewWorld world;
    FakeImageHost host;
    FakeScreens screens;
    FullScreenFactory fullScreen;
    std::function<void(QWidget&)> runModal;
    QTemporaryDir folder;
    std::unique_ptr<BehaviourPreview> window;
};

}  // namespace zentyr::prooftest
