// Saving the report after a run, its opt-in upload to a local HTTPS server, and the RTF
// export read back by a small RTF tokenizer.
#include "common/net/ShareInfoReports.h"
#include "tests/support/TempHome.h"
#include "tests/support/TlsTestServer.h"
#include "tests/support/XmlReadBack.h"
#include "tests/zentyrcalqorvel/OneReportDisplay.h"
#include "tests/zentyrcalqorvel/report/window/ReportWindowFixture.h"
#include "zentyrcalqorvel/app/QorvelShareInfo.h"
#include "zentyrcalqorvel/report/reading/ReportDocument.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace zentyr::qorvel::testing {
namespace {

using namespace std::chrono_literals;

QString fixture(const char* name) { return test::testDataPath(QStringLiteral("qorvel/") + QLatin1String(name)); }

QDomDocument fixtureDocument(const char* name)
{
    base::Result<QDomDocument> document = readReportFile(fixture(name));
    // On failure the test is marked as failed but receives an empty document, so the value of a
    // failed result is never read.
    EXPECT_TRUE(document.ok());
    return document.ok() ? document.value() : QDomDocument();
}

// A dictionary as lines "path=text", in its order.
void flatten(const ReportDictionary& dict, const QString& path, QStringList& lines)
{
    // Goes by position, so the order of the keys is part of the comparison. A text t under key b
    // inside a dictionary under key a becomes "/a/b=t"; a nested dictionary without entries adds
    // no line.
    for (int i = 0; i < dict.count(); ++i) {
        const QString key = path + QLatin1Char('/') + dict.keyAt(i);
        if (const auto* text = std::get_if<QString>(&dict.valueAt(i)))
            lines << key + QLatin1Char('=') + *text;
        else
            flatten(*std::get<std::shared_ptr<ReportDictionary>>(dict.valueAt(i)), key, lines);
    }
}
QStringList dictionaryOf(const QDomDocument& document)
{
    // Documents are compared by what ReadFields gets out of them rather than by their bytes.
    ReportDictionary dict;
    ReadFields(document.documentElement(), dict);
    QStringList lines;
    flatten(dict, QString(), lines);
    return lines;
}

// Joins a report window to a local upload server. The members are destroyed from the bottom up, so
// reports goes before the network manager and the local data it was given.
class SavingTest : public ReportWindowTest {
protected:
    void SetUp() override
    {
        globals.LoadPreferencesMonitor();
        // The route has to be there before an upload arrives; uploads() counts the requests to
        // this same path.
        server.route(QString::fromLatin1(net::kShareInfoPath), test::respond(200, "thanks", "text/plain"));
        useHost(server.url());
    }
    // Replaces the upload object. A window holds a plain pointer to it, so a call has to be
    // followed by openWithReports before a window is used again.
    void useHost(const QUrl& host)
    {
        net::ReportSettings settings;
        settings.preferencesFolder = preferencesFolder();
        settings.reportHost = host;
        // The test server's own certificate authority is added, since its certificate would not be
        // accepted otherwise.
        settings.extraCaCertificates = test::TlsTestServer::testCa();
        // The preference is read whenever this is called, so setConsent still takes effect after
        // the object has been built.
        settings.consent = [this] { return globals.gNewPrefs->GetValueBoolean(QStringLiteral("shareInformation")); };
        reports = std::make_unique<net::ShareInfoReports>(network, settings);
        reports->setLocal(&local);
    }
    wndReport& openWithReports()
    {
        ReportWindowWiring w = wiring();
        w.reports = reports.get();
        // The former window is destroyed here, which ends any reference returned by an earlier
        // call.
        window = std::make_unique<wndReport>(context, w);
        // From here on the charts are recorded by the spy instead of being drawn.
        window->setSections(&spy);
        return *window;
    }
    void setConsent(bool on) { globals.gNewPrefs->SetValue(QStringLiteral("shareInformation"), on); }
    QString reportsFolder() const { return preferencesFolder() + QStringLiteral("/Qorvel"); }
    QString shareFile() const { return preferencesFolder() + QStringLiteral("/ShareInfo/Qorvel.xml"); }
    int uploads() const { return server.requestsTo(QString::fromLatin1(net::kShareInfoPath)); }
    // True for exactly one fill since calls was last cleared; after a second report it would be
    // false again.
    bool filled() const { return spy.calls.count(QStringLiteral("FillMonitorRating")) == 1; }
    // A path through a regular file: no one can write it, root neither.
    QString impossiblePath(const QString& name) const
    {
        // The file stands where a folder would be needed, so opening anything below it fails.
        QFile regular(QDir::homePath() + QStringLiteral("/plain"));
        EXPECT_TRUE(regular.open(QIODevice::WriteOnly));
        return regular.fileName() + QLatin1Char('/') + name;
    }

    test::TlsTestServer server;
    QNetworkAccessManager network;
    zentyr::test::OneReportDisplay displays{QStringLiteral("Studio 1")};
    ShareInfoLocal local{displays};
    std::unique_ptr<net::ShareInfoReports> reports;
};

TEST_F(SavingTest, TheReportIsSavedUnderTheDisplaysNameAndReadsBackTheSame)
{
    wndReport& w = openWithReports();
    setConsent(false);
    QDir().mkpath(reportsFolder());
    QFile earlier(reportsFolder() + QStringLiteral("/AB.xml"));
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("<old/>");
    earlier.close();
    // Removes the folder together with the file just written, so the save has to create the folder
    // itself.
    QDir(reportsFolder()).removeRecursively();  // made again when missing
    const QDomDocument report = fixtureDocument("v2-written-all-sections.xml");
    dialogs.enqueue(ui::ScriptedAnswer::press(QStringLiteral("Save")));
    w.SaveAndShowReport(report, QStringLiteral("A/B"));

    const ui::DialogRequest& asked = dialogs.shown().front();
    EXPECT_EQ(asked.directory, reportsFolder());
    // The slash in "A/B" would split the path, so the file name proposed for it is AB.
    EXPECT_EQ(asked.defaultText, reportsFolder() + QStringLiteral("/AB.xml"));
    EXPECT_EQ(asked.fileTypes, QStringList{"XML (*.xml)"});
    QFile saved(reportsFolder() + QStringLiteral("/AB.xml"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    // A line break followed by two spaces is what indented XML would contain.
    EXPECT_FALSE(bytes.contains("\n  "));  // no indentation
    base::Result<QDomDocument> reread = parseReport(bytes);
    ASSERT_TRUE(reread.ok());
    EXPECT_EQ(dictionaryOf(reread.value()), dictionaryOf(w.mReportXML()));
    EXPECT_TRUE(w.mReportXML() == report);  // the same document, not a copy
    EXPECT_TRUE(filled());
    // The name handed to SaveAndShowReport shaped the file name; the name shown comes from the
    // document's contents.
    EXPECT_EQ(globals.Displayname, QStringLiteral("Studio 27")) << "from the report";

    // A second save replaces the first.
    dialogs.enqueue(ui::ScriptedAnswer::press(QStringLiteral("Save")));
    w.SaveAndShowReport(fixtureDocument("v2-no-section.xml"), QStringLiteral("A/B"));
    // Opened afresh, because the handle from the first save could still stand for the file that
    // was replaced.
    saved.close();
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(dictionaryOf(parseReport(saved.readAll()).value()), dictionaryOf(fixtureDocument("v2-no-section.xml")));
}

TEST_F(SavingTest, CancellingStillFillsAndWithConsentUploadsInTheBackground)
{
    wndReport& w = openWithReports();
    setConsent(true);
    // Cancel answers just the file dialog; filling the window and sharing do not depend on it.
    dialogs.enqueue(ui::ScriptedAnswer::press(QStringLiteral("Cancel")));
    w.SaveAndShowReport(fixtureDocument("v2-all-sections.xml"), QStringLiteral("AB"));
    EXPECT_FALSE(QFileInfo::exists(reportsFolder() + QStringLiteral("/AB.xml")));
    EXPECT_TRUE(filled());
    EXPECT_EQ(spy.charts().size(), spy.charts().filter(QRegularExpression("^Fill")).size());
    // Anchored at the start of the line, so a chart's name inside some other call's text does not
    // count.
    for (const char* chart : {"FillGamut", "FillTone", "FillContrast", "FillOSD", "FillUniformity", "FillColorAccuracy",
                              "FillMonitorRating"})
        EXPECT_FALSE(spy.calls.filter(QRegularExpression(QStringLiteral("^") + chart)).isEmpty()) << chart;

    QFile share(shareFile());
    // Read without waiting: the file has to be there when SaveAndShowReport returns. The upload is
    // different and is waited for below.
    ASSERT_TRUE(share.open(QIODevice::ReadOnly));
    QDomDocument usage;
    ASSERT_TRUE(usage.setContent(share.readAll()));
    const QDomElement root = usage.documentElement();
    EXPECT_EQ(root.firstChildElement(QStringLiteral("ReportType")).text(), QStringLiteral("ShareInfoQorvel"));
    const QStringList children = test::childNames(root);
    EXPECT_EQ(children.count(QStringLiteral("Information")), 1);
    EXPECT_TRUE(children.contains(QStringLiteral("Hardware")));
    EXPECT_EQ(children.last(), QStringLiteral("Qorvel"));
    // The request needs a running event loop, which qWaitFor provides. It returns as soon as the
    // upload has arrived and gives up after ten seconds.
    EXPECT_TRUE(QTest::qWaitFor([this] { return uploads() == 1; }, 10000));
}

TEST_F(SavingTest, WithoutConsentOrOverPlainHttpNothingIsSent)
{
    wndReport& w = openWithReports();
    setConsent(false);
    dialogs.enqueue(ui::ScriptedAnswer::press(QStringLiteral("Cancel")));
    w.SaveAndShowReport(fixtureDocument("v2-all-sections.xml"), QStringLiteral("AB"));
    // Without consent not even the local file is written.
    EXPECT_FALSE(QFileInfo::exists(shareFile()));

    QUrl plain = server.url();
    // Host and port stay the same, so the scheme is the one thing that differs from the uploads
    // that work.
    plain.setScheme(QStringLiteral("http"));
    useHost(plain);
    // The new window is wired to the new upload object; the reference w is no longer valid from
    // here on.
    wndReport& overHttp = openWithReports();
    setConsent(true);
    dialogs.enqueue(ui::ScriptedAnswer::press(QStringLiteral("Cancel")));
    overHttp.SaveAndShowReport(fixtureDocument("v2-all-sections.xml"), QStringLiteral("AB"));
    // Runs the event loop for a while, since a count taken at once would be 0 even with an upload
    // on its way. The count covers both halves of the test.
    QTest::qWait(300);
    EXPECT_EQ(uploads(), 0);
}

TEST_F(SavingTest, AReportThatCannotBeWrittenIsSaidAndTheRunGoesOn)
{
    wndReport& w = openWithReports();
    setConsent(true);
    const QString impossible = impossiblePath(QStringLiteral("AB.xml"));
    // The typed path replaces the proposed one; the answer queued next is for the message that
    // follows.
    dialogs.enqueue(ui::ScriptedAnswer::press(QStringLiteral("Save")).typing(impossible));
    dialogs.enqueue(ui::ScriptedAnswer::pressDefault());
    w.SaveAndShowReport(fixtureDocument("v2-all-sections.xml"), QStringLiteral("AB"));
    ASSERT_EQ(dialogs.kinds(), (QStringList{"save file", "message"}));
    const QStringList lines = dialogs.shown().back().message.split(QLatin1Char('\n'));
    EXPECT_EQ(lines.value(0), QStringLiteral("The report could not be saved."));
    EXPECT_EQ(lines.value(1), impossible);
    // The third line must say something, but its wording is left open.
    EXPECT_FALSE(lines.value(2).isEmpty());  // the reason
    EXPECT_TRUE(filled());
    // A failed save does not hold back the upload.
    EXPECT_TRUE(QTest::qWaitFor([this] { return uploads() == 1; }, 10000));
}

// RTF as tokens: control words with their numbers ("\\fs28"), group marks and text runs; the
// text of the font and colour tables and of pictures (their hex data) is left out.
QStringList rtfTokens(const QString& rtf)
{
    QStringList tokens;
    QString text;
    // One flag for each open group, plus one at the bottom for text outside groups, so back() is
    // always valid.
    std::vector<bool> skipping{false};
    const auto flush = [&] {
        if (!text.trimmed().isEmpty() && !skipping.back())
            tokens << QStringLiteral("text:") + text.trimmed();
        text.clear();
    };
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const QChar c = rtf[i];
        if (c == '{' || c == '}') {
            // Flushed before the stack changes, so the text is judged by the group it stood in and
            // not by the one that follows.
            flush();
            tokens << QString(c);
            // A new group takes over the flag of the one around it, so everything nested in a font
            // table is skipped as well. A closing brace too many leaves the bottom flag in place.
            if (c == '{')
                skipping.push_back(skipping.back());
            else if (skipping.size() > 1)
                skipping.pop_back();
        } else if (c == '\\') {
            // A backslash before anything but a letter is an escape: the next character is taken
            // as text, so an escaped brace opens no group.
            if (i + 1 < rtf.size() && !rtf[i + 1].isLetter()) {
                text += rtf[++i];
                continue;
            }
            flush();
            qsizetype end = i + 1;
            while (end < rtf.size() && rtf[end].isLetter())
                ++end;
            // The number belongs to the word and may be negative, as in \li-720.
            while (end < rtf.size() && (rtf[end].isDigit() || rtf[end] == '-'))
                ++end;
            const QString word = rtf.mid(i, end - i);
            tokens << word;
            // Marks the current group until it closes. Only its text is left out; control words
            // still become tokens, which is why \pngblip inside a picture can be counted.
            if (word == QStringLiteral("\\fonttbl") || word == QStringLiteral("\\colortbl") ||
                word == QStringLiteral("\\pict"))
                skipping.back() = true;
            // One space after a control word ends it and is not text; a second space would be.
            if (end < rtf.size() && rtf[end] == ' ')
                ++end;
            // The loop adds one itself. For "\fs28 Gamut" at 0, end is 6 after the space, i
            // becomes 5 and the next character read is the G at 6.
            i = end - 1;
        } else if (c != '\n' && c != '\r') {
            // Bare line breaks mean nothing in RTF and are left out of the text.
            text += c;
        }
    }
    flush();
    return tokens;
}

// The section charts as the report charts write ft: a page break unless first, a heading in
// 14 points and one chart picture.
class CombinedCharts : public ReportSpy {
public:
    // Both pointers have to be set before the first chart is filled, as section() uses them
    // without a check.
    wndReport* window = nullptr;
    Globals* globals = nullptr;
    void FillGamut(const colour::XYZColor&, const colour::XYZColor&, const colour::XYZColor&, const colour::XYZColor&,
                   const colour::XYZColor&) override
    {
        section("Gamut");
    }
    void FillColorAccuracy(const QStringList&, const std::vector<colour::LabColor>&,
                           const std::vector<colour::LabColor>&, const std::vector<double>&, double, double, double,
                           const std::vector<int64_t>&) override
    {
        section("Color Accuracy");
    }
    // Tone, OSD and uniformity are not overridden: the base class records them, but they put
    // nothing into ft. Four headings are therefore the most a full pass can write.
    void FillMonitorRating() override { section("Monitor Rating"); }
    void FillContrast(const std::vector<colour::XYZColor>&, const std::vector<colour::XYZColor>&) override
    {
        section("Brightness and Contrast");
    }

private:
    void section(const char* title)
    {
        report::ReportText& ft = *window->ft();
        // The flag is false until a section has been written. The first one finds it false and
        // adds no break, and later ones start a new page until the flag is set back to false.
        if (globals->gbFirstPage)
            ft.setPageBreak();
        globals->gbFirstPage = true;
        ft.addNewParagraph(0.2, 0);
        ft.addStyleRun(QString::fromLatin1(title), QStringLiteral("Arial"), 14);
        QImage chart(40, 30, QImage::Format_RGB32);
        chart.fill(Qt::darkCyan);
        ft.addNewParagraph(0.2, 0);
        ft.addPicture(chart);
    }
};

class ExportTest : public ReportWindowTest {
protected:
    void SetUp() override
    {
        open();
        charts.window = window.get();
        charts.globals = &globals;
        // Set before the report is loaded, because loading is what fills the charts.
        window->setSections(&charts);
        ASSERT_TRUE(window->LoadFromXML(fixture("v2-all-sections.xml")));
    }
    // Takes the name typed in the dialog and the path where the file must then be, which differ
    // when an extension is added. If the file cannot be opened, the test fails but goes on with an
    // empty text.
    QString exported(const QString& typed, const QString& expectedPath)
    {
        dialogs.enqueue(ui::ScriptedAnswer::press(QStringLiteral("Save")).typing(typed));
        window->Save_Action();
        QFile file(expectedPath);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << expectedPath.toStdString();
        return QString::fromUtf8(file.readAll());
    }
    static QStringList texts(const QStringList& tokens)
    {
        // Keeps text runs and page breaks. The end anchor prevents other control words that begin
        // with \page from counting as breaks.
        return tokens.filter(QRegularExpression("^text:|^\\\\page$"));
    }
    CombinedCharts charts;
    QString folder = QDir::homePath();
};

TEST_F(ExportTest, TheExportHoldsTheSectionsInOrderWithAPageBeforeEachButTheFirst)
{
    // An extension other than rtf is kept and .rtf is added behind it.
    const QStringList tokens = rtfTokens(exported(folder + "/report.txt", folder + "/report.txt.rtf"));
    EXPECT_EQ(tokens.value(0), QStringLiteral("{"));
    EXPECT_EQ(tokens.value(1), QStringLiteral("\\rtf1"));
    EXPECT_EQ(texts(tokens),
              (QStringList{"text:Gamut", "\\page", "text:Brightness and Contrast", "\\page", "text:Color Accuracy",
                           "\\page", "text:Monitor Rating"}));
    // Four headings of 14 points, which are 28 half points, and one picture below each.
    EXPECT_EQ(tokens.count(QStringLiteral("\\fs28")), 4);
    EXPECT_EQ(tokens.count(QStringLiteral("\\pngblip")), 4);
    EXPECT_EQ(dialogs.shown().front().defaultText, QStringLiteral("QA_Reports.rtf"));
    EXPECT_EQ(dialogs.shown().front().fileTypes, QStringList{"text/rtf (*.rtf)"});

    // After a switch only that pass's sections are in ft.
    window->NTSCchkbx()->setChecked(true);
    // An rtf extension in any mix of cases is accepted as it stands, so no second one is added.
    EXPECT_EQ(texts(rtfTokens(exported(folder + "/x.RTF", folder + "/x.RTF"))),
              (QStringList{"text:Gamut", "\\page", "text:Color Accuracy", "\\page", "text:Monitor Rating"}));
    EXPECT_FALSE(exported(folder + "/y.Rtf", folder + "/y.Rtf").isEmpty());
    EXPECT_FALSE(QFileInfo::exists(folder + "/x.RTF.rtf"));
}

TEST_F(ExportTest, APrintAfterASwitchHoldsEverySectionNotOnlyTheSwitchsOwn)
{
    window->NTSCchkbx()->setChecked(true);  // ft now holds gamut, accuracy and rating only
    const QString pdf = folder + "/printed.pdf";
    dialogs.enqueue(ui::ScriptedAnswer::press(QStringLiteral("OK")).typing(QStringLiteral("612x792")));
    dialogs.enqueue(ui::ScriptedAnswer::press(QStringLiteral("Print")).typing(pdf));
    // Printing fills the report again, which brings the contrast section back into ft.
    window->Print_Action();
    QProcess text;
    text.start("pdftotext", {pdf, "-"});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    const QStringList titles{"Gamut", "Brightness and Contrast", "Color Accuracy", "Monitor Rating"};
    QStringList found;
    // The titles are collected in the order of the list above, so this shows that each one is
    // present and not where it stands in the print.
    for (const QString& title : titles)
        if (printed.contains(title))
            found << title;
    EXPECT_EQ(found, titles) << printed.toStdString();
}

TEST_F(ExportTest, CancelWritesNothingAndAnUnwritablePathIsSaid)
{
    dialogs.enqueue(ui::ScriptedAnswer::press(QStringLiteral("Cancel")));
    window->Save_Action();
    EXPECT_EQ(QDir(folder).entryList(QStringList{"*.rtf"}, QDir::Files), QStringList());

    QFile regular(folder + QStringLiteral("/plain"));
    ASSERT_TRUE(regular.open(QIODevice::WriteOnly));
    regular.close();
    dialogs.enqueue(ui::ScriptedAnswer::press(QStringLiteral("Save")).typing(regular.fileName() + "/QA_Reports.rtf"));
    dialogs.enqueue(ui::ScriptedAnswer::pressDefault());
    window->Save_Action();
    // The first "save file" is from the cancelled attempt, which showed no message.
    ASSERT_EQ(dialogs.kinds(), (QStringList{"save file", "save file", "message"}));
    EXPECT_TRUE(dialogs.shown().back().message.startsWith(QStringLiteral("The report could not be exported.\n") +
                                                          regular.fileName() + "/QA_Reports.rtf"));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);  // the pointer is back
}

}  // namespace
}  // namespace zentyr::qorvel::testing
