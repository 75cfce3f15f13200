/*
 * Shows HTML help pages in a window that can search the whole help folder, and lets an engine
 * replace that window while remembering its place. HelpEngine::Run closes the old viewer, creates
 * and places a new one and opens the page through LoadHelpPage. Viewers report their geometry
 * through placeLeft when closed or deactivated, and the engine hands it to the next one.
 */
#include "common/ui/HelpViewer.h"

#include "common/base/RegularFile.h"
#include "common/texts/TextLookup.h"
#include "common/ui/builder/FrameOnScreen.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

namespace zentyr::ui {

HelpViewer::HelpViewer(const HelpSettings& settings, QWidget* parent)
    : QWidget(parent, Qt::Window), m_settings(settings), m_browser(new QTextBrowser(this))
{
    // The viewer deletes itself once closed, which is why the engine holds it in a QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    m_browser->setOpenExternalLinks(false);  // only our own pages open here
    QFont font(settings.FontName, settings.FontSize);
    font.setFamilies({settings.FontName, settings.AltFont});
    m_browser->document()->setDefaultFont(font);

    auto* tools = new QHBoxLayout;
    const auto addButton = [&](const QString& text, auto slot) {
        auto* button = new QPushButton(text, this);
        connect(button, &QPushButton::clicked, this, slot);
        tools->addWidget(button);
    };
    // m_homePage is read at the click, so the home page may be set after construction.
    addButton(texts::catalogueText(u"ZentyrStrings.IDS_HelpHome"), [this] { OpenPage(m_homePage); });
    addButton(texts::catalogueText(u"DialogStrings.IDS_Back"), [this] { m_browser->backward(); });
    addButton(texts::catalogueText(u"ZentyrStrings.IDS_HelpForward"), [this] { m_browser->forward(); });
    if (settings.ShowPrintButton)
        addButton(texts::catalogueText(u"ZentyrStrings.IDS_HelpPrint"), [this] { print(); });
    tools->addStretch();
    // Without full-text search both m_search and m_searchNote stay null, so other methods test the
    // note before using it.
    if (settings.UseFullTextSearch) {
        m_search = new QLineEdit(this);
        m_search->setPlaceholderText(texts::catalogueText(u"ZentyrStrings.IDS_HelpSearch"));
        connect(m_search, &QLineEdit::returnPressed, this, [this] { findText(m_search->text()); });
        tools->addWidget(m_search);
        m_searchNote = new QLabel(this);
        tools->addWidget(m_searchNote);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(m_browser);
}

bool HelpViewer::CustomizeHelp(const ShowMessage& showMessage)
{
    if (m_settings.HelpFolder && QFileInfo(*m_settings.HelpFolder).isDir())
        return true;
    if (showMessage)
        showMessage(texts::catalogueText(u"ZentyrStrings.IDS_HelpFolderMissing"));
    return false;
}

// The status is dropped: if the page cannot be read, the current one stays and nothing is
// reported.
void HelpViewer::OpenPage(const QString& file) { (void)LoadHelpPage(m_browser, file); }

QString HelpViewer::searchNote() const { return m_searchNote ? m_searchNote->text() : QString(); }

void HelpViewer::findText(const QString& text)
{
    // The note belongs to the previous search and must not outlast it.
    if (m_searchNote)
        m_searchNote->clear();
    if (text.isEmpty()) {
        // Empty text removes the old highlights.
        highlight(text);
        return;
    }
    // The shown page first; otherwise the first page of the help set that holds the words.
    if (!pageHolds(m_browser->toPlainText(), text)) {
        const QString found = pageHolding(text);
        if (found.isEmpty()) {
            highlight({});
            if (m_searchNote)
                m_searchNote->setText(texts::catalogueText(u"ZentyrStrings.IDS_HelpSearchNone").arg(text));
            return;
        }
        OpenPage(found);
    }
    highlight(text);
}

// Callers pass plain text rather than HTML, so a search for "body" does not hit the tags.
bool HelpViewer::pageHolds(const QString& pageText, const QString& text)
{
    return pageText.contains(text, Qt::CaseInsensitive);
}

// Pages are parsed in name order until one matches, and those that cannot be read are skipped. The
// result is the full path, empty when there is no help folder or no match.
QString HelpViewer::pageHolding(const QString& text) const
{
    if (!m_settings.HelpFolder)
        return {};
    const QDir folder(*m_settings.HelpFolder);
    for (const QString& name : folder.entryList({QStringLiteral("*.htm"), QStringLiteral("*.html")}, QDir::Files,
                                                QDir::Name)) {
        const auto read = base::readRegularFile(folder.filePath(name));
        if (!read)
            continue;
        QTextDocument page;
        page.setHtml(QString::fromUtf8(read.value()));
        if (pageHolds(page.toPlainText(), text))
            return folder.filePath(name);
    }
    return {};
}

// Marks all matches when ShowSearchHighlights is on, then selects the next one after the text
// cursor even when it is off. Repeating a search therefore steps through the page: with two
// matches, starting at the top, the third search finds nothing further, goes back to the start and
// selects the first again.
void HelpViewer::highlight(const QString& text)
{
    QList<QTextEdit::ExtraSelection> highlights;
    if (!text.isEmpty() && m_settings.ShowSearchHighlights) {
        QTextCursor cursor(m_browser->document());
        // Each search continues from the match just found, and a null cursor ends the loop.
        while (!(cursor = m_browser->document()->find(text, cursor)).isNull()) {
            QTextEdit::ExtraSelection selection;
            selection.cursor = cursor;
            selection.format.setBackground(QColor(255, 230, 90));
            highlights.append(selection);
        }
    }
    // The new list replaces the old one, so an empty list clears the highlights.
    m_browser->setExtraSelections(highlights);
    if (!text.isEmpty() && !m_browser->find(text)) {
        m_browser->moveCursor(QTextCursor::Start);
        m_browser->find(text);
    }
}

void HelpViewer::print()
{
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        m_browser->print(&printer);
}

void HelpViewer::closeEvent(QCloseEvent* event)
{
    emit placeLeft(geometry());
    QWidget::closeEvent(event);
}

void HelpViewer::changeEvent(QEvent* event)
{
    // ActivationChange comes for gaining as well as losing activation; only the loss, on a visible
    // window, reports a place.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible())
        emit placeLeft(geometry());
    QWidget::changeEvent(event);
}

HelpEngine::HelpEngine(const base::HelpLocation& location, const QString& applicationName, const QString& version,
                       ShowMessage showMessage)
    : m_showMessage(std::move(showMessage))
{
    m_settings.HelpFolder =
        base::childOf(base::childOf(location.supportFolder, QStringLiteral("Help Files")), location.language);
    // HelpTitle joins name and version with " - ", while m_title, the one shown on the window,
    // uses a plain space.
    m_settings.HelpTitle = applicationName + QStringLiteral(" - ") + version;
    m_title = applicationName + QLatin1Char(' ') + version;
}

void HelpEngine::Run(const QString& pageFile)
{
    // Closing emits placeLeft synchronously, so m_geometry already holds the old window's place
    // when the new viewer is positioned below.
    if (m_viewer)
        m_viewer->close();
    auto* viewer = new HelpViewer(m_settings);
    // Connected before the viewer is shown, so no place it reports is missed.
    connect(viewer, &HelpViewer::placeLeft, this, [this](const QRect& geometry) { m_geometry = geometry; });
    viewer->setWindowTitle(m_title);
    if (m_settings.HelpFolder)
        viewer->setHomePage(QDir(*m_settings.HelpFolder).filePath(m_settings.HomePage));
    if (!viewer->CustomizeHelp(m_showMessage)) {
        viewer->close();
        return;
    }
    m_viewer = viewer;
    // Placed before its first showing, within the screen it would stand on (the last place may
    // be on a screen taken away since, or larger than a small one): the window manager maps it
    // there, and the place keeper keeps the frame within once it is known.
    viewer->setGeometry(m_geometry);
    keepFrameWithinScreen(*viewer, OffEveryScreen::BringOntoNearest);
    viewer->show();
    viewer->OpenPage(pageFile);
}

void DisplayHelpFile(HelpEngine& engine, const base::HelpLocation& location, const QString& name,
                     const ShowMessage& showMessage)
{
    // The path may be empty, so it is tested before it is dereferenced; a folder of that name
    // counts as missing too.
    const base::Folder file = base::Utils::helpPageFile(location, name);
    if (file && QFileInfo(*file).isFile())
        engine.Run(*file);
    else if (showMessage)
        showMessage(base::Utils::helpFileMissingMessage(location, name));
}

base::Status LoadHelpPage(QTextBrowser* viewer, const QString& file)
{
    // The viewer itself reports nothing when it cannot read a page: the file is tried first.
    if (const auto read = base::readRegularFile(file); !read)
        return read.error();
    // The absolute path gives a file the same URL whether it was named relatively or not, which
    // the comparison with source() relies on.
    const QUrl url = QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath());
    if (viewer->source() == url)
        viewer->reload();  // setSource would keep the page it already shows
    else
        viewer->setSource(url);
    return base::Status::success();
}

void LoadHelpPage(QTextBrowser* viewer, const QString& pageText, const QString& baseFolder)
{
    viewer->setSearchPaths({baseFolder});
    // The trailing slash makes the last folder part of the base: against /help/en/ the link
    // "a.htm" gives /help/en/a.htm, without the slash /help/a.htm.
    viewer->document()->setBaseUrl(QUrl::fromLocalFile(QDir(baseFolder).absolutePath() + QLatin1Char('/')));
    viewer->setHtml(pageText);
}

// True means the item is one of the five, not that anything changed: on a read-only viewer cut,
// paste and clear leave the text alone.
bool viewerEditCommand(QTextBrowser& viewer, const QString& item)
{
    if (item == u"EditCopy")
        viewer.copy();
    else if (item == u"EditSelectAll")
        viewer.selectAll();
    else if (item == u"EditCut")
        viewer.cut();
    else if (item == u"EditPaste")
        viewer.paste();
    else if (item == u"EditClear") {
        // A text cursor edits the document even in a read-only viewer, so this needs its own test,
        // unlike cut and paste, which check for themselves.
        if (!viewer.isReadOnly())
            viewer.textCursor().removeSelectedText();
    } else
        return false;
    return true;
}

}  // namespace zentyr::ui
