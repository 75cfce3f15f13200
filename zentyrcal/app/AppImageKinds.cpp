#include "common/texts/DallowStrings.h"
#include "common/ui/DialogService.h"
#include "zentyrcal/app/AppDisplayTypes.h"
#include "zentyrcal/app/AppEnvironment.h"
#include "zentyrcal/app/AppImageImport.h"
#include "zentyrcal/app/FileTypeImages.h"
#include "zentyrcal/proof/import/ImageSource.h"

#include <QFileInfo>

namespace zentyr::app {

namespace import = proof::import;

bool AppImageImport::UseThisFile(const QString& file, bool& isTIFF, bool& isJPEG, bool& isPNG, bool& isHEIC,
                                 bool& isRAW, bool& isCMYK, bool& isLab)
{
    isTIFF = isJPEG = isPNG = isHEIC = isRAW = isCMYK = isLab = false;
    const QString name = QFileInfo(file).fileName();
    const QString type = FileTypeImages::typeNameOf(name);
    if (type == FileTypeImages::ImageJpeg().name)
        isJPEG = true;
    else if (type == FileTypeImages::ImageTiff().name)
        isTIFF = true;
    else if (type == FileTypeImages::ImagePNG().name)
        isPNG = true;
    else if (type == FileTypeImages::ImageHEIC().name)
        isHEIC = true;
    else if (type == FileTypeImages::ImageRAW().name)
        isRAW = true;
    else
        return false;
    if (AppDisplayTypes::IsInvisible(name))
        return false;
    if (isJPEG) {
        int64_t width = 0, height = 0, colorModel = -1;
        GetJPEGInfo(file, width, height, colorModel);
        isCMYK = colorModel > 2;
        return !isCMYK;
    }
    if (isTIFF) {
        // One probe answers both: four colour samples, and a Lab encoding the preview cannot show.
        import::TiffInfo info;
        if (import::fileExists(file))
            import::probeTiff([&file](TiffReader& reader) { return reader.OpenFile(file); }, info);
        isCMYK = info.fourSamples;
        isLab = info.lab;
        return !isCMYK && !isLab;
    }
    return true;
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
    return answer.files.isEmpty() ? QString() : answer.files.first();
}

}  // namespace zentyr::app
