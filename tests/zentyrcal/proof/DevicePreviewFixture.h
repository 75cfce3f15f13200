#pragma once
// A device preview over the real application object of the app tests (scripted dialogs, a
// ManualClock, preferences in the test's home, two simulated displays) through the program's
// own host, and the image files the tests add: good ones written by the image fixtures, refused
// ones (CMYK, YCCK, four-sample and Lab TIFFs), text files and hostile items.
#include "common/ui/DialogService.h"
#include "common/ui/builder/Canvas.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/TiffFixtures.h"
#include "tests/zentyrcal/app/AppFixture.h"
#include "zentyrcal/app/AppSoftProofHost.h"
#include "zentyrcal/pagekit/ShiftKeyTimer.h"
#include "zentyrcal/proof/SoftProofDialog.h"
#include "zentyrcal/proof/SoftProofListbox.h"

#include <QDir>
#include <QLabel>
#include <QTemporaryDir>

#include <memory>

namespace zentyr::test {

class DevicePreviewFixture : public AppFixture {
protected:
    DevicePreviewFixture()
    {
        setLevel(2);
        app = &makeApp();
        app->fVMFolder = vm.path();
        host = std::make_unique<app::AppSoftProofHost>(*app);
        prefs().SetValue(QStringLiteral("defaultSPContentPath"), QStringLiteral("e-mpty"), true);
    }
    ~DevicePreviewFixture() override
    {
        if (window)
            window->close();
        window.reset();
    }

    store::XmlPreferences& prefs() { return *globals.gNewPrefs; }

    // A new window, opened (Event_Open has run), held as App.fSoftProofDialog while the test runs.
    proof::SoftProofDialog& open()
    {
        window.reset();
        proof::SoftProofServices services;
        services.dialogs = windowDialogs ? windowDialogs : &dialogs;
        services.softProofFolderItem = samples;
        services.prefs = globals.gNewPrefs.get();
        services.host = host.get();
        // The shipped working spaces, so that the opening finds its list.
        services.workingSpacesFolder =
            QDir(qEnvironmentVariable("ZENTYR_TEST_DATA")).filePath("../../resources/Support/Resources/Defs");
        window = std::make_unique<proof::SoftProofDialog>(QString(), services);
        app->fSoftProofDialog = window.get();
        return *window;
    }

    enum class Image { Jpeg, Png, Tiff, CmykJpeg, YcckJpeg, CmykTiff, RgbaTiff, LabTiff, Text };
    static QString write(const QString& path, Image kind)
    {
        QDir().mkpath(QFileInfo(path).path());
        QByteArray bytes;
        switch (kind) {
        case Image::Jpeg: bytes = images::writeJpeg(images::JpegKind::YCbCr); break;
        case Image::Png: bytes = images::writePng(images::PngKind::Rgb8); break;
        case Image::Tiff: bytes = images::writeTiff(images::TiffKind::Rgb8Strips); break;
        case Image::CmykJpeg: bytes = images::writeJpeg(images::JpegKind::CmykAdobe); break;
        case Image::YcckJpeg: bytes = images::writeJpeg(images::JpegKind::YcckAdobe); break;
        case Image::CmykTiff: bytes = images::writeTiff(images::TiffKind::Cmyk8); break;
        case Image::RgbaTiff: bytes = images::writeTiff(images::TiffKind::Rgba8); break;
        case Image::LabTiff: bytes = images::writeTiff(images::TiffKind::Lab8); break;
        case Image::Text: bytes = "not an image"; break;
        }
        EXPECT_TRUE(images::writeFileBytes(path, bytes)) << path.toStdString();
        return path;
    }
    QString inFiles(const QString& relative) const { return files.filePath(relative); }

    // The file names of the list's entries and of its rows, in order.
    QStringList entryNames() const
    {
        QStringList names;
        for (const proof::SoftProofItemRecord& entry : window->fAllRecordArray)
            names << QFileInfo(entry.imageFileFolderItem.value_or(QString())).fileName();
        return names;
    }
    QStringList rowTexts() const
    {
        QStringList rows;
        for (int i = 0; i < window->FileListBox()->ListCount(); ++i)
            rows << window->FileListBox()->Cell(i);
        return rows;
    }
    int selectedRow() const { return window->FileListBox()->ListIndex(); }
    // The alerts shown, by message.
    QStringList alerts() const
    {
        QStringList messages;
        for (const ui::DialogRequest& shown : dialogs.shown())
            if (shown.kind == ui::DialogKind::Alert)
                messages << shown.message;
        return messages;
    }
    void answerAlerts(int count)
    {
        for (int i = 0; i < count; ++i)
            dialogs.enqueue(ui::ScriptedAnswer::pressDefault());
    }

    QTemporaryDir vm;
    QTemporaryDir files;
    // The window's own dialogs (its choosers) when not the scripted ones of the application.
    ui::DialogService* windowDialogs = nullptr;
    // The program's own sample images (App.fSoftProofFolderItem); none unless a test sets it.
    base::Folder samples;
    app::App* app = nullptr;
    std::unique_ptr<app::AppSoftProofHost> host;
    std::unique_ptr<proof::SoftProofDialog> window;
};

}  // namespace zentyr::test
