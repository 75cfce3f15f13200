/*
 * Sorts image files by kind and sends each to its probe and loader. UseThisFile decides whether
 * the preview lists a file, opening JPEG and TIFF files to rule out colour encodings it does not
 * show. ProbeAndOpenImage looks the kind up in a constant table whose rows call the public entries
 * of AppImageImport with the caller's readers. Both start from imageKindOf, so they agree on what
 * a file is.
 */
#include "common/texts/DallowStrings.h"
#include "common/ui/DialogService.h"
#include "zentyrcal/app/AppDisplayTypes.h"
#include "zentyrcal/app/AppEnvironment.h"
#include "zentyrcal/app/AppImageImport.h"
#include "zentyrcal/pagekit/FileTypes.h"
#include "zentyrcal/proof/import/ImageSource.h"

#include <QFileInfo>

namespace zentyr::app {

namespace import = proof::import;

bool AppImageImport::UseThisFile(const QString& file, bool& isTIFF, bool& isJPEG, bool& isPNG, bool& isHEIC,
                                 bool& isRAW, bool& isCMYK, bool& isLab)
{
    // Only the JPEG and TIFF branches can raise these two, so they are cleared first for every
    // other way out.
    isCMYK = isLab = false;
    const ImageKind kind = imageKindOf(file);
    isTIFF = kind == ImageKind::Tiff;
    isJPEG = kind == ImageKind::Jpeg;
    isPNG = kind == ImageKind::Png;
    isHEIC = kind == ImageKind::Heic;
    isRAW = kind == ImageKind::Raw;
    const QString name = QFileInfo(file).fileName();
    // The kind flags are set by now, so an invisible TIFF returns false with isTIFF still true.
    if (kind == ImageKind::None || AppDisplayTypes::IsInvisible(name))
        return false;
    if (isJPEG) {
        int64_t width = 0, height = 0, colorModel = -1;
        GetJPEGInfo(file, width, height, colorModel);
        // The probe's own result is not looked at; the colour model alone decides. A model of 3
        // sets isCMYK and keeps the file off the list, while 2, or the initial -1, lets it
        // through.
        isCMYK = colorModel > 2;
        return !isCMYK;
    }
    if (isTIFF) {
        // One probe answers both: four colour samples, and a Lab encoding the preview cannot show.
        import::TiffInfo info;
        // For a missing file the probe is skipped and the flags below come from the info's initial
        // values.
        if (import::fileExists(file))
            import::probeTiff([&file](TiffReader& reader) { return reader.OpenFile(file);
    }, info);
    isCMYK = info.fourSamples;
    isLab = info.lab;
    return !isCMYK && !isLab;
}
return true;
}  // namespace zentyr::app

namespace {

using ProbeAndLoad = bool (*)(AppImageImport&, const QString&, ImageReaders&, AppImageImport::Picture&, QString&,
                              QByteArray&, int64_t, bool&);

// HEIC and RAW go to the one system decoder.
bool openCoreImage(AppImageImport& app, const QString& file, ImageReaders&, AppImageImport::Picture& picture,
                   QString& backing, QByteArray& profile, int64_t memoryOnly, bool& shown)
{
    // The size is not passed on, and a failed probe does not stop the load: the loader's result is
    // the one returned.
    int64_t width = 0, height = 0;
    app.GetCoreImageInfo(file, width, height);
    return app.OpenCoreImage(file, picture, backing, profile, memoryOnly, shown);
}

// Each kind's probe and loader.
const struct {
    // Compared with the result of imageKindOf; the first row that matches is used.
    ImageKind kind;
    // A plain function pointer, so a row's lambda must capture nothing; whatever it needs has to
    // come through the parameters.
    ProbeAndLoad load;
} kLoaders[] = {
    {ImageKind::Tiff,
     [](AppImageImport& app, const QString& file, ImageReaders& readers, AppImageImport::Picture& picture,
        QString& backing, QByteArray& profile, int64_t memoryOnly, bool& shown) {
         int64_t width = 0, height = 0;
         bool fourSamples = false;
         app.GetTIFFInfo(file, width, height, fourSamples);
         return app.OpenTIFF(file, readers.tiff, picture, backing, profile, memoryOnly, shown);
     }},
    {ImageKind::Png,
     [](AppImageImport& app, const QString& file, ImageReaders& readers, AppImageImport::Picture& picture,
        QString& backing, QByteArray& profile, int64_t memoryOnly, bool& shown) {
         int64_t width = 0, height = 0;
         app.GetPNGInfo(file, width, height);
         return app.OpenPNG(file, readers.png, picture, backing, profile, memoryOnly, shown);
     }},
    {ImageKind::Jpeg,
     [](AppImageImport& app, const QString& file, ImageReaders& readers, AppImageImport::Picture& picture,
        QString& backing, QByteArray& profile, int64_t memoryOnly, bool& shown) {
         int64_t width = 0, height = 0, colorModel = -1;
         // The loader needs this colour model, so here the probe has to run first. It is passed on
         // even when the probe returns false.
         app.GetJPEGInfo(file, width, height, colorModel);
         return app.OpenJPEG(file, readers.jpeg, colorModel, picture, backing, profile, memoryOnly, shown);
     }},
    {ImageKind::Heic, &openCoreImage},
    {ImageKind::Raw, &openCoreImage},
};

}  // namespace

// Two results are needed to tell the failures apart: false with `knownKind` true means the loader
// failed, false with `knownKind` false means no loader exists for the file.
bool AppImageImport::ProbeAndOpenImage(const QString& file, ImageReaders& readers, Picture& picture,
                                       QString& backingFile, QByteArray& profileData, int64_t memoryOnly,
                                       bool& progressShown, bool& knownKind)
{
    const ImageKind kind = imageKindOf(file);
    for (const auto& entry : kLoaders)
        if (entry.kind == kind) {
            // Set before the load, so it holds even when the loader returns false.
            knownKind = true;
            return entry.load(*this, file, readers, picture, backingFile, profileData, memoryOnly, progressShown);
        }
    // ImageKind::None has no row in the table and ends here, with the picture and the readers
    // untouched.
    knownKind = false;
    return false;
}

QString AppImageImport::DoPromptGetImageFile()
{
    ui::OpenFileRequest request;
    request.kind = 1;
    request.showHiddenFiles = false;
    request.multipleSelection = false;
    request.allowFolderSelection = false;
    request.title = texts::DallowStrings::kSelectImageFile();
    request.actionCaption = "Vosk3_10_Strings.IDS_Continue";
    request.cancelCaption = "Kzm_21_Strings.kCancel";
    const ui::OpenFileAnswer answer = imageImportServices().environment.dialogs.openFile(request);
    // Multiple selection is off, so the first entry is the whole answer; an empty list gives the
    // empty string.
    return answer.files.isEmpty() ? QString() : answer.files.first();
}

}  // namespace zentyr::app
