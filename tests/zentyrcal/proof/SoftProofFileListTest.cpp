// The device preview's list over its entries: rows, stripes, the row shown, hover details, the
// count label, the selection steps, dropping the shown image and the output-profile filters.
#include "common/ui/builder/BevelButton.h"
#include "tests/zentyrcal/proof/DevicePreviewFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

using namespace zentyr;
using namespace zentyr::test;

namespace {

// Records the operations of the other concerns the list calls.
class RecordingPreview : public proof::SoftProofDialog {
public:
    using SoftProofDialog::SoftProofDialog;
    // Notes the call and then runs the real method, so a test can check both that a refresh was
    // asked for and the state that the refresh leaves behind.
    void RefreshUIFromSelection(bool flag) override
    {
        calls << QStringLiteral("RefreshUIFromSelection");
        SoftProofDialog::RefreshUIFromSelection(flag);
    }
    // Notes the call without running the base method, so a filter test sees the request for a
    // refill while the popup itself stays as it was.
    void DoFillProfilesPopup() override { calls << QStringLiteral("DoFillProfilesPopup"); }
    // Names in call order. Tests clear it just before the step they check, so comparing the whole
    // list also proves that nothing else was recorded and nothing ran twice.
    QStringList calls;
};

class SoftProofFileList : public DevicePreviewFixture {
protected:
    // Builds the window, loads it and shows it. The fixture's window member owns the object, so
    // the returned reference is good only until that member is reset. Call this first in a test,
    // since the other helpers go through window.
    RecordingPreview& preview()
    {
        answerAlerts(1);
        proof::SoftProofServices services;
        services.dialogs = &dialogs;
        services.prefs = globals.gNewPrefs.get();
        services.host = host.get();
        services.workingSpacesFolder =
            QDir(qEnvironmentVariable("ZENTYR_TEST_DATA")).filePath("../../resources/Support/Resources/Defs");
        auto* made = new RecordingPreview(QString(), services);
        window.reset(made);
        app->fSoftProofDialog = made;
        made->DoInitialLoad();
        // A fixed size keeps the row rectangles and the sampled pixels from depending on a default
        // window size.
        made->resize(1238, 750);
        made->show();
        // Lets the pending show and layout events run before a test asks for row positions.
        QCoreApplication::processEvents();
        return *made;
    }
    void add(const QStringList& files)
    {
        // The answer must be queued before the action runs, because the action is what consumes
        // it. Several paths travel as one text, one path per line.
        dialogs.enqueue(ui::ScriptedAnswer::pressDefault().typing(files.join('\n')));
        window->SourceButtonFiles_Action();
    }
    // A point of the list (its own coordinates) inside row r, or below the last row.
    QPoint inRow(int row) const
    {
        // The row must exist, since its item is used to find the rectangle. visualItemRect answers
        // in viewport coordinates, so the centre is mapped to the list, which also takes in the
        // heading above the rows.
        proof::SoftProofListbox* list = window->FileListBox();
        const QRect rect = list->visualItemRect(list->topLevelItem(row));
        return list->viewport()->mapTo(list, rect.center());
    }
    QPoint belowRows() const
    {
        // Starts at the centre of the last row and goes 60 pixels down, so the list needs at least
        // one row.
        proof::SoftProofListbox* list = window->FileListBox();
        return QPoint(40, inRow(list->ListCount() - 1).y() + 60);
    }
    // Calls the handler directly with list coordinates; no mouse event is sent and the real
    // pointer plays no part.
    void hover(const QPoint& at) { window->FileListBox_MouseMove(-1, at.x(), at.y()); }
    // A file of exactly that many bytes (sparse past its content).
    QString sized(const QString& name, const QByteArray& content, qint64 bytes)
    {
        const QString path = inFiles(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        // Resizing after the write keeps the content at the start and extends the file to the
        // wanted length. A size smaller than the content would cut it off.
        file.resize(bytes);
        return path;
    }
    // A small JPEG whose frame header claims another size.
    static QByteArray jpegClaiming(int width, int height)
    {
        QByteArray bytes = images::writeJpeg(images::JpegKind::YCbCr);
        // FF C0 opens the baseline frame header. After the marker come two length bytes and one
        // precision byte, so height starts at offset 5 and width at offset 7, high byte first. A
        // height of 4000 is 0x0FA0 and is stored as 0F, A0. The image data is left alone, so only
        // the header claims the new size.
        const qsizetype sof = bytes.indexOf(QByteArray("\xFF\xC0", 2));
        EXPECT_GT(sof, 0);
        bytes[sof + 5] = char(height >> 8);
        bytes[sof + 6] = char(height & 0xFF);
        bytes[sof + 7] = char(width >> 8);
        bytes[sof + 8] = char(width & 0xFF);
        return bytes;
    }
};

TEST_F(SoftProofFileList, RowsNameTheFilesUnderTheHeadingWithStripes)
{
    RecordingPreview& w = preview();
    const QString a = write(inFiles("a.jpg"), Image::Jpeg);
    // The same path is given twice on purpose: duplicates stay as separate rows and both count in
    // the label.
    add({a, a, write(inFiles("b.png"), Image::Png)});
    EXPECT_EQ(rowTexts(), (QStringList{"  a.jpg", "  a.jpg", "  b.png"}));
    EXPECT_EQ(w.fListRecordArray.size(), 3);
    EXPECT_EQ(w.ListLabel()->text(), "3 Images");
    EXPECT_EQ(w.FileListBox()->headerItem()->text(0), "Name:");
    EXPECT_TRUE(w.EmptyRect()->isHidden());
    // Adding files selects the last one added, here row 2 of 0 to 2, and shows it.
    EXPECT_EQ(selectedRow(), 2);
    EXPECT_EQ(w.fLastIndex, 2);

    // Clears the selection so that its highlight does not cover the stripe colour of row 2.
    w.FileListBox()->SetListIndex(-1);
    answerAlerts(1);  // the shown image painted without a display profile
    QCoreApplication::processEvents();
    const QImage shot = w.FileListBox()->viewport()->grab().toImage();
    const auto probe = [&](int row) {
        const QRect rect = w.FileListBox()->visualItemRect(w.FileListBox()->topLevelItem(row));
        // Samples near the right edge, well away from the short names on the left, so the pixel is
        // row background and not text.
        return shot.pixelColor(rect.right() - 20, rect.center().y());
    };
    EXPECT_EQ(probe(0), QColor(255, 255, 255));
    EXPECT_EQ(probe(1), QColor(243, 246, 250));
    EXPECT_EQ(probe(2), QColor(255, 255, 255));
}

TEST_F(SoftProofFileList, ListLabelCountsTheRows)
{
    RecordingPreview& w = preview();
    const struct {
        int64_t count;
        // The count is passed in directly, with no rows behind it. Zero takes the singular form,
        // just as one does.
        const char* text;
    } cases[] = {{1, "1 Image"}, {10, "10 Images"}, {0, "0 Image"}};
    for (const auto& c : cases) {
        w.DoSetFileListDisplay(c.count);
        EXPECT_EQ(w.ListLabel()->text(), c.text);
    }
}

TEST_F(SoftProofFileList, TheRowShownIsNotLoadedAgain)
{
    RecordingPreview& w = preview();
    add({write(inFiles("a.jpg"), Image::Jpeg), write(inFiles("b.jpg"), Image::Jpeg)});
    w.calls.clear();
    // Adding two files left row 1 shown, so selecting it again matches fLastIndex and causes no
    // refresh.
    w.FileListBox()->SetListIndex(1);  // the row already shown
    EXPECT_TRUE(w.calls.isEmpty());
    w.FileListBox()->SetListIndex(0);
    EXPECT_EQ(w.calls, QStringList{"RefreshUIFromSelection"});
    EXPECT_EQ(w.fLastIndex, 0);
}

TEST_F(SoftProofFileList, ARowClickedWithTheMouseIsTheRowLoaded)
{
    RecordingPreview& w = preview();
    add({write(inFiles("a.jpg"), Image::Jpeg), write(inFiles("b.jpg"), Image::Jpeg)});
    auto* list = w.FileListBox();
    w.calls.clear();
    // The click goes to the viewport, so the rectangle is used as it is, without the mapping that
    // inRow does.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->topLevelItem(0)).center());
    EXPECT_EQ(w.calls, QStringList{"RefreshUIFromSelection"});
    EXPECT_EQ(w.fLastIndex, 0);
}

TEST_F(SoftProofFileList, StepsDoNotWrapAndTheFirstRowStepsToNone)
{
    RecordingPreview& w = preview();
    add({write(inFiles("a.jpg"), Image::Jpeg), write(inFiles("b.jpg"), Image::Jpeg)});
    // Row 1 is already the last row, so this step stays there instead of wrapping to row 0.
    w.SelectNextItem();
    EXPECT_EQ(selectedRow(), 1);
    w.SelectPreviousItem();
    EXPECT_EQ(selectedRow(), 0);
    EXPECT_EQ(w.fLastIndex, 0);
    w.SelectPreviousItem();
    EXPECT_EQ(selectedRow(), -1);
    EXPECT_EQ(w.fLastIndex, 0) << "the image stays shown";
    EXPECT_FALSE(w.HasSelection());
    // With nothing selected, a step forward does not pick row 0.
    w.SelectNextItem();
    EXPECT_EQ(selectedRow(), -1);
}

TEST_F(SoftProofFileList, HoverDetailsOfTheRowUnderThePointer)
{
    RecordingPreview& w = preview();
    // Megabytes here are millions of bytes: 8400000 gives 8.4 and 52300000 gives 52.3, where
    // dividing by 1048576 would give 8.0 and 49.9. Only this file has a readable header, so only
    // its text shows pixel dimensions.
    const QString lake = sized("lake.jpg", jpegClaiming(6000, 4000), 8400000);
    const QString scan = sized("scan.tif", "not a tiff", 52300000);
    const QString mib = sized("mib.png", "not a png", 1048576);
    const QString half = sized("half.jpg", "not a jpeg", 500000);
    // Does the work of add() in separate steps, so that the alert answer can be set before the
    // action runs.
    dialogs.enqueue(ui::ScriptedAnswer::pressDefault().typing(QStringList{lake, scan, mib, half}.join('\n')));
    answerAlerts(1);  // the last row, selected, cannot be read
    w.SourceButtonFiles_Action();
    const struct {
        int row;
        QString text;
    } cases[] = {
        {0, lake + " (6000x4000 pixels, 8.4 MB)"},
        {1, scan + " (52.3 MB)"},
        {2, mib + " (1.0 MB)"},
        {3, half + " (0.5 MB)"},
    };
    for (const auto& c : cases) {
        hover(inRow(c.row));
        EXPECT_EQ(w.FullName()->text(), c.text);
        EXPECT_TRUE(w.FullName()->wordWrap());
        EXPECT_EQ(w.FullName()->font().pixelSize(), 11);
        EXPECT_EQ(w.FullName()->height(), 55);
    }
    // Off the rows, the label goes back to the count and to its single-line form, 20 pixels high
    // instead of 55.
    hover(belowRows());
    EXPECT_EQ(w.FullName()->text(), "4 Images");
    EXPECT_FALSE(w.FullName()->wordWrap());
    EXPECT_EQ(w.FullName()->height(), 20);

    // Puts a known text in the label first, so the check after the deletion can tell an untouched
    // label from a rewritten one.
    hover(inRow(0));
    QFile::remove(half);
    hover(inRow(3));
    EXPECT_EQ(w.FullName()->text(), lake + " (6000x4000 pixels, 8.4 MB)") << "a deleted file leaves the text";

    w.FileListBox_MouseEnter();
    EXPECT_TRUE(w.fMouseTrackingList);
    w.FileListBox_MouseExit();
    EXPECT_FALSE(w.fMouseTrackingList);
    EXPECT_EQ(w.fLastMouseListIndex, -1);
    EXPECT_EQ(w.FullName()->text(), "4 Images");
}

TEST_F(SoftProofFileList, DeSelectDropsTheShownImage)
{
    RecordingPreview& w = preview();
    add({write(inFiles("a.jpg"), Image::Jpeg)});
    // Gives the window an image to drop, so that the check for an empty one afterwards proves
    // something.
    ASSERT_TRUE(proof::import::allocatePicture(4, 4, 1, w.fOriginalImageMBS, {}).ok());
    w.FullScreenB()->show();
    w.DeSelect();
    EXPECT_EQ(selectedRow(), -1);
    // Unlike stepping back from the first row, which keeps fLastIndex, this forgets the shown row
    // as well. The file's row stays in the list.
    EXPECT_EQ(w.fLastIndex, -1);
    EXPECT_FALSE(w.fOriginalImageMBS);
    EXPECT_EQ(w.PictureToDrawMBS(), nullptr);
    EXPECT_TRUE(w.FullScreenB()->isHidden());
    EXPECT_TRUE(w.fIsBlackingOutPreviews);
    EXPECT_EQ(rowTexts(), QStringList{"  a.jpg"});
}

TEST_F(SoftProofFileList, EachFilterRefillsTheProfilesAndTouchesNothingElse)
{
    RecordingPreview& w = preview();
    add({write(inFiles("a.jpg"), Image::Jpeg), write(inFiles("b.jpg"), Image::Jpeg)});
    const std::function<void()> changes[] = {
        [&] { w.TypeFilterPopup_Change(); },
        [&] { w.DomainFilterPopup_Change(); },
        [&] { w.CreatorFilterPopup_Change(); },
        [&] { w.NameFilterField()->setText("x"); },
    };
    for (const auto& change : changes) {
        // Cleared for each filter, so every change has to cause exactly one refill by itself.
        w.calls.clear();
        change();
        EXPECT_EQ(w.calls, QStringList{"DoFillProfilesPopup"});
        EXPECT_EQ(rowTexts().size(), 2);
        EXPECT_EQ(selectedRow(), 1);
        EXPECT_EQ(w.fLastIndex, 1);
    }
}

}  // namespace
